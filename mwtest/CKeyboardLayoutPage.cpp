/*
 * Reads the layout code from the sheet's current device each time the tab is selected and writes
 * it, in hexadecimal, into the page's text control.
 */
#include "mwtest/CKeyboardLayoutPage.h"

#include "VmMwApi.h"
#include "mwtest/CVmMwApiSheet.h"
#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

CKeyboardLayoutPage::CKeyboardLayoutPage() : CPropertyPage(IDD_KEYBOARD_LAYOUT) {}

BOOL CKeyboardLayoutPage::OnSetActive()
{
    CComRef<IKeyboard> keyboard;
    ULONG layout = 0;
    if (CComRef<IDevice> device = CurrentDeviceOf(this)) {
        if (SUCCEEDED(device->QueryInterface(__uuidof(IKeyboard), keyboard.PutVoid()))
            && SUCCEEDED(keyboard->GetKeyboardLayout(&layout))) {
            CString text;
            // Pads to two digits: a code of 7 reads 07.
            text.Format(L"Keyboard layout: %02x", static_cast<unsigned>(layout));
            SetDlgItemTextW(m_hWnd, IDC_KEYBOARD_LAYOUT, text);
        }
    }
    return CPropertyPage::OnSetActive();
}
