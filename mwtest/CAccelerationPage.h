#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's pointer acceleration.
class CAccelerationPage : public CPropertyPage
{
public:
    CAccelerationPage();
};
