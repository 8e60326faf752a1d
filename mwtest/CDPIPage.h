#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's resolution and stages.
class CDPIPage : public CPropertyPage
{
public:
    CDPIPage();
};
