// The keyboard's mode: 1 normal, 2 default (plain key codes), 3 driver.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CDeviceModeObject : public CSimObject<IDeviceMode>
{
public:
    explicit CDeviceModeObject(size_t device) : m_device(device) {}

    STDMETHODIMP GetMode(LONG* mode) override;
    STDMETHODIMP SetMode(LONG mode) override;

private:
    size_t m_device;
};
