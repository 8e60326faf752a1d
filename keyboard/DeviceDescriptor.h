#pragma once

#include <windows.h>

// Feature codes a device may support; every read and write block runs only for a supported one.
enum DeviceFeature {
    kFeatureProfiles = 1,
    kFeatureKeys = 3,
    kFeatureMacros = 4,
    kFeatureLights = 5,
    kFeatureVersions = 6,
    kFeatureProperties = 7,
    kFeaturePrograms = 8,
    kFeatureLightLevels = 9,
};

constexpr DWORD FeatureBit(DeviceFeature feature)
{
    return 1u << feature;
}

// What the device layer knows of one kind of device: its product id and its features.
struct DeviceDescriptor
{
    ULONG productId;
    DWORD features;

    bool Supports(DeviceFeature feature) const { return (features & FeatureBit(feature)) != 0; }
};

// The keyboard: no lights or lighting levels of its own.
constexpr DeviceDescriptor kKeyboardDescriptor
    = {0x10E,
       FeatureBit(kFeatureProfiles) | FeatureBit(kFeatureKeys) | FeatureBit(kFeatureMacros)
           | FeatureBit(kFeatureVersions) | FeatureBit(kFeatureProperties) | FeatureBit(kFeaturePrograms)};
