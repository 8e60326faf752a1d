/*
 * Hands out light objects by position or by id, from either a profile's lights or the device's
 * calibrated ones. Leds picks the list on each call, and the new object gets only the identity of
 * the light, not a pointer into that list.
 */
#include "vmmwsim/LedCollectionObject.h"
#include "vmmwsim/LedObject.h"
#include "vmmwsim/Sim.h"

bool CLedCollectionObject::Offers(REFIID riid)
{
    return !IsEqualIID(riid, IID_ILEDCalibration) || m_calibration;
}

const std::vector<SimLed>* CLedCollectionObject::Leds() const
{
    SimDevice& device = CSim::Get().Device(m_device);
    // The calibrated lights belong to the device, so no profile is looked up and the result is
    // never null.
    if (m_calibration)
        return &device.calibration;
    SimProfile* profile = device.FindProfile(m_profile);
    return profile ? &profile->leds : nullptr;
}

STDMETHODIMP CLedCollectionObject::GetLED(LONG index, ILED** led)
{
    if (!led)
        return E_POINTER;
    *led = nullptr;
    SIM_ENTER(L"ILEDCollection::GetLED", m_device);
    const std::vector<SimLed>* leds = Leds();
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (!leds || index < 0 || static_cast<size_t>(index) >= leds->size())
        return CSim::kNotFound;
    *led = new CLedObject(m_device, m_calibration ? GUID_NULL : m_profile, (*leds)[index].id);
    return S_OK;
}

STDMETHODIMP CLedCollectionObject::GetLEDById(LONG id, ILED** led)
{
    if (!led)
        return E_POINTER;
    *led = nullptr;
    SIM_ENTER(L"ILEDCollection::GetLEDById", m_device);
    const std::vector<SimLed>* leds = Leds();
    if (!leds)
        return CSim::kNotFound;
    for (const SimLed& candidate : *leds) {
        if (candidate.id == id) {
            *led = new CLedObject(m_device, m_calibration ? GUID_NULL : m_profile, id);
            return S_OK;
        }
    }
    return CSim::kNotFound;
}
