#pragma once

#include "keyboard/IGenDevice.h"
#include "tests/gui/SimulatedMiddlewareTest.h"

#include <string>
#include <vector>

// A test of the device layer against the simulated middleware, in a process of its own: the
// shared fixture, the US keyboard definition, and the keyboard as the test sees it.
class SimulatorTest : public SimulatedMiddlewareTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Polls IsBusy until the write has ended.
    template <class TDevice> static bool WaitForWrite(TDevice& device)
    {
        for (int i = 0; i < 2000 && device.IsBusy(); ++i)
            Sleep(10);
        return !device.IsBusy();
    }

    // The keyboard as it stands.
    IDevice* Middleware() const { return m_device.Get(); }
    std::vector<std::wstring> ProfileNames() const { return ProfileNamesOf(Middleware()); }
    std::vector<std::wstring> MacroNames() const { return MacroNamesOf(Middleware()); }
    std::vector<std::wstring> AppPaths() const { return AppNamesOf(Middleware()); }
    std::wstring ActiveProfileName() const { return NameOf(ActiveProfileOf(Middleware()).Get()); }
    CComRef<IProfile> FindProfile(const wchar_t* name) const { return ProfileNamed(Middleware(), name); }
    LONG DeviceMode() const { return DeviceModeOf(Middleware()); }
    ASSIGNMENT_RECORD KeyRecord(const wchar_t* profile, ULONG key) const;
    // Every key's record of a profile, in the middleware's key order.
    std::vector<ASSIGNMENT_RECORD> KeyRecords(const wchar_t* profile) const;
    void SetKeyRecord(const wchar_t* profile, const ASSIGNMENT_RECORD& record) const;
    void AddApp(const wchar_t* path) const;

private:
    CComRef<IDevice> m_device;
};
