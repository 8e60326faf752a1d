// A program made of an application object alone: the library supplies its entry point.
#include "framework/CWinApp.h"

namespace {

class ProbeApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        m_pMainWnd = &m_window;
        if (!m_window.CreateEx(0, nullptr, L"probe", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0))
            return FALSE;
        m_window.PostMessage(WM_CLOSE);
        return TRUE;
    }
    // 7 when the loop ended because the main window went away.
    int ExitInstance() override { return m_pMainWnd ? 1 : 7; }

private:
    CWnd m_window;
};

ProbeApp theApp;

} // namespace
