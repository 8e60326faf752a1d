#include "SysTray/OskaSysTrayApp.h"

#include "SysTray/OskaSysTrayDlg.h"

#include "resources/FerroglintTray.h"

#include <commctrl.h>

COskaSysTrayApp theApp;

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
