#include "SysTray/OskaSysTrayApp.h"

#include "SysTray/OskaSysTrayDlg.h"

#include "resources/FerroglintTray.h"

#include <commctrl.h>

COskaSysTrayApp theApp;

namespace {

// Waits for the thread whose handle it is given to end, then ends the process. A tray whose main
// thread has died (its icon and windows gone with it) would otherwise live on with the threads
// COM made for it and hold the single-instance lock, so that no tray could start again.
DWORD WINAPI EndWithMainThread(void* mainThread)
{
    WaitForSingleObject(static_cast<HANDLE>(mainThread), INFINITE);
    CloseHandle(static_cast<HANDLE>(mainThread));
    TerminateProcess(GetCurrentProcess(), 1);
    return 0;
}

void WatchMainThread()
{
    HANDLE mainThread = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, SYNCHRONIZE, FALSE,
                         0))
        return;
    if (HANDLE watcher = CreateThread(nullptr, 0, EndWithMainThread, mainThread, 0, nullptr))
        CloseHandle(watcher);
    else
        CloseHandle(mainThread);
}

} // namespace

COskaSysTrayApp::~COskaSysTrayApp()
{
    if (m_instanceMutex)
        CloseHandle(m_instanceMutex);
}

BOOL COskaSysTrayApp::InitInstance()
{
    // Held for the life of the process; without it the start goes on unguarded.
    m_instanceMutex = CreateMutexW(nullptr, FALSE, L"JxSysTray");
    if (m_instanceMutex && GetLastError() == ERROR_ALREADY_EXISTS)
        return FALSE;
    WatchMainThread();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    auto* dialog = new COskaSysTrayDlg;
    m_pMainWnd = dialog;
    return dialog->Create(IDD_OSKASYSTRAY_DIALOG);
}

int COskaSysTrayApp::ExitInstance()
{
    // The dialog deletes itself with its window; one that never got a window is deleted here.
    if (m_pMainWnd && !m_pMainWnd->GetSafeHwnd()) {
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
    }
    return CWinApp::ExitInstance();
}
