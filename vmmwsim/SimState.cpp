/*
 * Builds the starting state, a keyboard and a mouse with their profiles, lights, DPI stages and
 * lighting levels, and supplies lookups by identity and the default assignment records. Defaults
 * passes one seeded generator through both device builders, so the identities depend on the order
 * in which the builders draw from it. ResetProfile fills in the factory settings and serves both
 * for a profile just made and for one already in use. The lookups return pointers into the
 * device's vectors, which stop being valid once the vector grows or loses elements.
 */
#include "vmmwsim/SimState.h"
#include <cstring>
#include <random>
#include "middleware/AssignmentRecord.h"
#include "middleware/ProfileProperties.h"
#include "vmmwsim/SimKeyTable.h"

namespace {

// Takes the low byte of 16 successive draws. The output of mt19937 is fixed by the C++ standard
// while that of the library's distributions is not, so using the raw draws keeps the identities
// the same with every standard library.
GUID SeededGuid(std::mt19937& random)
{
    GUID id;
    BYTE* bytes = reinterpret_cast<BYTE*>(&id);
    for (size_t i = 0; i < sizeof(id); ++i)
        bytes[i] = static_cast<BYTE>(random());
    // Marks the result as a random (version 4) GUID: the top four bits of Data3 become 4 and the
    // top two bits of Data4[0] become binary 10, so a drawn 0xFF there turns into 0xBF.
    id.Data3 = static_cast<USHORT>((id.Data3 & 0x0FFF) | 0x4000);
    id.Data4[0] = static_cast<BYTE>((id.Data4[0] & 0x3F) | 0x80);
    return id;
}

SimLed Led(LONG id, bool color, bool brightness, bool effect, COLORREF initial)
{
    SimLed led;
    led.id = id;
    led.hasColor = color;
    led.hasBrightness = brightness;
    led.hasEffect = effect;
    led.color = initial;
    return led;
}

// active counts from 1 and must name one of the stages, because the current resolution is taken
// from stages[active - 1]; with the mouse's four stages and active 2 that is 800 by 800.
SimDpi Dpi(LONG minimum, LONG maximum, LONG step, std::vector<DPI_XY> stages, ULONG active, LONG maxStages)
{
    SimDpi dpi;
    dpi.minimum = minimum;
    dpi.maximum = maximum;
    dpi.step = step;
    dpi.stages = std::move(stages);
    dpi.active = active;
    dpi.current = dpi.stages[active - 1];
    dpi.maxStages = maxStages;
    return dpi;
}

SimProfile Profile(std::mt19937& random, SimDeviceKind kind, const wchar_t* name, USHORT flags)
{
    SimProfile profile;
    profile.id = SeededGuid(random);
    profile.name = name;
    profile.flags = flags;
    CSimState::ResetProfile(kind, profile);
    return profile;
}

SimDevice Keyboard(std::mt19937& random)
{
    SimDevice device;
    device.kind = SimDeviceKind::Keyboard;
    device.name = L"Velmo Ferroglint Keyboard";
    device.vendorId = 0x7F3A;
    device.productId = 0x10E;
    device.driverMajor = 1;
    device.driverMinor = 4;
    device.firmwareMajor = 2;
    device.firmwareMinor = 7;
    const BYTE longFirmware[4] = {2, 7, 3, 18};
    memcpy(device.longFirmware, longFirmware, sizeof(longFirmware));
    // Each profile and the macro below draw 16 numbers, 64 in all for the keyboard. Adding,
    // removing or reordering one changes the later identities for a given seed, the mouse's
    // included.
    device.profiles.push_back(Profile(random, device.kind, L"Default", kProfileFlagProfileOsd));
    device.profiles.push_back(Profile(random, device.kind, L"Gaming", kProfileFlagProfileOsd));
    device.profiles.push_back(Profile(random, device.kind, L"Office", 0));
    device.activeProfile = device.profiles[0].id;
    SimMacro macro;
    macro.id = SeededGuid(random);
    macro.name = L"Hello";
    // Each of the five codes yields three events, 15 in all; 0x23, for instance, gives {2, 0x23},
    // {3, 40} and {2, 0x10023}.
    for (BYTE make : {0x23, 0x12, 0x26, 0x26, 0x18}) {
        macro.events.push_back({2, make});
        macro.events.push_back({3, 40});
        macro.events.push_back({2, make | 0x10000u});
    }
    device.macros.push_back(macro);
    device.apmLevels = {{0, 60, RGB(0, 0, 255)}, {0, 150, RGB(0, 255, 0)}, {0, 300, RGB(255, 0, 0)}};
    return device;
}

SimDevice Mouse(std::mt19937& random)
{
    SimDevice device;
    device.kind = SimDeviceKind::Mouse;
    device.name = L"Velmo Gaming Mouse";
    device.vendorId = 0x7F3A;
    device.productId = 0x120;
    device.driverMajor = 1;
    device.driverMinor = 4;
    device.firmwareMajor = 1;
    device.firmwareMinor = 12;
    const BYTE longFirmware[4] = {1, 12, 0, 4};
    memcpy(device.longFirmware, longFirmware, sizeof(longFirmware));
    device.profiles.push_back(Profile(random, device.kind, L"Mouse Default", kProfileFlagDpiOsd));
    device.profiles.push_back(Profile(random, device.kind, L"Sniper", kProfileFlagDpiOsd));
    device.activeProfile = device.profiles[0].id;
    device.accelerationEnabled = 1;
    device.apmLevels = {{0, 100, RGB(0, 128, 255)}, {0, 250, RGB(255, 128, 0)}};
    device.calibration = {Led(1, true, true, false, RGB(255, 255, 255)), Led(2, true, true, false, RGB(255, 255, 255)),
                          Led(3, true, true, false, RGB(255, 255, 255)), Led(4, true, true, false, RGB(255, 255, 255))};
    return device;
}

} // namespace

SimProfile* SimDevice::FindProfile(const GUID& id)
{
    for (SimProfile& profile : profiles)
        if (IsEqualGUID(profile.id, id))
            return &profile;
    return nullptr;
}

int SimDevice::ProfileIndex(const GUID& id) const
{
    for (size_t i = 0; i < profiles.size(); ++i)
        if (IsEqualGUID(profiles[i].id, id))
            return static_cast<int>(i);
    return -1;
}

SimMacro* SimDevice::FindMacro(const GUID& id)
{
    for (SimMacro& macro : macros)
        if (IsEqualGUID(macro.id, id))
            return &macro;
    return nullptr;
}

SimApplication* SimDevice::FindApplication(const GUID& id)
{
    for (SimApplication& application : applications)
        if (IsEqualGUID(application.id, id))
            return &application;
    return nullptr;
}

SimLed* SimDevice::FindCalibration(LONG id)
{
    for (SimLed& led : calibration)
        if (led.id == id)
            return &led;
    return nullptr;
}

// The keyboard goes in first because kKeyboard is index 0 and kMouse index 1.
CSimState CSimState::Defaults(LONG seed)
{
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    CSimState state;
    state.devices.push_back(Keyboard(random));
    state.devices.push_back(Mouse(random));
    // Numbers the levels across both devices: the keyboard's three get 1 to 3, the mouse's two 4
    // and 5, and nextApmUid is left at 6 for the next new level.
    for (SimDevice& device : state.devices)
        for (SimApmLevel& level : device.apmLevels)
            level.uid = state.nextApmUid++;
    return state;
}

// Leaves the identity, name, program path and flags alone. Empty maps mean default assignments, so
// clearing them is enough to reset keys and buttons.
void CSimState::ResetProfile(SimDeviceKind kind, SimProfile& profile)
{
    profile.keys.clear();
    profile.buttons.clear();
    if (kind == SimDeviceKind::Keyboard) {
        profile.leds = {Led(4, true, true, true, RGB(255, 64, 0)), Led(5, false, false, false, 0),
                        Led(7, true, true, true, RGB(255, 0, 0))};
        profile.leds[0].on = 1;
        profile.dpi = SimDpi();
        profile.scaler = SimDpi();
    } else {
        profile.leds = {Led(1, true, true, false, RGB(0, 0, 255)), Led(2, true, false, false, RGB(0, 0, 255)),
                        Led(3, false, false, true, 0), Led(4, true, true, true, RGB(0, 0, 255))};
        profile.leds[0].on = 1;
        // The index is the place in the list, not the light's id: leds[3] is light 4 here, while
        // on the keyboard leds[0] is light 4.
        profile.leds[3].on = 1;
        profile.dpi = Dpi(100, 8200, 100, {{400, 400}, {800, 800}, {1600, 1600}, {3200, 3200}}, 2, 5);
        profile.scaler = Dpi(1, 10, 1, {{2, 2}, {5, 5}, {8, 8}}, 2, 5);
    }
}

ASSIGNMENT_RECORD CSimState::DefaultKeyRecord(ULONG keyCode)
{
    ASSIGNMENT_RECORD record = {};
    record.key = keyCode;
    record.type = kRecordSingleKey;
    const SimKey* key = CSimKeyTable::Find(keyCode);
    // A key the table does not know still gets a record with its code and the single-key type; the
    // remaining fields stay zero.
    if (!key)
        return record;
    SetRecordField(record, kRecordMakeCode, key->defaultMake);
    SetRecordField(record, kRecordKeyFlags, key->defaultPrefix ? kRecordFlagExtended : 0);
    return record;
}

ASSIGNMENT_RECORD CSimState::DefaultButtonRecord(ULONG button)
{
    // Mouse function codes of buttons 1 to 11: click, menu, universal scrolling, backward,
    // forward, scroll up, scroll down, DPI up, DPI down, profile up, profile down.
    static const ULONG kFunctions[kButtonCount] = {1, 2, 3, 5, 4, 6, 7, 9, 10, 15, 16};
    ASSIGNMENT_RECORD record = {};
    record.key = button;
    if (button < 1 || button > kButtonCount)
        return record;
    record.type = kRecordMouse;
    // Button 1 uses entry 0. Buttons 4 and 5 map to functions 5 and 4, so the table cannot be
    // replaced by counting. A button outside 1 to 11 has already returned with type 0.
    SetRecordField(record, kRecordAction, kFunctions[button - 1]);
    return record;
}

GUID CSimState::NewGuid()
{
    GUID id = {};
    CoCreateGuid(&id);
    return id;
}
