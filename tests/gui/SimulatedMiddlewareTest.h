#pragma once

#include "tests/gui/MiddlewareView.h"

#include "VmMwSimControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A test against the simulated middleware of the fixture "vmmwsim_server": a state file of the
// test's own, reset to the seeded default state, with no faults and an empty call log; and a view
// of the middleware of the test's own, to check what the program under test did.
class SimulatedMiddlewareTest : public ::testing::Test
{
protected:
    static constexpr LONG kKeyboard = 0;
    static constexpr LONG kMouse = 1;

    void SetUp() override;
    void TearDown() override;

    IVmMwSimControl* Control() const { return m_control.Get(); }
    IDeviceManager* Manager() const { return m_manager.Get(); }
    CComRef<IDevice> Device(LONG index) const;
    const std::wstring& StatePath() const { return m_statePath; }

    // Makes the nth call of method (0: every call) fail with hr.
    void Fail(const wchar_t* method, LONG nth = 0, HRESULT hr = E_FAIL);
    void Absent(const wchar_t* feature);
    // The call log's lines, and how many of them are calls of method.
    std::vector<std::wstring> Calls() const;
    int CountCalls(const wchar_t* method) const;
    // The middleware's whole state, in its state file's form.
    std::wstring State() const;

    // Ends the middleware's server and starts it again, as the system would after a crash; the
    // test's view of it is made anew, and given the test's state file when keepStateFile is set.
    void RestartMiddleware(bool keepStateFile);

private:
    void ConnectMiddleware();
    void ReleaseMiddleware();

    bool m_comStarted = false;
    std::wstring m_statePath;
    CComRef<IVmMwSimControl> m_control;
    CComRef<IDeviceManager> m_manager;
};
