#include "vmmwsim/SimModule.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimPins.h"

#include "VmMwApi.h"
#include "VmMwSimControl.h"

namespace {
LONG g_count = 0;
IClassFactory* g_factories[2] = {};
DWORD g_cookies[2] = {};
bool g_quitWhenIdle = false;
// Long enough that a client releasing and creating again at once finds the server still there.
const UINT kIdleQuitMs = 1500;
// A server that COM starts gets its first client within this time.
const UINT kStartupQuitMs = 10000;
// How long calls already on their way (a client that got the class object just before it was
// withdrawn) are let in before the server ends.
const DWORD kDrainMs = 300;

const CLSID* const kClasses[2] = {&CLSID_DeviceManager, &CLSID_SimControl};

void RevokeClassObjects()
{
    for (DWORD& cookie : g_cookies) {
        if (cookie)
            CoRevokeClassObject(cookie);
        cookie = 0;
    }
}

// Runs the calls that arrive within the time; false when the message loop was asked to end.
bool Drain(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < milliseconds; waited = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - waited, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}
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
    if (g_count != 0)
        return;
    RevokeClassObjects();
    if (!Drain(kDrainMs))
        return;
    if (g_count == 0) {
        PostQuitMessage(0);
        return;
    }
    // A client arrived after all: go on serving it, and whoever comes next.
    if (FAILED(RegisterClassObjects(g_factories[0], g_factories[1])))
        CSim::Get().Log().Write(L"cannot offer the class objects again");
}

HRESULT CSimModule::RegisterClassObjects(IClassFactory* manager, IClassFactory* control)
{
    g_factories[0] = manager;
    g_factories[1] = control;
    // Withdrawing the class objects must never take the class object interface's registration
    // away while a client's CreateInstance waits for this thread (vmmwsim/SimPins.h).
    CSimPins::Keep(IID_IClassFactory);
    for (size_t i = 0; i < 2; ++i) {
        HRESULT hr = CoRegisterClassObject(*kClasses[i], g_factories[i], CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                           &g_cookies[i]);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

void CSimModule::RequestQuit()
{
    RevokeClassObjects();
    PostQuitMessage(0);
}
