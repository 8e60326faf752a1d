/*
 * Reads and writes a device's mode in the shared state; a value outside 1 to 3 is refused before
 * anything changes.
 */
#include "vmmwsim/DeviceModeObject.h"
#include "vmmwsim/Sim.h"

STDMETHODIMP CDeviceModeObject::GetMode(LONG* mode)
{
    if (!mode)
        return E_POINTER;
    SIM_ENTER(L"IDeviceMode::GetMode", m_device);
    *mode = CSim::Get().Device(m_device).mode;
    return S_OK;
}

STDMETHODIMP CDeviceModeObject::SetMode(LONG mode)
{
    SIM_ENTER(L"IDeviceMode::SetMode", m_device);
    if (mode < 1 || mode > 3)
        return E_INVALIDARG;
    CSim::Get().Device(m_device).mode = mode;
    CSim::Get().Changed();
    return S_OK;
}
