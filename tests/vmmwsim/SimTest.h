// Each test talks to the registered server through COM, with a state file of its own that
// starts from the seeded default state, and no faults.
#pragma once
#include <gtest/gtest.h>
#include "tests/vmmwsim/SimClient.h"

class SimTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CComRef<IVmMwSimControl> m_control;
    std::wstring m_statePath;
};
