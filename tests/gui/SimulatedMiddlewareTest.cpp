/*
 * Connects a test to the simulated middleware and gives it a state file named after the test.
 * SetUp starts COM, connects, then chooses the file, resets the state and clears faults and log;
 * TearDown undoes this in reverse, ending with COM. The helpers for faults, log and state go
 * through m_control, so they need a successful ConnectMiddleware first.
 */
#include "tests/gui/SimulatedMiddlewareTest.h"

#include "tests/vmmwsim/SimClient.h"

#include <objbase.h>

#include <algorithm>
#include <sstream>

void SimulatedMiddlewareTest::SetUp()
{
    // Only a successful CoInitializeEx may be balanced by CoUninitialize, so TearDown needs to
    // know how it went.
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name() + ".xml";
    // A parameterised test's names hold slashes.
    std::replace(name.begin(), name.end(), '/', '-');
    m_statePath = TempPath(std::wstring(name.begin(), name.end()));
    DeleteFileW(m_statePath.c_str());
    // A fatal assertion leaves only the function it stands in; this wrapper stops SetUp as well,
    // before the null m_control is used.
    ASSERT_NO_FATAL_FAILURE(ConnectMiddleware());
    ASSERT_HRESULT_SUCCEEDED(m_control->UseStateFile(m_statePath.c_str()));
    ASSERT_HRESULT_SUCCEEDED(m_control->Reset(7));
    ASSERT_HRESULT_SUCCEEDED(m_control->ClearFaults());
    ASSERT_HRESULT_SUCCEEDED(m_control->ClearCallLog());
}

void SimulatedMiddlewareTest::TearDown()
{
    // TearDown also runs after a SetUp that failed, when there may be no control object.
    if (m_control) {
        m_control->ClearFaults();
        m_control->SetDevicePresent(kKeyboard, 1);
        m_control->Flush();
    }
    // The interface pointers must be released while COM is still running in this thread.
    ReleaseMiddleware();
    DeleteFileW(m_statePath.c_str());
    if (m_comStarted)
        CoUninitialize();
}

void SimulatedMiddlewareTest::ConnectMiddleware()
{
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_SimControl, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IVmMwSimControl),
                                              m_control.PutVoid()))
        << "the simulated middleware is not registered";
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), m_manager.PutVoid()));
}

void SimulatedMiddlewareTest::ReleaseMiddleware()
{
    m_manager.Release();
    m_control.Release();
}

void SimulatedMiddlewareTest::RestartMiddleware(bool keepStateFile)
{
    // The old pointers lead to the server that is about to stop, so they are dropped first and
    // made anew after the start.
    ReleaseMiddleware();
    ASSERT_TRUE(CSimClient::StopServer());
    ASSERT_TRUE(CSimClient::StartServer());
    ASSERT_NO_FATAL_FAILURE(ConnectMiddleware());
    if (keepStateFile) {
        ASSERT_HRESULT_SUCCEEDED(m_control->UseStateFile(m_statePath.c_str()));
    }
}

CComRef<IDevice> SimulatedMiddlewareTest::Device(LONG index) const
{
    CComRef<IDevice> device;
    if (m_manager)
        m_manager->GetDevice(index, device.Put());
    return device;
}

void SimulatedMiddlewareTest::Fail(const wchar_t* method, LONG nth, HRESULT hr)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->InjectFault(method, nth, hr));
}

void SimulatedMiddlewareTest::Absent(const wchar_t* feature)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetFeatureAbsent(feature, 1));
}

std::vector<std::wstring> SimulatedMiddlewareTest::Calls() const
{
    CTaskMem<WCHAR> log;
    std::vector<std::wstring> calls;
    // An unreadable log looks like an empty one, so CountCalls then gives 0.
    if (FAILED(m_control->GetCallLog(log.Put())) || !log)
        return calls;
    std::wstringstream lines(log.Get());
    std::wstring line;
    while (std::getline(lines, line))
        calls.push_back(line);
    return calls;
}

int SimulatedMiddlewareTest::CountCalls(const wchar_t* method) const
{
    int count = 0;
    for (const std::wstring& call : Calls())
        count += call.compare(0, wcslen(method), method) == 0;
    return count;
}

std::wstring SimulatedMiddlewareTest::State() const
{
    CTaskMem<WCHAR> xml;
    // An ASSERT macro needs a void function; EXPECT reports the failure and lets the method return
    // an empty string.
    EXPECT_HRESULT_SUCCEEDED(m_control->GetState(xml.Put()));
    return xml ? xml.Get() : L"";
}
