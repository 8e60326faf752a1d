/*
 * Launches a program as a child process and drives it from the test: it finds the program's
 * windows, waits for them to settle and ends the process. A successful start sets the process
 * handle and id together and Terminate clears them together, so a null handle or zero id means
 * that there is nothing to ask. Window lookups go by the id, waits by the handle. The handle stays
 * open when the program ends by itself, so its exit code can be read until Terminate or the next
 * start.
 */
#include "tests/gui/TestProgram.h"

#include "tests/gui/GuiWait.h"

#include <vector>

CTestProgram::~CTestProgram()
{
    Terminate();
}

std::wstring CTestProgram::DistPath(LPCWSTR relative)
{
    std::wstring path = FERRO_DIST_DIR_W;
    // An empty relative path gives the folder itself with its trailing backslash, which
    // StartFromDist uses as the working directory.
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path + relative;
}

bool CTestProgram::Start(const std::wstring& exePath, const std::wstring& arguments, const std::wstring& workingDir,
                         const std::vector<std::wstring>& environment)
{
    // The object holds one process, so a second start ends the first instead of losing its handle.
    Terminate();
    std::wstring folder = workingDir;
    if (folder.empty()) {
        const size_t slash = exePath.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            folder = exePath.substr(0, slash);
    }
    // The quotes keep a path with spaces one argument. CreateProcessW may write into the command
    // line, hence a string of its own.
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
        // The step of length plus one passes the terminator, and the copy takes it along; an empty
        // string ends the list.
        for (LPCWSTR entry = own; *entry; entry += wcslen(entry) + 1)
            block.insert(block.end(), entry, entry + wcslen(entry) + 1);
        FreeEnvironmentStringsW(own);
    }
    // An environment block ends with an empty string; two terminators are needed when the block
    // has no entries.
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
        // TerminateProcess returns before the process is gone, so this waits, for five seconds at
        // the longest.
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
    // One deadline covers both passes, so many slow windows cannot add up their timeouts.
    const ULONGLONG deadline = NowMs() + timeoutMs;
    auto remaining = [deadline] {
        const ULONGLONG now = NowMs();
        // The difference is unsigned and would wrap to a huge timeout once the deadline has
        // passed.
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
            // A window destroyed since the list was taken is no failure; one that still exists and
            // does not answer is.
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
    // A program that has ended stops the polling early, with found still null.
    WaitFor([&] { return (found = FindTopLevel(query)) != nullptr || !IsRunning(); }, timeoutMs);
    return found;
}

ProcessResources CTestProgram::Resources() const
{
    return CountProcessResources(m_process, m_processId);
}
