#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's keyboard layout.
class CKeyboardLayoutPage : public CPropertyPage
{
public:
    CKeyboardLayoutPage();
};
