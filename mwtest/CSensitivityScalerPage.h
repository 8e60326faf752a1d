#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's sensitivity scaler.
class CSensitivityScalerPage : public CPropertyPage
{
public:
    CSensitivityScalerPage();
};
