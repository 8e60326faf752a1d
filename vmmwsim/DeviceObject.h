// One device. There is one object per device at a time, so every caller that opens the same
// device gets the same object.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"
#include <string>

class CDeviceObject : public CSimObject<IDevice, IDeviceIds, ILongFirmwareVersion, IKeyboard, IMouse>
{
public:
    // The device's object, with a reference for the caller.
    static IDevice* Get(size_t device);
    // Whether vmmwctl absent can take a device feature of that name away.
    static bool IsFeatureName(const std::wstring& name);

    STDMETHODIMP GetDeviceInfo(DEVICE_INFO* info) override;
    // IDevice, IKeyboard and IMouse share this one.
    STDMETHODIMP GetFeature(REFIID riid, void** feature) override;
    STDMETHODIMP GetIds(ULONG* vendorId, ULONG* productId) override;
    STDMETHODIMP GetLongFirmwareVersion(BYTE* part1, BYTE* part2, BYTE* part3, BYTE* part4) override;
    STDMETHODIMP GetKeyboardLayout(ULONG* layout) override;

protected:
    bool Offers(REFIID riid) override;
    bool Shared() const override { return true; }

private:
    explicit CDeviceObject(size_t device);
    ~CDeviceObject() override;

    size_t m_device;
};
