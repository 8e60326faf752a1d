/*
 * Represents one simulated device: it reports the device's data and hands out its feature objects.
 * Get keeps to one live object per device index by means of the Live map, which the constructor
 * and destructor maintain. GetFeature checks the device's kind and the fault list, has NewFeature
 * build the object and then queries it for the wanted interface. Interfaces of the device object
 * itself pass through Offers instead, and the methods for ids, long firmware version and layout
 * check for absence again when called.
 */
#include "vmmwsim/DeviceObject.h"
#include <map>
#include "vmmwsim/AccelerationObject.h"
#include "vmmwsim/ApmManagerObject.h"
#include "vmmwsim/ApplicationManagerObject.h"
#include "vmmwsim/DeviceModeObject.h"
#include "vmmwsim/LedCollectionObject.h"
#include "vmmwsim/MacroManagerObject.h"
#include "vmmwsim/OtfObject.h"
#include "vmmwsim/PollingRateObject.h"
#include "vmmwsim/ProfileManagerObject.h"
#include "vmmwsim/RedirectorObject.h"
#include "vmmwsim/Sim.h"

namespace {
// Holds plain pointers without a reference, so the map does not keep a device object alive. An
// entry lasts from the object's constructor to its destructor.
std::map<size_t, CDeviceObject*>& Live()
{
    static std::map<size_t, CDeviceObject*> live;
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
    // Whatever is not a keyboard gets the mouse's features, so a further kind of device would need
    // its own branch above.
    return common || IsEqualIID(riid, IID_IAcceleration) || IsEqualIID(riid, IID_IPollingRate)
        || IsEqualIID(riid, IID_ILEDCalibration);
}

// Links each IID to the name the fault list knows it by. The last four belong to the device object
// itself and are not served by GetFeature. An interface missing here cannot be made absent by name
// in this file; IAPMAlerts is checked by CApmManagerObject under its own constant.
const std::pair<const IID*, const wchar_t*> kFeatureNames[] = {{&IID_IProfileManager, L"IProfileManager"},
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

// An IID outside the table still yields a string and not null, so callers can pass the result
// straight to IsAbsent.
const wchar_t* FeatureName(REFIID riid)
{
    for (const auto& name : kFeatureNames)
        if (IsEqualIID(*name.first, riid))
            return name.second;
    return L"";
}

// COM answers a client's QueryInterface from what it has already handed out for the object, without
// asking the object again, so the methods of a feature made absent since refuse as well.
bool MadeAbsent(REFIID riid)
{
    return CSim::Get().Faults().IsAbsent(FeatureName(riid));
}

// Builds a new feature object whose first reference goes to the caller. The casts name one
// interface because a class with several has more than one IUnknown base, and a direct conversion
// would be ambiguous.
IUnknown* NewFeature(size_t device, REFIID riid)
{
    if (IsEqualIID(riid, IID_IProfileManager))
        return static_cast<IProfileManager*>(new CProfileManagerObject(device));
    if (IsEqualIID(riid, IID_IMacroManager))
        return static_cast<IMacroManager*>(new CMacroManagerObject(device));
    if (IsEqualIID(riid, IID_IApplicationManager))
        return static_cast<IApplicationManager*>(new CApplicationManagerObject(device));
    if (IsEqualIID(riid, IID_IAPMManager))
        return static_cast<IAPMManager*>(new CApmManagerObject(device));
    if (IsEqualIID(riid, IID_IOTFMacroRecording))
        return static_cast<IOTFMacroRecording*>(new COtfObject(device));
    if (IsEqualIID(riid, IID_IDeviceMode))
        return static_cast<IDeviceMode*>(new CDeviceModeObject(device));
    if (IsEqualIID(riid, IID_IKeyboardRedirector))
        return static_cast<IKeyboardRedirector*>(new CRedirectorObject(device));
    if (IsEqualIID(riid, IID_IAcceleration))
        return static_cast<IAcceleration*>(new CAccelerationObject(device));
    if (IsEqualIID(riid, IID_IPollingRate))
        return static_cast<IPollingRate*>(new CPollingRateObject(device));
    // The pointer returned is for ILEDCollection although ILEDCalibration was asked for; the
    // QueryInterface in GetFeature gets the right one.
    if (IsEqualIID(riid, IID_ILEDCalibration))
        return static_cast<ILEDCollection*>(new CLedCollectionObject(device, GUID_NULL, true));
    // GetFeature uses the result without a null check, so an IID that HasFeature accepts must have
    // a branch above.
    return nullptr;
}
} // namespace

// Compares exactly and knows the names for both kinds of device, whichever are plugged in.
bool CDeviceObject::IsFeatureName(const std::wstring& name)
{
    for (const auto& feature : kFeatureNames)
        if (name == feature.second)
            return true;
    return false;
}

// Either way the caller owns one reference: a live object gets an extra one, while a new object is
// counted on to start with one. Two requests for the same device give the same pointer as long as
// the first is still held.
IDevice* CDeviceObject::Get(size_t device)
{
    auto it = Live().find(device);
    if (it != Live().end()) {
        it->second->AddRef();
        return it->second;
    }
    return new CDeviceObject(device);
}

CDeviceObject::CDeviceObject(size_t device) : m_device(device)
{
    // Would overwrite the entry of another live object for this device, so creation has to go
    // through Get.
    Live()[device] = this;
}

CDeviceObject::~CDeviceObject()
{
    // Without this, Get would find a destroyed object and call AddRef on it.
    Live().erase(m_device);
}

// Absence comes first, then the kind: a mouse refuses IKeyboard and a keyboard refuses IMouse.
// True for another IID just means that nothing here withholds it, not that the class implements
// it.
bool CDeviceObject::Offers(REFIID riid)
{
    if (CSim::Get().Faults().IsAbsent(FeatureName(riid)))
        return false;
    SimDeviceKind kind = CSim::Get().Device(m_device).kind;
    if (IsEqualIID(riid, IID_IKeyboard))
        return kind == SimDeviceKind::Keyboard;
    if (IsEqualIID(riid, IID_IMouse))
        return kind == SimDeviceKind::Mouse;
    return true;
}

STDMETHODIMP CDeviceObject::GetDeviceInfo(DEVICE_INFO* info)
{
    if (!info)
        return E_POINTER;
    SIM_ENTER(L"IDevice::GetDeviceInfo", m_device);
    const SimDevice& d = CSim::Get().Device(m_device);
    // Copied before anything is written, so a failed copy leaves the caller's structure untouched.
    LPWSTR name = nullptr;
    HRESULT hr = CSim::CopyString(d.name, &name);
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

STDMETHODIMP CDeviceObject::GetFeature(REFIID riid, void** feature)
{
    if (!feature)
        return E_POINTER;
    *feature = nullptr;
    SIM_ENTER(L"IDevice::GetFeature", m_device);
    // A feature the kind lacks and one made absent give the same answer: IDeviceMode on a mouse is
    // E_NOINTERFACE with or without a fault.
    if (!HasFeature(CSim::Get().Device(m_device).kind, riid) || CSim::Get().Faults().IsAbsent(FeatureName(riid)))
        return E_NOINTERFACE;
    // The local reference is the one from creation, and QueryInterface adds the caller's. When the
    // local one goes, the object lives on by the caller's reference, or is destroyed if the query
    // failed.
    CComRef<IUnknown> object = CComRef<IUnknown>::Adopt(NewFeature(m_device, riid));
    return object->QueryInterface(riid, feature);
}

STDMETHODIMP CDeviceObject::GetIds(ULONG* vendorId, ULONG* productId)
{
    if (!vendorId || !productId)
        return E_POINTER;
    SIM_ENTER(L"IDeviceIds::GetIds", m_device);
    // Checked before the outputs are written, so on refusal they keep their old values.
    if (MadeAbsent(IID_IDeviceIds))
        return E_NOINTERFACE;
    *vendorId = CSim::Get().Device(m_device).vendorId;
    *productId = CSim::Get().Device(m_device).productId;
    return S_OK;
}

STDMETHODIMP CDeviceObject::GetLongFirmwareVersion(BYTE* part1, BYTE* part2, BYTE* part3, BYTE* part4)
{
    if (!part1 || !part2 || !part3 || !part4)
        return E_POINTER;
    SIM_ENTER(L"ILongFirmwareVersion::GetLongFirmwareVersion", m_device);
    if (MadeAbsent(IID_ILongFirmwareVersion))
        return E_NOINTERFACE;
    const BYTE* parts = CSim::Get().Device(m_device).longFirmware;
    *part1 = parts[0];
    *part2 = parts[1];
    *part3 = parts[2];
    *part4 = parts[3];
    return S_OK;
}

STDMETHODIMP CDeviceObject::GetKeyboardLayout(ULONG* layout)
{
    if (!layout)
        return E_POINTER;
    SIM_ENTER(L"IKeyboard::GetKeyboardLayout", m_device);
    // The kind is not tested here; Offers already keeps IKeyboard from being handed out for a
    // mouse.
    if (MadeAbsent(IID_IKeyboard))
        return E_NOINTERFACE;
    *layout = CSim::Get().Device(m_device).layout;
    return S_OK;
}
