#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's lights.
class CLEDPage : public CPropertyPage
{
public:
    CLEDPage();
};
