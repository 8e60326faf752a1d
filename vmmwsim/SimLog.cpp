/*
 * Records each call in memory for tests and, if the registry asks for it, writes the same line to
 * a file or the debugger. Call stores the line first and then hands it to Write, which consults
 * the cached registry flags. The memory log is bounded and does not depend on those flags.
 */
#include "vmmwsim/SimLog.h"
#include "vmmwsim/SimFiles.h"
#include <cstdio>
#include "vmmwsim/SimStateXml.h"

namespace {
const size_t kMaxCalls = 20000;
// The setting is read again at most this often, so the test program's change takes effect.
const DWORD kFlagsLifetimeMs = 1000;

double CounterMs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // The conversion to double comes before the multiplication, so a large counter cannot overflow
    // 64 bits.
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}
} // namespace

BYTE CSimLog::Flags()
{
    DWORD now = GetTickCount();
    // Unsigned subtraction survives the wrap of GetTickCount: read at 0xFFFFFF00 and asked at
    // 0x100, the age is 0x200, or 512 ms.
    if (m_flagsKnown && now - m_flagsRead < kFlagsLifetimeMs)
        return m_flags;
    // Cleared first, so a missing key or value turns the log off, and that result is cached like
    // any other.
    m_flags = 0;
    HKEY key = nullptr;
    // KEY_WOW64_64KEY selects the 64-bit registry view, so a 32-bit process reads the same
    // setting.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\VELMO", 0, KEY_READ | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
        BYTE value[8] = {};
        DWORD size = sizeof(value);
        // The value's type is not checked. Its first byte is enough, being the low byte of a
        // DWORD; a value longer than 8 bytes fails the query and leaves the log off.
        if (RegQueryValueExW(key, L"LogEnabled", nullptr, nullptr, value, &size) == ERROR_SUCCESS && size > 0)
            m_flags = value[0];
        RegCloseKey(key);
    }
    m_flagsKnown = true;
    m_flagsRead = now;
    return m_flags;
}

void CSimLog::Write(const std::wstring& line)
{
    BYTE flags = Flags();
    if (!(flags & 3))
        return;
    SYSTEMTIME time;
    GetLocalTime(&time);
    wchar_t stamp[40];
    swprintf(stamp, 40, L"%04u-%02u-%02u %02u:%02u:%02u.%03u ", time.wYear, time.wMonth, time.wDay, time.wHour,
             time.wMinute, time.wSecond, time.wMilliseconds);
    std::wstring text = stamp + line + L"\r\n";
    if (flags & 2)
        OutputDebugStringW((L"VmMwApi: " + text).c_str());
    if (flags & 1) {
        // FILE_APPEND_DATA makes the write land at the end of the file, and the sharing flags let
        // others read or write it meanwhile.
        HANDLE file = CreateFileW(LogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            std::string utf8 = CSimStateXml::ToUtf8(text);
            DWORD written = 0;
            WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
            CloseHandle(file);
        }
    }
}

void CSimLog::Call(const wchar_t* method, HRESULT injected)
{
    std::wstring line = method;
    // Only an injected failure is marked; a line without a code does not prove that the call
    // succeeded.
    if (FAILED(injected)) {
        wchar_t code[32];
        swprintf(code, 32, L" -> 0x%08lX", static_cast<unsigned long>(injected));
        line += code;
    }
    // The oldest call makes room before the new one is added, so the log never exceeds kMaxCalls.
    if (m_calls.size() == kMaxCalls)
        m_calls.pop_front();
    m_calls.push_back({CounterMs(), line});
    Write(line);
}

std::wstring CSimLog::CallLog() const
{
    std::wstring text;
    for (const LoggedCall& call : m_calls)
        text += call.line + L"\n";
    return text;
}

std::wstring CSimLog::TimedCallLog() const
{
    std::wstring text;
    for (const LoggedCall& call : m_calls) {
        wchar_t stamp[32];
        swprintf(stamp, 32, L"%.3f ", call.atMs);
        text += stamp + call.line + L"\n";
    }
    return text;
}

void CSimLog::ClearCallLog()
{
    m_calls.clear();
}

std::wstring CSimLog::LogPath()
{
    return CSimFiles::InUserProfile(L"VmMwApi.log");
}
