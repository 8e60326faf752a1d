#pragma once

#include "tests/gui/GuiWindows.h"
#include "tests/gui/ProcessResources.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// A program under test, started in a process of its own and ended when the object goes, so that
// a failing test leaves nothing running.
class CTestProgram
{
public:
    CTestProgram() = default;
    ~CTestProgram();
    CTestProgram(const CTestProgram&) = delete;
    CTestProgram& operator=(const CTestProgram&) = delete;

    // The full path of a file in the program folder (build/dist).
    static std::wstring DistPath(LPCWSTR relative);

    // Starts exePath with the given arguments in workingDir (the exe's folder when empty); extra
    // environment entries are NAME=VALUE strings added to the test's own environment.
    bool Start(const std::wstring& exePath, const std::wstring& arguments = {}, const std::wstring& workingDir = {},
               const std::vector<std::wstring>& environment = {});
    // A program of the program folder, by its file name.
    bool StartFromDist(LPCWSTR exeName, const std::wstring& arguments = {},
                       const std::vector<std::wstring>& environment = {});

    DWORD ProcessId() const { return m_processId; }
    HANDLE Process() const { return m_process; }
    bool IsRunning() const;
    // Waits for the process to end; its exit code in exitCode. False on timeout.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    // Asks every top-level window to close (WM_CLOSE) and waits for the process to end.
    bool Close(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    // Ends the process at once.
    void Terminate();

    // Waits until the program has entered its message loop and every one of its top-level
    // windows has handled what was sent to it and painted what was invalid.
    bool WaitUntilIdle(DWORD timeoutMs) const;

    std::vector<HWND> TopLevelWindows(bool visibleOnly = true) const;
    HWND FindTopLevel(const WindowQuery& query) const;
    // Polls for a matching top-level window; NULL on timeout.
    HWND WaitForTopLevel(const WindowQuery& query, DWORD timeoutMs) const;

    // GDI and USER objects and kernel handles the process holds, for leak checks.
    ProcessResources Resources() const;

private:
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
};
