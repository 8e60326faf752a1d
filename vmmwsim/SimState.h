// Everything the simulated middleware knows: its devices and their settings. Plain data,
// owned by the server's one thread; CSimStateXml reads and writes it.
#pragma once
#include <windows.h>
#include <map>
#include <string>
#include <vector>
#include "VmMwApi.h"

struct SimLed
{
    LONG id = 0;
    bool hasColor = false;
    bool hasBrightness = false;
    bool hasEffect = false;
    LONG on = 0;
    COLORREF color = 0;
    LONG brightness = 100;
    LONG mode = 0;
    LONG duration = 0;
    LONG delay = 0;
};

struct SimDpi
{
    LONG minimum = 0;
    LONG maximum = 0;
    LONG step = 0;
    DPI_XY current = {};
    std::vector<DPI_XY> stages;
    ULONG active = 0; // counted from 1; 0 while there are no stages
    LONG maxStages = 0;
};

struct SimProfile
{
    GUID id = {};
    std::wstring name;
    std::wstring appPath;                       // the bound program's full path
    USHORT flags = 0;                           // bit 0 automatic switch, bit 1 DPI display, bit 2 profile display
    std::map<ULONG, ASSIGNMENT_RECORD> keys;    // by key code; keys not here have their default
    std::map<ULONG, ASSIGNMENT_RECORD> buttons; // by button number
    std::vector<SimLed> leds;
    SimDpi dpi;
    SimDpi scaler;
};

struct SimMacro
{
    GUID id = {};
    std::wstring name;
    std::vector<MACRO_EVENT> events;
};

struct SimApplication
{
    GUID id = {};
    std::wstring path;
};

struct SimApmLevel
{
    ULONG uid = 0; // the level's identity inside the simulator
    LONG threshold = 0;
    COLORREF color = 0;
};

struct SimApmAlert
{
    BYTE enabled = 0;
    LONG repeat = 0;
    COLORREF color = 0;
};

enum class SimDeviceKind { Keyboard, Mouse };

struct SimDevice
{
    SimDeviceKind kind = SimDeviceKind::Keyboard;
    std::wstring name;
    ULONG vendorId = 0;
    ULONG productId = 0;
    bool present = true;
    ULONG driverMajor = 0, driverMinor = 0, firmwareMajor = 0, firmwareMinor = 0;
    BYTE longFirmware[4] = {};
    LONG mode = 1;
    // The keyboard layout code it reports (1 US, 3 German); the state file holds one byte.
    ULONG layout = 1;
    static constexpr ULONG kMaxLayout = 0xFF;
    bool redirecting = false;
    std::vector<SimProfile> profiles;
    GUID activeProfile = {};
    std::vector<SimMacro> macros;
    std::vector<SimApplication> applications;
    LONG accelerationEnabled = 0;
    LONG accelerationLevel = 5;
    LONG pollingCode = 1;
    std::vector<SimApmLevel> apmLevels; // ascending threshold
    SimApmAlert apmAlerts[16];
    std::vector<SimLed> calibration; // lights 1 to 4

    SimProfile* FindProfile(const GUID& id);
    int ProfileIndex(const GUID& id) const;
    SimMacro* FindMacro(const GUID& id);
    SimApplication* FindApplication(const GUID& id);
    SimLed* FindCalibration(LONG id);
};

class CSimState
{
public:
    static const size_t kKeyboard = 0;
    static const size_t kMouse = 1;
    static const ULONG kButtonCount = 11;
    static const LONG kAlertCount = 16;

    std::vector<SimDevice> devices;
    ULONG nextApmUid = 1;

    // The state of a new installation; seed makes its identities repeatable.
    static CSimState Defaults(LONG seed);
    // A profile's factory settings (assignments, lights, DPI) for a device of that kind.
    static void ResetProfile(SimDeviceKind kind, SimProfile& profile);
    static ASSIGNMENT_RECORD DefaultKeyRecord(ULONG keyCode);
    static ASSIGNMENT_RECORD DefaultButtonRecord(ULONG button);
    static GUID NewGuid();
};
