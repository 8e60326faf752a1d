#include "mwtest/CKeyboardLayoutPage.h"

#include "resources/VmMwTestAppRes.h"

CKeyboardLayoutPage::CKeyboardLayoutPage() : CPropertyPage(IDD_KEYBOARD_LAYOUT) {}
