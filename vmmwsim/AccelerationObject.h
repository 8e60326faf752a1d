// The mouse's acceleration: on or off, and a level from 1 to 10.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

class AccelerationObject : public SimObject<IAcceleration>
{
public:
    explicit AccelerationObject(size_t device) : device_(device) {}

    STDMETHODIMP IsEnabled(LONG* enabled) override;
    STDMETHODIMP Enable() override;
    STDMETHODIMP Disable() override;
    STDMETHODIMP SetLevel(LONG level) override;
    STDMETHODIMP GetLevel(LONG* level) override;

private:
    size_t device_;
};
