#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's middleware logging settings.
class CSettingsPage : public CPropertyPage
{
public:
    CSettingsPage();
};
