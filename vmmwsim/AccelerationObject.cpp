/*
 * Offers a device's acceleration switch and level through a COM interface. The object holds only
 * the device's index and reads or writes the simulator's shared record on each call, and a
 * successful setter ends by reporting the change.
 */
#include "vmmwsim/AccelerationObject.h"
#include "vmmwsim/Sim.h"

STDMETHODIMP CAccelerationObject::IsEnabled(LONG* enabled)
{
    if (!enabled)
        return E_POINTER;
    SIM_ENTER(L"IAcceleration::IsEnabled", m_device);
    *enabled = CSim::Get().Device(m_device).accelerationEnabled;
    return S_OK;
}

STDMETHODIMP CAccelerationObject::Enable()
{
    SIM_ENTER(L"IAcceleration::Enable", m_device);
    CSim::Get().Device(m_device).accelerationEnabled = 1;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CAccelerationObject::Disable()
{
    SIM_ENTER(L"IAcceleration::Disable", m_device);
    CSim::Get().Device(m_device).accelerationEnabled = 0;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CAccelerationObject::SetLevel(LONG level)
{
    SIM_ENTER(L"IAcceleration::SetLevel", m_device);
    // 1 and 10 are accepted; 0 and 11 are refused, leaving the level as it was.
    if (level < 1 || level > 10)
        return E_INVALIDARG;
    // Stored apart from the switch, so a level can be set while acceleration is off.
    CSim::Get().Device(m_device).accelerationLevel = level;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CAccelerationObject::GetLevel(LONG* level)
{
    if (!level)
        return E_POINTER;
    SIM_ENTER(L"IAcceleration::GetLevel", m_device);
    *level = CSim::Get().Device(m_device).accelerationLevel;
    return S_OK;
}
