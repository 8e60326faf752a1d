#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's calibrated lights.
class CLEDCalibrationPage : public CPropertyPage
{
public:
    CLEDCalibrationPage();
};
