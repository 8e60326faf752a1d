// The middleware's root object: lists the devices that are plugged in.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CDeviceManagerObject : public CSimObject<IDeviceManager>
{
public:
    STDMETHODIMP GetDevice(LONG index, IDevice** device) override;
    STDMETHODIMP OpenDevice(LPCWSTR name, IDevice** device) override;
};
