#include "LedObject.h"
#include "Sim.h"

SimLed* LedObject::Find()
{
    SimDevice& device = Sim::Get().Device(device_);
    if (IsEqualGUID(profile_, GUID_NULL))
        return device.FindCalibration(id_);
    SimProfile* profile = device.FindProfile(profile_);
    if (!profile)
        return nullptr;
    for (SimLed& led : profile->leds)
        if (led.id == id_)
            return &led;
    return nullptr;
}

bool LedObject::Offers(REFIID riid)
{
    SimLed* led = Find();
    if (IsEqualIID(riid, IID_ILEDColor))
        return led && led->hasColor;
    if (IsEqualIID(riid, IID_ILEDBrightness))
        return led && led->hasBrightness;
    if (IsEqualIID(riid, IID_ILEDEffect))
        return led && led->hasEffect;
    return true;
}

HRESULT LedObject::Switch(const wchar_t* method, LONG on)
{
    SIM_ENTER(method, device_);
    SimLed* led = Find();
    if (!led)
        return Sim::kNotFound;
    led->on = on;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP LedObject::TurnOn()
{
    return Switch(L"ILED::TurnOn", 1);
}

STDMETHODIMP LedObject::TurnOff()
{
    return Switch(L"ILED::TurnOff", 0);
}

STDMETHODIMP LedObject::GetState(LONG* on)
{
    if (!on)
        return E_POINTER;
    SIM_ENTER(L"ILED::GetState", device_);
    SimLed* led = Find();
    if (!led)
        return Sim::kNotFound;
    *on = led->on;
    return S_OK;
}

STDMETHODIMP LedObject::GetLEDId(LONG* id)
{
    if (!id)
        return E_POINTER;
    SIM_ENTER(L"ILED::GetLEDId", device_);
    if (!Find())
        return Sim::kNotFound;
    *id = id_;
    return S_OK;
}

STDMETHODIMP LedObject::GetColor(COLORREF* color)
{
    if (!color)
        return E_POINTER;
    SIM_ENTER(L"ILEDColor::GetColor", device_);
    SimLed* led = Find();
    if (!led)
        return Sim::kNotFound;
    *color = led->color;
    return S_OK;
}

STDMETHODIMP LedObject::SetColor(COLORREF color)
{
    SIM_ENTER(L"ILEDColor::SetColor", device_);
    SimLed* led = Find();
    if (!led)
        return Sim::kNotFound;
    led->color = color & 0xFFFFFF;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP LedObject::GetBrightness(LONG* brightness)
{
    if (!brightness)
        return E_POINTER;
    SIM_ENTER(L"ILEDBrightness::GetBrightness", device_);
    SimLed* led = Find();
    if (!led)
        return Sim::kNotFound;
    *brightness = led->brightness;
    return S_OK;
}

STDMETHODIMP LedObject::SetBrightness(LONG brightness)
{
    SIM_ENTER(L"ILEDBrightness::SetBrightness", device_);
    SimLed* led = Find();
    if (!led)
        return Sim::kNotFound;
    if (brightness < 0 || brightness > 100)
        return E_INVALIDARG;
    led->brightness = brightness;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP LedObject::GetEffect(LONG* mode, LONG* duration, LONG* delay)
{
    if (!mode || !duration || !delay)
        return E_POINTER;
    SIM_ENTER(L"ILEDEffect::GetEffect", device_);
    SimLed* led = Find();
    if (!led)
        return Sim::kNotFound;
    *mode = led->mode;
    *duration = led->duration;
    *delay = led->delay;
    return S_OK;
}

STDMETHODIMP LedObject::SetEffect(LONG mode, LONG duration, LONG delay)
{
    SIM_ENTER(L"ILEDEffect::SetEffect", device_);
    SimLed* led = Find();
    if (!led)
        return Sim::kNotFound;
    if (mode < 0 || mode > 4 || duration < 0 || delay < 0)
        return E_INVALIDARG;
    led->mode = mode;
    led->duration = duration;
    led->delay = delay;
    Sim::Get().Changed();
    return S_OK;
}
