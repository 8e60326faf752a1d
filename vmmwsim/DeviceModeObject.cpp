#include "DeviceModeObject.h"
#include "Sim.h"

STDMETHODIMP DeviceModeObject::GetMode(LONG* mode)
{
    if (!mode)
        return E_POINTER;
    SIM_ENTER(L"IDeviceMode::GetMode", device_);
    *mode = Sim::Get().Device(device_).mode;
    return S_OK;
}

STDMETHODIMP DeviceModeObject::SetMode(LONG mode)
{
    SIM_ENTER(L"IDeviceMode::SetMode", device_);
    if (mode < 1 || mode > 3)
        return E_INVALIDARG;
    Sim::Get().Device(device_).mode = mode;
    Sim::Get().Changed();
    return S_OK;
}
