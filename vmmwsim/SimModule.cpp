#include "SimModule.h"
#include "Sim.h"

namespace {
LONG g_count = 0;
DWORD g_cookies[2] = {};
bool g_quitWhenIdle = false;
// Long enough that a client releasing and creating again at once finds the server still there.
const UINT kIdleQuitMs = 1500;
// A server that COM starts gets its first client within this time.
const UINT kStartupQuitMs = 10000;
} // namespace

void SimModule::Lock()
{
    ++g_count;
    KillTimer(Sim::Get().Window(), Sim::kIdleTimer);
}

void SimModule::Unlock()
{
    if (--g_count == 0 && g_quitWhenIdle)
        SetTimer(Sim::Get().Window(), Sim::kIdleTimer, kIdleQuitMs, nullptr);
}

LONG SimModule::Count()
{
    return g_count;
}

void SimModule::SetQuitWhenIdle(bool quitWhenIdle)
{
    g_quitWhenIdle = quitWhenIdle;
    if (quitWhenIdle && g_count == 0)
        SetTimer(Sim::Get().Window(), Sim::kIdleTimer, kStartupQuitMs, nullptr);
}

void SimModule::OnIdleTimer()
{
    KillTimer(Sim::Get().Window(), Sim::kIdleTimer);
    if (g_count == 0)
        RequestQuit();
}

void SimModule::SetClassCookies(DWORD manager, DWORD control)
{
    g_cookies[0] = manager;
    g_cookies[1] = control;
}

void SimModule::RequestQuit()
{
    for (DWORD& cookie : g_cookies) {
        if (cookie)
            CoRevokeClassObject(cookie);
        cookie = 0;
    }
    PostQuitMessage(0);
}
