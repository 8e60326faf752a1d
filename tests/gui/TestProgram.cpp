#include "tests/gui/TestProgram.h"

#include "tests/gui/GuiWait.h"

#include <winternl.h>

#include <vector>

namespace {

// An entry of the GDI handle table that the system maps into every process and names in its PEB
// (GdiSharedHandleTable); an entry in use has a type.
struct GdiHandleEntry
{
    UINT64 object;
    ULONG owner;
    USHORT unique;
    UCHAR type;
    UCHAR flags;
    UINT64 userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24, "the table's entry layout");
constexpr size_t kGdiHandleCount = 0x10000;
constexpr size_t kPebGdiTableOffset = 0xF8;

// An entry of SystemExtendedHandleInformation.
struct SystemHandleEntry
{
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG access;
    USHORT backTrace;
    USHORT typeIndex;
    ULONG attributes;
    ULONG reserved;
};
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr NTSTATUS kStatusInfoLengthMismatch = NTSTATUS(0xC0000004);

template <class T> T NtFunction(const char* name)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

DWORD CountGdiObjects(HANDLE process)
{
    using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    auto query = NtFunction<QueryProcess>("NtQueryInformationProcess");
    PROCESS_BASIC_INFORMATION basic = {};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0)
        return 0;
    void* table = nullptr;
    SIZE_T copied = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<BYTE*>(basic.PebBaseAddress) + kPebGdiTableOffset, &table,
                           sizeof(table), &copied)
        || !table)
        return 0;
    std::vector<GdiHandleEntry> entries(kGdiHandleCount);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiHandleEntry), &copied))
        return 0;
    DWORD count = 0;
    for (const GdiHandleEntry& entry : entries)
        if (entry.type != 0)
            ++count;
    return count;
}

void CountChildWindows(HWND parent, DWORD* count)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ++*count;
        CountChildWindows(child, count);
    }
}

// The windows the process owns: top-level, message-only and all their children.
DWORD CountWindows(DWORD processId)
{
    DWORD count = 0;
    for (HWND parent : {GetDesktopWindow(), HWND_MESSAGE}) {
        for (HWND window = FindWindowExW(parent, nullptr, nullptr, nullptr); window;
             window = FindWindowExW(parent, window, nullptr, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != processId)
                continue;
            ++count;
            CountChildWindows(window, &count);
        }
    }
    return count;
}

DWORD CountHandles(DWORD processId)
{
    using QuerySystem = NTSTATUS(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    auto query = NtFunction<QuerySystem>("NtQuerySystemInformation");
    if (!query)
        return 0;
    std::vector<BYTE> buffer(1 << 20);
    NTSTATUS status;
    ULONG length = 0;
    while ((status = query(kSystemExtendedHandleInformation, buffer.data(), ULONG(buffer.size()), &length))
           == kStatusInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return 0;
    const ULONG_PTR entryCount = *reinterpret_cast<const ULONG_PTR*>(buffer.data());
    const auto* entries = reinterpret_cast<const SystemHandleEntry*>(buffer.data() + 2 * sizeof(ULONG_PTR));
    DWORD count = 0;
    for (ULONG_PTR i = 0; i < entryCount; ++i)
        if (entries[i].processId == processId)
            ++count;
    return count;
}

} // namespace

CTestProgram::~CTestProgram()
{
    Terminate();
}

std::wstring CTestProgram::DistPath(LPCWSTR relative)
{
    std::wstring path = FERRO_DIST_DIR_W;
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path + relative;
}

bool CTestProgram::Start(const std::wstring& exePath, const std::wstring& arguments, const std::wstring& workingDir,
                         const std::vector<std::wstring>& environment)
{
    Terminate();
    std::wstring folder = workingDir;
    if (folder.empty()) {
        const size_t slash = exePath.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            folder = exePath.substr(0, slash);
    }
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;

    // Lookups take the first entry of a name, so the extra entries go in front of the test's own.
    std::vector<wchar_t> block;
    for (const std::wstring& entry : environment) {
        block.insert(block.end(), entry.begin(), entry.end());
        block.push_back(L'\0');
    }
    if (LPWCH own = GetEnvironmentStringsW()) {
        for (LPCWSTR entry = own; *entry; entry += wcslen(entry) + 1)
            block.insert(block.end(), entry, entry + wcslen(entry) + 1);
        FreeEnvironmentStringsW(own);
    }
    block.push_back(L'\0');
    block.push_back(L'\0');

    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        environment.empty() ? nullptr : block.data(), folder.empty() ? nullptr : folder.c_str(),
                        &startup, &info))
        return false;
    CloseHandle(info.hThread);
    m_process = info.hProcess;
    m_processId = info.dwProcessId;
    return true;
}

bool CTestProgram::StartFromDist(LPCWSTR exeName, const std::wstring& arguments,
                                 const std::vector<std::wstring>& environment)
{
    return Start(DistPath(exeName), arguments, DistPath(L""), environment);
}

bool CTestProgram::IsRunning() const
{
    return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

bool CTestProgram::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const
{
    if (!m_process || WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0)
        return false;
    if (exitCode)
        GetExitCodeProcess(m_process, exitCode);
    return true;
}

bool CTestProgram::Close(DWORD timeoutMs, DWORD* exitCode) const
{
    for (HWND window : TopLevelWindows(true))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs, exitCode);
}

void CTestProgram::Terminate()
{
    if (!m_process)
        return;
    if (IsRunning()) {
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, 5000);
    }
    CloseHandle(m_process);
    m_process = nullptr;
    m_processId = 0;
}

bool CTestProgram::WaitUntilIdle(DWORD timeoutMs) const
{
    if (!IsRunning())
        return false;
    const ULONGLONG deadline = NowMs() + timeoutMs;
    auto remaining = [deadline] {
        const ULONGLONG now = NowMs();
        return now >= deadline ? 0u : UINT(deadline - now);
    };
    if (WaitForInputIdle(m_process, timeoutMs) == WAIT_TIMEOUT)
        return false;
    // A sent message is handled only when the receiving thread looks into its queue, so an
    // answer means that the thread is back in its loop; the pass after the repaint makes sure
    // that the paint messages the first pass made due have been handled too.
    for (int pass = 0; pass < 2; ++pass) {
        for (HWND window : TopLevelWindows(false)) {
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, remaining(), &result) && IsWindow(window))
                return false;
            if (pass == 0)
                RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    return true;
}

std::vector<HWND> CTestProgram::TopLevelWindows(bool visibleOnly) const
{
    return m_processId ? TopLevelWindowsOf(m_processId, visibleOnly) : std::vector<HWND>();
}

HWND CTestProgram::FindTopLevel(const WindowQuery& query) const
{
    return m_processId ? ::FindTopLevel(m_processId, query) : nullptr;
}

HWND CTestProgram::WaitForTopLevel(const WindowQuery& query, DWORD timeoutMs) const
{
    HWND found = nullptr;
    WaitFor([&] { return (found = FindTopLevel(query)) != nullptr || !IsRunning(); }, timeoutMs);
    return found;
}

CTestProgram::ResourceCounts CTestProgram::Resources() const
{
    ResourceCounts counts;
    if (!m_process)
        return counts;
    counts.gdi = GetGuiResources(m_process, GR_GDIOBJECTS);
    counts.user = GetGuiResources(m_process, GR_USEROBJECTS);
    if (!GetProcessHandleCount(m_process, &counts.handles))
        counts.handles = 0;
    // Wine answers 0 to all three: count the same objects where Wine keeps them.
    if (counts.gdi == 0)
        counts.gdi = CountGdiObjects(m_process);
    if (counts.user == 0)
        counts.user = CountWindows(m_processId);
    if (counts.handles == 0)
        counts.handles = CountHandles(m_processId);
    return counts;
}
