#include "vmmwsim/SimModule.h"
#include "vmmwsim/Sim.h"

namespace {
LONG g_count = 0;
DWORD g_cookies[2] = {};
bool g_quitWhenIdle = false;
// Long enough that a client releasing and creating again at once finds the server still there.
const UINT kIdleQuitMs = 1500;
// A server that COM starts gets its first client within this time.
const UINT kStartupQuitMs = 10000;
} // namespace

void CSimModule::Lock()
{
    ++g_count;
    KillTimer(CSim::Get().Window(), CSim::kIdleTimer);
}

void CSimModule::Unlock()
{
    if (--g_count == 0 && g_quitWhenIdle)
        SetTimer(CSim::Get().Window(), CSim::kIdleTimer, kIdleQuitMs, nullptr);
}

LONG CSimModule::Count()
{
    return g_count;
}

void CSimModule::SetQuitWhenIdle(bool quitWhenIdle)
{
    g_quitWhenIdle = quitWhenIdle;
    if (quitWhenIdle && g_count == 0)
        SetTimer(CSim::Get().Window(), CSim::kIdleTimer, kStartupQuitMs, nullptr);
}

void CSimModule::OnIdleTimer()
{
    KillTimer(CSim::Get().Window(), CSim::kIdleTimer);
    if (g_count == 0)
        RequestQuit();
}

void CSimModule::SetClassCookies(DWORD manager, DWORD control)
{
    g_cookies[0] = manager;
    g_cookies[1] = control;
}

void CSimModule::RequestQuit()
{
    for (DWORD& cookie : g_cookies) {
        if (cookie)
            CoRevokeClassObject(cookie);
        cookie = 0;
    }
    PostQuitMessage(0);
}
