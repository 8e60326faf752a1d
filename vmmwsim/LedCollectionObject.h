// The lights of a profile, or the device's calibrated lights 1 to 4 (then it is also the
// device's ILEDCalibration feature).
#pragma once
#include <vector>
#include "SimObject.h"
#include "SimState.h"
#include "VmMwApi.h"

class LedCollectionObject : public SimObject<ILEDCollection, ILEDCalibration>
{
public:
    LedCollectionObject(size_t device, const GUID& profile, bool calibration)
        : device_(device), profile_(profile), calibration_(calibration)
    {}

    STDMETHODIMP GetLED(LONG index, ILED** led) override;
    STDMETHODIMP GetLEDById(LONG id, ILED** led) override;

protected:
    bool Offers(REFIID riid) override;

private:
    const std::vector<SimLed>* Leds() const;

    size_t device_;
    GUID profile_;
    bool calibration_;
};
