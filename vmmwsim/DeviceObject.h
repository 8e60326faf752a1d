// One device. There is one object per device at a time, so every caller that opens the same
// device gets the same object.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CDeviceObject : public CSimObject<IDevice, IDeviceIds, ILongFirmwareVersion, IKeyboard, IMouse>
{
public:
    // The device's object, with a reference for the caller.
    static IDevice* Get(size_t device);
    // Later callers get new objects; clients that hold an object keep it, and it goes on serving
    // its device. COM keeps an interface that any client once asked of an object for as long as the
    // object lives, without asking the object again, and a client that ended without releasing
    // keeps its object alive for good: a fresh object answers for the state as it is now.
    static void ForgetAll();

    STDMETHODIMP GetDeviceInfo(DEVICE_INFO* info) override;
    // IDevice, IKeyboard and IMouse share this one.
    STDMETHODIMP GetFeature(REFIID riid, void** feature) override;
    STDMETHODIMP GetIds(ULONG* vendorId, ULONG* productId) override;
    STDMETHODIMP GetLongFirmwareVersion(BYTE* part1, BYTE* part2, BYTE* part3, BYTE* part4) override;
    STDMETHODIMP GetKeyboardLayout(ULONG* layout) override;

protected:
    bool Offers(REFIID riid) override;

private:
    explicit CDeviceObject(size_t device);
    ~CDeviceObject() override;

    size_t m_device;
};
