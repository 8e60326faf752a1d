#pragma once

#include "middleware/ComRef.h"
#include "keyboard/IGenDevice.h"

#include "VmMwApi.h"
#include "VmMwSimControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A test against the simulated middleware in its own process: a fresh seeded state in a state
// file of the test's own, the US keyboard definition, and a direct view of the middleware to
// check what the device layer did.
class SimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    IVmMwSimControl* Control() const { return m_control.Get(); }
    void Fail(const wchar_t* method, LONG nth);
    std::vector<std::wstring> Calls() const;
    int CountCalls(const wchar_t* method) const;
    // Polls IsBusy until the write has ended.
    template <class TDevice> static bool WaitForWrite(TDevice& device)
    {
        for (int i = 0; i < 2000 && device.IsBusy(); ++i)
            Sleep(10);
        return !device.IsBusy();
    }

    // The middleware as it stands.
    std::vector<std::wstring> ProfileNames() const;
    std::vector<std::wstring> MacroNames() const;
    std::vector<std::wstring> AppPaths() const;
    std::wstring ActiveProfileName() const;
    ASSIGNMENT_RECORD KeyRecord(const wchar_t* profile, ULONG key) const;
    // Every key's record of a profile, in the middleware's key order.
    std::vector<ASSIGNMENT_RECORD> KeyRecords(const wchar_t* profile) const;
    void SetKeyRecord(const wchar_t* profile, const ASSIGNMENT_RECORD& record) const;
    LONG DeviceMode() const;
    void AddApp(const wchar_t* path) const;
    // The middleware's whole state, in its state file's form.
    std::wstring State() const;
    // The middleware as the test sees it, and a profile of it by name (empty when none).
    IDevice* Middleware() const { return m_device.Get(); }
    CComRef<IProfile> FindProfile(const wchar_t* name) const;

    static std::wstring TempPath(const wchar_t* name);

private:
    bool m_comStarted = false;
    CComRef<IVmMwSimControl> m_control;
    CComRef<IDeviceManager> m_manager;
    CComRef<IDevice> m_device;
};
