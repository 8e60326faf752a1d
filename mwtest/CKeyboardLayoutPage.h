#pragma once

#include "framework/CPropertyPage.h"

// The keyboard's layout code beside the template's legend of the codes.
class CKeyboardLayoutPage : public CPropertyPage
{
public:
    CKeyboardLayoutPage();

protected:
    BOOL OnSetActive() override;
};
