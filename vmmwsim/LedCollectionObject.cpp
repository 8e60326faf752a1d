#include "LedCollectionObject.h"
#include "LedObject.h"
#include "Sim.h"

bool LedCollectionObject::Offers(REFIID riid)
{
    return !IsEqualIID(riid, IID_ILEDCalibration) || calibration_;
}

const std::vector<SimLed>* LedCollectionObject::Leds() const
{
    SimDevice& device = Sim::Get().Device(device_);
    if (calibration_)
        return &device.calibration;
    SimProfile* profile = device.FindProfile(profile_);
    return profile ? &profile->leds : nullptr;
}

STDMETHODIMP LedCollectionObject::GetLED(LONG index, ILED** led)
{
    if (!led)
        return E_POINTER;
    *led = nullptr;
    SIM_ENTER(L"ILEDCollection::GetLED", device_);
    const std::vector<SimLed>* leds = Leds();
    if (!leds || index < 0 || static_cast<size_t>(index) >= leds->size())
        return Sim::kNotFound;
    *led = new LedObject(device_, calibration_ ? GUID_NULL : profile_, (*leds)[index].id);
    return S_OK;
}

STDMETHODIMP LedCollectionObject::GetLEDById(LONG id, ILED** led)
{
    if (!led)
        return E_POINTER;
    *led = nullptr;
    SIM_ENTER(L"ILEDCollection::GetLEDById", device_);
    const std::vector<SimLed>* leds = Leds();
    if (!leds)
        return Sim::kNotFound;
    for (const SimLed& candidate : *leds) {
        if (candidate.id == id) {
            *led = new LedObject(device_, calibration_ ? GUID_NULL : profile_, id);
            return S_OK;
        }
    }
    return Sim::kNotFound;
}
