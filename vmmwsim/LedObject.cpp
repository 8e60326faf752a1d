/*
 * Reads and changes one light in the simulator's state. Each call finds the light again through
 * Find, by device, profile and id, so an object that outlives its light answers kNotFound. The
 * setters check their values after the light is found, write them and then call Changed. Offers
 * uses the same lookup to decide which optional interfaces the light has.
 */
#include "vmmwsim/LedObject.h"
#include "vmmwsim/Sim.h"

SimLed* CLedObject::Find()
{
    SimDevice& device = CSim::Get().Device(m_device);
    // The null GUID marks a calibrated light, which is kept with the device and not in a profile.
    if (IsEqualGUID(m_profile, GUID_NULL))
        return device.FindCalibration(m_id);
    SimProfile* profile = device.FindProfile(m_profile);
    if (!profile)
        return nullptr;
    // Loops by reference, since the caller gets the address of the stored light and writes through
    // it.
    for (SimLed& led : profile->leds)
        if (led.id == m_id)
            return &led;
    return nullptr;
}

bool CLedObject::Offers(REFIID riid)
{
    // The light may be gone by now. The null tests below then refuse the optional interfaces,
    // while other interfaces are still let through.
    SimLed* led = Find();
    if (IsEqualIID(riid, IID_ILEDColor))
        return led && led->hasColor;
    if (IsEqualIID(riid, IID_ILEDBrightness))
        return led && led->hasBrightness;
    if (IsEqualIID(riid, IID_ILEDEffect))
        return led && led->hasEffect;
    return true;
}

HRESULT CLedObject::Switch(const wchar_t* method, LONG on)
{
    // The method name is passed in so that TurnOn and TurnOff can share this body and still be
    // entered under their own names.
    SIM_ENTER(method, m_device);
    SimLed* led = Find();
    if (!led)
        return CSim::kNotFound;
    led->on = on;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CLedObject::TurnOn()
{
    return Switch(L"ILED::TurnOn", 1);
}

STDMETHODIMP CLedObject::TurnOff()
{
    return Switch(L"ILED::TurnOff", 0);
}

STDMETHODIMP CLedObject::GetState(LONG* on)
{
    if (!on)
        return E_POINTER;
    SIM_ENTER(L"ILED::GetState", m_device);
    SimLed* led = Find();
    if (!led)
        return CSim::kNotFound;
    *on = led->on;
    return S_OK;
}

STDMETHODIMP CLedObject::GetLEDId(LONG* id)
{
    if (!id)
        return E_POINTER;
    SIM_ENTER(L"ILED::GetLEDId", m_device);
    // The id is already known, but it is given out only while the light still exists.
    if (!Find())
        return CSim::kNotFound;
    *id = m_id;
    return S_OK;
}

STDMETHODIMP CLedObject::GetColor(COLORREF* color)
{
    if (!color)
        return E_POINTER;
    SIM_ENTER(L"ILEDColor::GetColor", m_device);
    SimLed* led = Find();
    if (!led)
        return CSim::kNotFound;
    *color = led->color;
    return S_OK;
}

STDMETHODIMP CLedObject::SetColor(COLORREF color)
{
    SIM_ENTER(L"ILEDColor::SetColor", m_device);
    SimLed* led = Find();
    if (!led)
        return CSim::kNotFound;
    // A COLORREF uses its low three bytes for red, green and blue. The top byte is dropped, so
    // 0xFF0000FF is stored as 0x0000FF, plain red.
    led->color = color & 0xFFFFFF;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CLedObject::GetBrightness(LONG* brightness)
{
    if (!brightness)
        return E_POINTER;
    SIM_ENTER(L"ILEDBrightness::GetBrightness", m_device);
    SimLed* led = Find();
    if (!led)
        return CSim::kNotFound;
    *brightness = led->brightness;
    return S_OK;
}

STDMETHODIMP CLedObject::SetBrightness(LONG brightness)
{
    SIM_ENTER(L"ILEDBrightness::SetBrightness", m_device);
    SimLed* led = Find();
    if (!led)
        return CSim::kNotFound;
    // Brightness runs from 0 to 100 with both ends allowed; other values are refused, not clamped.
    if (brightness < 0 || brightness > 100)
        return E_INVALIDARG;
    led->brightness = brightness;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CLedObject::GetEffect(LONG* mode, LONG* duration, LONG* delay)
{
    if (!mode || !duration || !delay)
        return E_POINTER;
    SIM_ENTER(L"ILEDEffect::GetEffect", m_device);
    SimLed* led = Find();
    if (!led)
        return CSim::kNotFound;
    *mode = led->mode;
    *duration = led->duration;
    *delay = led->delay;
    return S_OK;
}

STDMETHODIMP CLedObject::SetEffect(LONG mode, LONG duration, LONG delay)
{
    SIM_ENTER(L"ILEDEffect::SetEffect", m_device);
    SimLed* led = Find();
    if (!led)
        return CSim::kNotFound;
    // All three values are checked before the first is stored, so a refused call leaves the old
    // effect whole. Modes 0 to 4 are accepted, and a duration or delay of 0 is valid.
    if (mode < 0 || mode > 4 || duration < 0 || delay < 0)
        return E_INVALIDARG;
    led->mode = mode;
    led->duration = duration;
    led->delay = delay;
    CSim::Get().Changed();
    return S_OK;
}
