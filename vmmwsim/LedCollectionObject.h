// The lights of a profile, or the device's calibrated lights 1 to 4 (then it is also the
// device's ILEDCalibration feature).
#pragma once
#include <vector>
#include "vmmwsim/SimObject.h"
#include "vmmwsim/SimState.h"
#include "VmMwApi.h"

class CLedCollectionObject : public CSimObject<ILEDCollection, ILEDCalibration>
{
public:
    CLedCollectionObject(size_t device, const GUID& profile, bool calibration)
        : m_device(device), m_profile(profile), m_calibration(calibration)
    {}

    STDMETHODIMP GetLED(LONG index, ILED** led) override;
    STDMETHODIMP GetLEDById(LONG id, ILED** led) override;

protected:
    bool Offers(REFIID riid) override;

private:
    const std::vector<SimLed>* Leds() const;

    size_t m_device;
    GUID m_profile;
    bool m_calibration;
};
