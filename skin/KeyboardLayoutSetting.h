#pragma once

#include "framework/CString.h"
#include "skin/GUIItem.h"

// One keyboard layout of KeyboardLayout.xml: the Windows layout to activate and the skin page that
// draws the keyboard with that layout's key caps.
class CKeyboardLayoutSetting : public CGUIItem
{
public:
    CKeyboardLayoutSetting() = default;
    ~CKeyboardLayoutSetting() override = default;

    CString layoutId; // eight hexadecimal digits, as LoadKeyboardLayoutW takes it; empty when none
    CString keyPage;  // file name of the key page, read from the xml folder like every page
};
