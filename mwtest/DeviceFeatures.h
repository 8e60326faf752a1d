#pragma once

#include "VmMwApi.h"
#include "middleware/ComRef.h"

// Which kind interfaces of a device may carry a feature.
enum class DeviceKind { MouseOnly, AnyKind };

// A feature of the device's kind interface: IMouse, or (AnyKind) the first of IMouse, IKeyboard
// and IOtherDevice that the device answers to.
HRESULT GetKindFeature(IDevice* device, DeviceKind kind, REFIID riid, void** feature);

// A feature of the active profile, reached through the kind interface's profile manager.
HRESULT GetActiveProfileFeature(IDevice* device, DeviceKind kind, REFIID riid, void** feature);
