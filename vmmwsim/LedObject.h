// One light. It answers QueryInterface for colour, brightness and effect only when the light
// has that capability.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

struct SimLed;

class LedObject : public SimObject<ILED, ILEDColor, ILEDBrightness, ILEDEffect>
{
public:
    // profile GUID_NULL: one of the device's calibrated lights.
    LedObject(size_t device, const GUID& profile, LONG id) : device_(device), profile_(profile), id_(id) {}

    STDMETHODIMP TurnOn() override;
    STDMETHODIMP TurnOff() override;
    STDMETHODIMP GetState(LONG* on) override;
    STDMETHODIMP GetLEDId(LONG* id) override;
    STDMETHODIMP GetColor(COLORREF* color) override;
    STDMETHODIMP SetColor(COLORREF color) override;
    STDMETHODIMP GetBrightness(LONG* brightness) override;
    STDMETHODIMP SetBrightness(LONG brightness) override;
    STDMETHODIMP GetEffect(LONG* mode, LONG* duration, LONG* delay) override;
    STDMETHODIMP SetEffect(LONG mode, LONG duration, LONG delay) override;

protected:
    bool Offers(REFIID riid) override;

private:
    SimLed* Find();
    HRESULT Switch(const wchar_t* method, LONG on);

    size_t device_;
    GUID profile_;
    LONG id_;
};
