#pragma once

#include <windows.h>

// Feature codes a device may support; every read and write block runs only for a supported one.
enum DeviceFeature {
    FEATURE_PROFILES = 1,
    FEATURE_KEYS = 3,
    FEATURE_MACROS = 4,
    FEATURE_LIGHTS = 5,
    FEATURE_VERSIONS = 6,
    FEATURE_PROPERTIES = 7,
    FEATURE_PROGRAMS = 8,
    FEATURE_LIGHTLEVELS = 9,
};

constexpr DWORD FeatureBit(DeviceFeature feature)
{
    return 1u << feature;
}

// What the device layer knows of one kind of device: its product id and its features.
struct DEVICE_DESCRIPTOR
{
    ULONG productId;
    DWORD features;

    bool Supports(DeviceFeature feature) const { return (features & FeatureBit(feature)) != 0; }
};

// The keyboard: no lights or lighting levels of its own.
constexpr DEVICE_DESCRIPTOR KEYBOARD_DESCRIPTOR
    = {0x10E,
       FeatureBit(FEATURE_PROFILES) | FeatureBit(FEATURE_KEYS) | FeatureBit(FEATURE_MACROS)
           | FeatureBit(FEATURE_VERSIONS) | FeatureBit(FEATURE_PROPERTIES) | FeatureBit(FEATURE_PROGRAMS)};
