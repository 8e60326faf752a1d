/*
 * Gives each test its own state file, named after suite and test, and starts it from a reset
 * server without faults or logged calls.
 */
#include "tests/vmmwsim/SimTest.h"

void SimTest::SetUp()
{
    ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    m_control = CSimClient::Control();
    ASSERT_TRUE(m_control);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name() + ".xml";
    m_statePath = CSimClient::TempPath(std::wstring(name.begin(), name.end()));
    // A file left by an earlier run must not be picked up as this test's state.
    DeleteFileW(m_statePath.c_str());
    ASSERT_HRESULT_SUCCEEDED(m_control->UseStateFile(m_statePath.c_str()));
    ASSERT_HRESULT_SUCCEEDED(m_control->Reset(7));
    ASSERT_HRESULT_SUCCEEDED(m_control->ClearFaults());
    ASSERT_HRESULT_SUCCEEDED(m_control->ClearCallLog());
}

void SimTest::TearDown()
{
    // TearDown also runs when SetUp failed, so the pointer may be null.
    if (m_control) {
        m_control->ClearFaults();
        m_control->Flush();
        // The interface has to go before CoUninitialize closes the apartment.
        m_control.Release();
    }
    DeleteFileW(m_statePath.c_str());
    CoUninitialize();
}
