/*
 * Finds plugged-in devices by position or name and returns the shared object from
 * CDeviceObject::Get. That object is keyed by the index in the full device list, unplugged ones
 * included.
 */
#include "vmmwsim/DeviceManagerObject.h"
#include "vmmwsim/DeviceObject.h"
#include "vmmwsim/Sim.h"

STDMETHODIMP CDeviceManagerObject::GetDevice(LONG index, IDevice** device)
{
    if (!device)
        return E_POINTER;
    *device = nullptr;
    SIM_ENTER(L"IDeviceManager::GetDevice");
    std::vector<SimDevice>& devices = CSim::Get().State().devices;
    LONG present = 0;
    for (size_t i = 0; i < devices.size(); ++i) {
        // The count goes up for present devices alone, as the && stops early: with the first of
        // three unplugged, index 1 gives i = 2.
        if (devices[i].present && present++ == index) {
            *device = CDeviceObject::Get(i);
            return S_OK;
        }
    }
    return CSim::kNotFound;
}

STDMETHODIMP CDeviceManagerObject::OpenDevice(LPCWSTR name, IDevice** device)
{
    if (!device)
        return E_POINTER;
    *device = nullptr;
    SIM_ENTER(L"IDeviceManager::OpenDevice");
    if (!name)
        return E_POINTER;
    std::vector<SimDevice>& devices = CSim::Get().State().devices;
    for (size_t i = 0; i < devices.size(); ++i) {
        // The match is exact and case-sensitive, and the first present device wins.
        if (devices[i].present && devices[i].name == name) {
            *device = CDeviceObject::Get(i);
            return S_OK;
        }
    }
    return CSim::kNotFound;
}
