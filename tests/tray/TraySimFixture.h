#pragma once

#include "middleware/ComRef.h"

#include "VmMwApi.h"
#include "VmMwSimControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A test against the simulated middleware: a fresh seeded state in a state file of the test's
// own, no faults, the keyboard present, and a direct view of the middleware to check what the
// tray did.
class TraySimTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    IVmMwSimControl* Control() const { return m_control.Get(); }
    IDevice* Keyboard() const { return m_device.Get(); }
    CComRef<IProfileManager> Profiles() const;
    void Fail(const wchar_t* method, LONG nth = 0);

    std::vector<std::wstring> ProfileNames() const;
    std::vector<std::wstring> MacroNames() const;
    std::wstring ActiveProfileName() const;
    GUID ActiveProfileId() const;
    CComRef<IProfile> FindProfile(const wchar_t* name) const;
    CComRef<IMacro> FindMacro(const wchar_t* name) const;
    std::vector<MACRO_EVENT> MacroEvents(const wchar_t* name) const;
    GUID MacroId(const wchar_t* name) const;
    ASSIGNMENT_RECORD KeyRecord(const wchar_t* profile, ULONG key) const;
    LONG DeviceMode() const;
    // The macro-record light of a profile: on, and its effect mode.
    bool RecordLed(const wchar_t* profile, LONG* on, LONG* effect) const;
    void RenameProfile(const wchar_t* from, const wchar_t* to) const;
    void AddMacro(const wchar_t* name) const;
    LONG SinkCount(REFIID events) const;
    // Ends the middleware and starts it again, as the system would after a crash, with the test's
    // state; the test's view of it is made anew.
    void RestartMiddleware();

private:
    bool m_comStarted = false;
    std::wstring m_statePath;
    CComRef<IVmMwSimControl> m_control;
    CComRef<IDeviceManager> m_manager;
    CComRef<IDevice> m_device;
};
