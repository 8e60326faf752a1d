// The keyboard's redirection: while started, the keyboard's messages go to the listeners of
// _IKeyboardRedirectorEvents.
#pragma once
#include <ocidl.h>
#include "SimObject.h"
#include "VmMwApi.h"

class RedirectorObject : public SimObject<IKeyboardRedirector, IConnectionPointContainer>
{
public:
    explicit RedirectorObject(size_t device) : device_(device) {}

    STDMETHODIMP IsActive(LONG* active) override;
    STDMETHODIMP Start() override;
    STDMETHODIMP Stop() override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // A key message from the keyboard: passed on while redirection runs, else S_FALSE.
    static HRESULT Raise(size_t device, UINT message, WPARAM wParam, LPARAM lParam);

private:
    size_t device_;
};
