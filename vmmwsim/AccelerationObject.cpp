#include "AccelerationObject.h"
#include "Sim.h"

STDMETHODIMP AccelerationObject::IsEnabled(LONG* enabled)
{
    if (!enabled)
        return E_POINTER;
    SIM_ENTER(L"IAcceleration::IsEnabled", device_);
    *enabled = Sim::Get().Device(device_).accelerationEnabled;
    return S_OK;
}

STDMETHODIMP AccelerationObject::Enable()
{
    SIM_ENTER(L"IAcceleration::Enable", device_);
    Sim::Get().Device(device_).accelerationEnabled = 1;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP AccelerationObject::Disable()
{
    SIM_ENTER(L"IAcceleration::Disable", device_);
    Sim::Get().Device(device_).accelerationEnabled = 0;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP AccelerationObject::SetLevel(LONG level)
{
    SIM_ENTER(L"IAcceleration::SetLevel", device_);
    if (level < 1 || level > 10)
        return E_INVALIDARG;
    Sim::Get().Device(device_).accelerationLevel = level;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP AccelerationObject::GetLevel(LONG* level)
{
    if (!level)
        return E_POINTER;
    SIM_ENTER(L"IAcceleration::GetLevel", device_);
    *level = Sim::Get().Device(device_).accelerationLevel;
    return S_OK;
}
