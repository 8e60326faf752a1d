#include "framework/CWinApp.h"

namespace {

CWinApp* g_app = nullptr;

}

CWinApp::CWinApp()
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* CWinApp::Get()
{
    return g_app;
}

int CWinApp::Run()
{
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0)
        CWnd::DispatchLoopMessage(&msg);
    m_exitCode = got == 0 ? static_cast<int>(msg.wParam) : -1;
    return ExitInstance();
}

int RunApplication(HINSTANCE instance)
{
    CWinApp* app = CWinApp::Get();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}

// The entry point of a program built on CWinApp. It lives beside the class, so that any program
// with an application object links it; programs with their own wWinMain or wmain never call it.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return RunApplication(instance);
}
