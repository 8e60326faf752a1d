#include "SimTest.h"

void SimTest::SetUp()
{
    ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    control_ = SimClient::Control();
    ASSERT_TRUE(control_);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name() + ".xml";
    statePath_ = SimClient::TempPath(std::wstring(name.begin(), name.end()));
    DeleteFileW(statePath_.c_str());
    ASSERT_HRESULT_SUCCEEDED(control_->UseStateFile(statePath_.c_str()));
    ASSERT_HRESULT_SUCCEEDED(control_->Reset(7));
    ASSERT_HRESULT_SUCCEEDED(control_->ClearFaults());
    ASSERT_HRESULT_SUCCEEDED(control_->ClearCallLog());
}

void SimTest::TearDown()
{
    if (control_) {
        control_->ClearFaults();
        control_->Flush();
        control_.Reset();
    }
    DeleteFileW(statePath_.c_str());
    CoUninitialize();
}
