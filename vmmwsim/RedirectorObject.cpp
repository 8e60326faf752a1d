/*
 * Keeps a redirecting flag in the device's state and passes key messages to listeners while it is
 * set. Start and Stop only change the flag and schedule a save; Raise reads it for each message.
 */
#include "vmmwsim/RedirectorObject.h"
#include "vmmwsim/ConnectionPoint.h"
#include "vmmwsim/Sim.h"

STDMETHODIMP CRedirectorObject::IsActive(LONG* active)
{
    if (!active)
        return E_POINTER;
    SIM_ENTER(L"IKeyboardRedirector::IsActive", m_device);
    *active = CSim::Get().Device(m_device).redirecting ? 1 : 0;
    return S_OK;
}

STDMETHODIMP CRedirectorObject::Start()
{
    SIM_ENTER(L"IKeyboardRedirector::Start", m_device);
    // Starting twice is harmless to the flag and still succeeds; no count is kept, so one Stop
    // ends redirection.
    CSim::Get().Device(m_device).redirecting = true;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CRedirectorObject::Stop()
{
    SIM_ENTER(L"IKeyboardRedirector::Stop", m_device);
    CSim::Get().Device(m_device).redirecting = false;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CRedirectorObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CRedirectorObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    // Raise uses the same source name and interface, which is how its messages reach the sinks
    // connected here.
    return CConnectionPoint::Find(this, CSim::Source(m_device, L"redirector"), {IID__IKeyboardRedirectorEvents}, riid,
                                  point);
}

HRESULT CRedirectorObject::Raise(size_t device, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!CSim::Get().Device(device).redirecting)
        return S_FALSE;
    // The message values are captured by copy, so the sink call does not depend on this function's
    // locals.
    CSim::Get().Events().Raise(
        CSim::Source(device, L"redirector"), IID__IKeyboardRedirectorEvents, [message, wParam, lParam](IUnknown* sink) {
            return static_cast<_IKeyboardRedirectorEvents*>(sink)->OnKeyboardMessage(message, wParam, lParam);
        });
    return S_OK;
}
