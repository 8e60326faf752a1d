/*
 * Starts the probe program, gives it 20 seconds to end and expects exit code 7, which the probe
 * returns only after its main window has gone.
 */
#include <windows.h>

#include <gtest/gtest.h>

TEST(FrameworkCWinApp, ProgramRunsFromTheLibraryEntryPoint)
{
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    wchar_t commandLine[] = L"FrameworkAppProbe.exe";
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 20000));
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(7u, code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}
