/*
 * Gives tests short access to the simulated keyboard and mouse, mostly by passing a device or its
 * active profile to helpers of the base fixture. Nothing is cached: each call starts again from
 * the device, so a test sees what the page has just changed. Key records come from the keyboard's
 * active profile and button records from the mouse's.
 */
#pragma once

#include "tests/gui/SimulatedMiddlewareTest.h"

#include <string>
#include <vector>

// A test of the test program against the simulated middleware: the shared fixture, and the
// keyboard's and the mouse's objects by index, as the program's pages show them.
class MwSimTest : public SimulatedMiddlewareTest
{
protected:
    // Selects the device whose sheet a test opens, so it must match the simulated device's name
    // exactly.
    static constexpr const wchar_t* kKeyboardName = L"Velmo Ferroglint Keyboard";
    static constexpr const wchar_t* kMouseName = L"Velmo Gaming Mouse";

    CComRef<IProfileManager> Profiles(LONG device) const { return FeatureOf<IProfileManager>(Device(device).Get()); }
    CComRef<IProfile> ActiveProfile(LONG device) const { return ActiveProfileOf(Device(device).Get()); }
    CComRef<IProfile> Profile(LONG device, LONG index) const;
    std::vector<std::wstring> ProfileNames(LONG device) const { return ProfileNamesOf(Device(device).Get()); }
    std::wstring ActiveProfileName(LONG device) const { return NameOf(ActiveProfile(device).Get()); }
    std::vector<std::wstring> MacroNames(LONG device) const { return MacroNamesOf(Device(device).Get()); }
    CComRef<IMacro> Macro(LONG device, LONG index) const;
    // Borrows the pointer. In MacroEvents(Macro(kKeyboard, 0).Get()) the temporary reference lives
    // until the whole expression ends.
    std::vector<MACRO_EVENT> MacroEvents(IMacro* macro) const { return EventsOf(macro); }
    std::vector<std::wstring> AppNames(LONG device) const { return AppNamesOf(Device(device).Get()); }
    ASSIGNMENT_RECORD ButtonRecord(ULONG button) const;
    ASSIGNMENT_RECORD KeyRecord(ULONG key) const { return KeyRecordOf(ActiveProfile(kKeyboard).Get(), key); }
    void SetKeyRecord(const ASSIGNMENT_RECORD& record) const;
    void SetButtonRecord(const ASSIGNMENT_RECORD& record) const;
    LONG KeyboardMode() const { return DeviceModeOf(Device(kKeyboard).Get()); }
    WORD ProfileFlags(LONG device, LONG index) const { return ProfileFlagsOf(Profile(device, index).Get()); }
};
