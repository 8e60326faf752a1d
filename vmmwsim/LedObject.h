// One light. It answers QueryInterface for colour, brightness and effect only when the light
// has that capability.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

struct SimLed;

class CLedObject : public CSimObject<ILED, ILEDColor, ILEDBrightness, ILEDEffect>
{
public:
    // profile GUID_NULL: one of the device's calibrated lights.
    CLedObject(size_t device, const GUID& profile, LONG id) : m_device(device), m_profile(profile), m_id(id) {}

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

    size_t m_device;
    GUID m_profile;
    LONG m_id;
};
