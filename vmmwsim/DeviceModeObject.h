// The keyboard's mode: 1 normal, 2 default (plain key codes), 3 driver.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

class DeviceModeObject : public SimObject<IDeviceMode>
{
public:
    explicit DeviceModeObject(size_t device) : device_(device) {}

    STDMETHODIMP GetMode(LONG* mode) override;
    STDMETHODIMP SetMode(LONG mode) override;

private:
    size_t device_;
};
