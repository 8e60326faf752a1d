#pragma once

#include "tests/gui/SimulatedMiddlewareTest.h"

#include <string>
#include <vector>

// A test of the tray against the simulated middleware: the shared fixture, and the keyboard as the
// test sees it.
class TraySimTest : public SimulatedMiddlewareTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    IDevice* Keyboard() const { return m_device.Get(); }
    CComRef<IProfileManager> Profiles() const { return FeatureOf<IProfileManager>(Keyboard()); }

    std::vector<std::wstring> ProfileNames() const { return ProfileNamesOf(Keyboard()); }
    std::vector<std::wstring> MacroNames() const { return MacroNamesOf(Keyboard()); }
    std::wstring ActiveProfileName() const { return NameOf(ActiveProfileOf(Keyboard()).Get()); }
    GUID ActiveProfileId() const;
    CComRef<IProfile> FindProfile(const wchar_t* name) const { return ProfileNamed(Keyboard(), name); }
    CComRef<IMacro> FindMacro(const wchar_t* name) const { return MacroNamed(Keyboard(), name); }
    std::vector<MACRO_EVENT> MacroEvents(const wchar_t* name) const { return EventsOf(FindMacro(name).Get()); }
    GUID MacroId(const wchar_t* name) const;
    ASSIGNMENT_RECORD KeyRecord(const wchar_t* profile, ULONG key) const
    {
        return KeyRecordOf(FindProfile(profile).Get(), key);
    }
    LONG DeviceMode() const { return DeviceModeOf(Keyboard()); }
    // The macro-record light of a profile: on, and its effect mode.
    bool RecordLed(const wchar_t* profile, LONG* on, LONG* effect) const;
    void RenameProfile(const wchar_t* from, const wchar_t* to) const;
    void AddMacro(const wchar_t* name) const;
    LONG SinkCount(REFIID events) const;
    // Ends the middleware and starts it again, as the system would after a crash, with the test's
    // state; the test's view of it is made anew.
    void RestartMiddleware();

private:
    CComRef<IDevice> m_device;
};
