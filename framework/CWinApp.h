#pragma once

#include "framework/CWnd.h"

// The program's one application object, a static instance of a class derived from CWinApp.
// The library's WinMain runs InitInstance; when it returns TRUE, Run pumps messages until
// WM_QUIT, which the destruction of m_pMainWnd's window posts. ExitInstance runs in both cases
// and gives the process's exit code.
class CWinApp
{
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    static CWinApp* Get();

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return m_exitCode; }
    virtual int Run();

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;

protected:
    int m_exitCode = 0;
};

// The start of a program built on CWinApp; the library's WinMain calls it.
// The program defines no WinMain of its own.
int RunApplication(HINSTANCE instance);
