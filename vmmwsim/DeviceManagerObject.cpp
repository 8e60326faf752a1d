#include "DeviceManagerObject.h"
#include "DeviceObject.h"
#include "Sim.h"

STDMETHODIMP DeviceManagerObject::GetDevice(LONG index, IDevice** device)
{
    if (!device)
        return E_POINTER;
    *device = nullptr;
    SIM_ENTER(L"IDeviceManager::GetDevice");
    std::vector<SimDevice>& devices = Sim::Get().State().devices;
    LONG present = 0;
    for (size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].present && present++ == index) {
            *device = DeviceObject::Get(i);
            return S_OK;
        }
    }
    return Sim::kNotFound;
}

STDMETHODIMP DeviceManagerObject::OpenDevice(LPCWSTR name, IDevice** device)
{
    if (!device)
        return E_POINTER;
    *device = nullptr;
    SIM_ENTER(L"IDeviceManager::OpenDevice");
    if (!name)
        return E_POINTER;
    std::vector<SimDevice>& devices = Sim::Get().State().devices;
    for (size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].present && devices[i].name == name) {
            *device = DeviceObject::Get(i);
            return S_OK;
        }
    }
    return Sim::kNotFound;
}
