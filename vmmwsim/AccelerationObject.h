// The mouse's acceleration: on or off, and a level from 1 to 10.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CAccelerationObject : public CSimObject<IAcceleration>
{
public:
    explicit CAccelerationObject(size_t device) : m_device(device) {}

    STDMETHODIMP IsEnabled(LONG* enabled) override;
    STDMETHODIMP Enable() override;
    STDMETHODIMP Disable() override;
    STDMETHODIMP SetLevel(LONG level) override;
    STDMETHODIMP GetLevel(LONG* level) override;

private:
    size_t m_device;
};
