// The middleware's root object: lists the devices that are plugged in.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

class DeviceManagerObject : public SimObject<IDeviceManager>
{
public:
    STDMETHODIMP GetDevice(LONG index, IDevice** device) override;
    STDMETHODIMP OpenDevice(LPCWSTR name, IDevice** device) override;
};
