// The keyboard's redirection: while started, the keyboard's messages go to the listeners of
// _IKeyboardRedirectorEvents.
#pragma once
#include <ocidl.h>
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CRedirectorObject : public CSimObject<IKeyboardRedirector, IConnectionPointContainer>
{
public:
    explicit CRedirectorObject(size_t device) : m_device(device) {}

    STDMETHODIMP IsActive(LONG* active) override;
    STDMETHODIMP Start() override;
    STDMETHODIMP Stop() override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // A key message from the keyboard: passed on while redirection runs, else S_FALSE.
    static HRESULT Raise(size_t device, UINT message, WPARAM wParam, LPARAM lParam);

private:
    size_t m_device;
};
