#include "RedirectorObject.h"
#include "ConnectionPoint.h"
#include "Sim.h"

STDMETHODIMP RedirectorObject::IsActive(LONG* active)
{
    if (!active)
        return E_POINTER;
    SIM_ENTER(L"IKeyboardRedirector::IsActive", device_);
    *active = Sim::Get().Device(device_).redirecting ? 1 : 0;
    return S_OK;
}

STDMETHODIMP RedirectorObject::Start()
{
    SIM_ENTER(L"IKeyboardRedirector::Start", device_);
    Sim::Get().Device(device_).redirecting = true;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP RedirectorObject::Stop()
{
    SIM_ENTER(L"IKeyboardRedirector::Stop", device_);
    Sim::Get().Device(device_).redirecting = false;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP RedirectorObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP RedirectorObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    return ConnectionPoint::Find(this, Sim::Source(device_, L"redirector"), {IID__IKeyboardRedirectorEvents}, riid,
                                 point);
}

HRESULT RedirectorObject::Raise(size_t device, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!Sim::Get().Device(device).redirecting)
        return S_FALSE;
    Sim::Get().Events().Raise(
        Sim::Source(device, L"redirector"), IID__IKeyboardRedirectorEvents, [message, wParam, lParam](IUnknown* sink) {
            return static_cast<_IKeyboardRedirectorEvents*>(sink)->OnKeyboardMessage(message, wParam, lParam);
        });
    return S_OK;
}
