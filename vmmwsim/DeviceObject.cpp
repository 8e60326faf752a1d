#include "DeviceObject.h"
#include <map>
#include "AccelerationObject.h"
#include "ApmManagerObject.h"
#include "ApplicationManagerObject.h"
#include "DeviceModeObject.h"
#include "LedCollectionObject.h"
#include "MacroManagerObject.h"
#include "OtfObject.h"
#include "PollingRateObject.h"
#include "ProfileManagerObject.h"
#include "RedirectorObject.h"
#include "Sim.h"

namespace {
std::map<size_t, DeviceObject*>& Live()
{
    static std::map<size_t, DeviceObject*> live;
    return live;
}

// Which device features each kind of device has.
bool HasFeature(SimDeviceKind kind, REFIID riid)
{
    bool common = IsEqualIID(riid, IID_IProfileManager) || IsEqualIID(riid, IID_IMacroManager)
        || IsEqualIID(riid, IID_IApplicationManager) || IsEqualIID(riid, IID_IAPMManager);
    if (kind == SimDeviceKind::Keyboard)
        return common || IsEqualIID(riid, IID_IOTFMacroRecording) || IsEqualIID(riid, IID_IDeviceMode)
            || IsEqualIID(riid, IID_IKeyboardRedirector);
    return common || IsEqualIID(riid, IID_IAcceleration) || IsEqualIID(riid, IID_IPollingRate)
        || IsEqualIID(riid, IID_ILEDCalibration);
}

const wchar_t* FeatureName(REFIID riid)
{
    static const std::pair<const IID*, const wchar_t*> kNames[] = {{&IID_IProfileManager, L"IProfileManager"},
                                                                   {&IID_IMacroManager, L"IMacroManager"},
                                                                   {&IID_IApplicationManager, L"IApplicationManager"},
                                                                   {&IID_IAPMManager, L"IAPMManager"},
                                                                   {&IID_IOTFMacroRecording, L"IOTFMacroRecording"},
                                                                   {&IID_IDeviceMode, L"IDeviceMode"},
                                                                   {&IID_IKeyboardRedirector, L"IKeyboardRedirector"},
                                                                   {&IID_IAcceleration, L"IAcceleration"},
                                                                   {&IID_IPollingRate, L"IPollingRate"},
                                                                   {&IID_ILEDCalibration, L"ILEDCalibration"},
                                                                   {&IID_IDeviceIds, L"IDeviceIds"},
                                                                   {&IID_ILongFirmwareVersion, L"ILongFirmwareVersion"},
                                                                   {&IID_IKeyboard, L"IKeyboard"},
                                                                   {&IID_IMouse, L"IMouse"}};
    for (const auto& name : kNames)
        if (IsEqualIID(*name.first, riid))
            return name.second;
    return L"";
}

IUnknown* NewFeature(size_t device, REFIID riid)
{
    if (IsEqualIID(riid, IID_IProfileManager))
        return static_cast<IProfileManager*>(new ProfileManagerObject(device));
    if (IsEqualIID(riid, IID_IMacroManager))
        return static_cast<IMacroManager*>(new MacroManagerObject(device));
    if (IsEqualIID(riid, IID_IApplicationManager))
        return static_cast<IApplicationManager*>(new ApplicationManagerObject(device));
    if (IsEqualIID(riid, IID_IAPMManager))
        return static_cast<IAPMManager*>(new ApmManagerObject(device));
    if (IsEqualIID(riid, IID_IOTFMacroRecording))
        return static_cast<IOTFMacroRecording*>(new OtfObject(device));
    if (IsEqualIID(riid, IID_IDeviceMode))
        return static_cast<IDeviceMode*>(new DeviceModeObject(device));
    if (IsEqualIID(riid, IID_IKeyboardRedirector))
        return static_cast<IKeyboardRedirector*>(new RedirectorObject(device));
    if (IsEqualIID(riid, IID_IAcceleration))
        return static_cast<IAcceleration*>(new AccelerationObject(device));
    if (IsEqualIID(riid, IID_IPollingRate))
        return static_cast<IPollingRate*>(new PollingRateObject(device));
    if (IsEqualIID(riid, IID_ILEDCalibration))
        return static_cast<ILEDCollection*>(new LedCollectionObject(device, GUID_NULL, true));
    return nullptr;
}
} // namespace

IDevice* DeviceObject::Get(size_t device)
{
    auto it = Live().find(device);
    if (it != Live().end()) {
        it->second->AddRef();
        return it->second;
    }
    return new DeviceObject(device);
}

DeviceObject::DeviceObject(size_t device) : device_(device)
{
    Live()[device] = this;
}

DeviceObject::~DeviceObject()
{
    Live().erase(device_);
}

bool DeviceObject::Offers(REFIID riid)
{
    if (Sim::Get().Faults().IsAbsent(FeatureName(riid)))
        return false;
    SimDeviceKind kind = Sim::Get().Device(device_).kind;
    if (IsEqualIID(riid, IID_IKeyboard))
        return kind == SimDeviceKind::Keyboard;
    if (IsEqualIID(riid, IID_IMouse))
        return kind == SimDeviceKind::Mouse;
    return true;
}

STDMETHODIMP DeviceObject::GetDeviceInfo(DEVICE_INFO* info)
{
    if (!info)
        return E_POINTER;
    SIM_ENTER(L"IDevice::GetDeviceInfo", device_);
    const SimDevice& d = Sim::Get().Device(device_);
    LPWSTR name = nullptr;
    HRESULT hr = Sim::CopyString(d.name, &name);
    if (FAILED(hr))
        return hr;
    info->reserved = 0;
    info->productId = d.productId;
    info->driverMajor = d.driverMajor;
    info->driverMinor = d.driverMinor;
    info->firmwareMajor = d.firmwareMajor;
    info->firmwareMinor = d.firmwareMinor;
    info->name = name;
    return S_OK;
}

STDMETHODIMP DeviceObject::GetFeature(REFIID riid, void** feature)
{
    if (!feature)
        return E_POINTER;
    *feature = nullptr;
    SIM_ENTER(L"IDevice::GetFeature", device_);
    if (!HasFeature(Sim::Get().Device(device_).kind, riid) || Sim::Get().Faults().IsAbsent(FeatureName(riid)))
        return E_NOINTERFACE;
    ComRef<IUnknown> object = ComRef<IUnknown>::Adopt(NewFeature(device_, riid));
    return object->QueryInterface(riid, feature);
}

STDMETHODIMP DeviceObject::GetIds(ULONG* vendorId, ULONG* productId)
{
    if (!vendorId || !productId)
        return E_POINTER;
    SIM_ENTER(L"IDeviceIds::GetIds", device_);
    *vendorId = Sim::Get().Device(device_).vendorId;
    *productId = Sim::Get().Device(device_).productId;
    return S_OK;
}

STDMETHODIMP DeviceObject::GetLongFirmwareVersion(BYTE* part1, BYTE* part2, BYTE* part3, BYTE* part4)
{
    if (!part1 || !part2 || !part3 || !part4)
        return E_POINTER;
    SIM_ENTER(L"ILongFirmwareVersion::GetLongFirmwareVersion", device_);
    const BYTE* parts = Sim::Get().Device(device_).longFirmware;
    *part1 = parts[0];
    *part2 = parts[1];
    *part3 = parts[2];
    *part4 = parts[3];
    return S_OK;
}

STDMETHODIMP DeviceObject::GetKeyboardLayout(ULONG* layout)
{
    if (!layout)
        return E_POINTER;
    SIM_ENTER(L"IKeyboard::GetKeyboardLayout", device_);
    *layout = Sim::Get().Device(device_).layout;
    return S_OK;
}
