#pragma once

#include "middleware/ComRef.h"

#include "VmMwApi.h"
#include "VmMwSimControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A test of the test program against the simulated middleware: its own state file, reset to the
// seeded default state, with no faults; and a view of the middleware of its own to check what
// the program did.
class MwSimTest : public ::testing::Test
{
protected:
    static constexpr LONG kKeyboard = 0;
    static constexpr LONG kMouse = 1;
    static constexpr const wchar_t* kKeyboardName = L"Velmo Ferroglint Keyboard";
    static constexpr const wchar_t* kMouseName = L"Velmo Gaming Mouse";

    void SetUp() override;
    void TearDown() override;

    IVmMwSimControl* Control() const { return m_control.Get(); }
    // Makes the method fail with hr on every call.
    void Fail(const wchar_t* method, HRESULT hr = E_FAIL);
    void Absent(const wchar_t* feature);
    int CountCalls(const wchar_t* method) const;

    CComRef<IDevice> Device(LONG index) const;
    CComRef<IProfileManager> Profiles(LONG device) const;
    CComRef<IProfile> ActiveProfile(LONG device) const;
    CComRef<IProfile> Profile(LONG device, LONG index) const;
    std::vector<std::wstring> ProfileNames(LONG device) const;
    std::wstring ActiveProfileName(LONG device) const;
    std::vector<std::wstring> MacroNames(LONG device) const;
    CComRef<IMacro> Macro(LONG device, LONG index) const;
    std::vector<MACRO_EVENT> MacroEvents(IMacro* macro) const;
    std::vector<std::wstring> AppNames(LONG device) const;
    ASSIGNMENT_RECORD ButtonRecord(ULONG button) const;
    ASSIGNMENT_RECORD KeyRecord(ULONG key) const;
    void SetKeyRecord(const ASSIGNMENT_RECORD& record) const;
    void SetButtonRecord(const ASSIGNMENT_RECORD& record) const;
    LONG KeyboardMode() const;
    WORD ProfileFlags(LONG device, LONG index) const;

    static std::wstring TempPath(const wchar_t* name);

private:
    CComRef<IVmMwSimControl> m_control;
    CComRef<IDeviceManager> m_manager;
    std::wstring m_statePath;
};
