/*
 * Reaches a feature of a device through its kind interface, or through the active profile.
 * GetActiveProfileFeature goes from device to profile manager to active profile to feature, using
 * GetKindFeature for the first step. A failed step on that path ends it with the step's HRESULT,
 * and the interfaces taken on the way are released on return.
 */
#include "mwtest/DeviceFeatures.h"

namespace {

template <class Kind> HRESULT FeatureOf(IDevice* device, REFIID riid, void** feature)
{
    CComRef<Kind> kind;
    HRESULT hr = device->QueryInterface(__uuidof(Kind), kind.PutVoid());
    if (FAILED(hr))
        return hr;
    return kind->GetFeature(riid, feature);
}

} // namespace

HRESULT GetKindFeature(IDevice* device, DeviceKind kind, REFIID riid, void** feature)
{
    if (!device || !feature)
        return E_POINTER;
    *feature = nullptr;
    // The first kind interface the device answers to is the one used.
    CComRef<IUnknown> probe;
    // With MouseOnly the mouse path is taken even after a failed probe, so the caller gets the
    // HRESULT of the failed IMouse query.
    if (SUCCEEDED(device->QueryInterface(__uuidof(IMouse), probe.PutVoid())) || kind == DeviceKind::MouseOnly)
        return FeatureOf<IMouse>(device, riid, feature);
    if (SUCCEEDED(device->QueryInterface(__uuidof(IKeyboard), probe.PutVoid())))
        return FeatureOf<IKeyboard>(device, riid, feature);
    return FeatureOf<IOtherDevice>(device, riid, feature);
}

HRESULT GetActiveProfileFeature(IDevice* device, DeviceKind kind, REFIID riid, void** feature)
{
    if (!device || !feature)
        return E_POINTER;
    *feature = nullptr;
    CComRef<IProfileManager> profiles;
    HRESULT hr = GetKindFeature(device, kind, __uuidof(IProfileManager), profiles.PutVoid());
    if (FAILED(hr))
        return hr;
    CComRef<IProfile> profile;
    hr = profiles->GetActiveProfile(profile.Put());
    if (FAILED(hr))
        return hr;
    return profile->GetFeature(riid, feature);
}
