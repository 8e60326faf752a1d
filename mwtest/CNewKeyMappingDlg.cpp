/*
 * Asks for one key through a hot-key control and hands its key code to the caller. The code is
 * written through the caller's pointer in OnOK, so that variable must outlive the dialog.
 */
#include "mwtest/CNewKeyMappingDlg.h"

#include "mwtest/AssignmentText.h"
#include "resources/VmMwTestAppRes.h"

#include "framework/AfxMessageBox.h"

#include <commctrl.h>

CNewKeyMappingDlg::CNewKeyMappingDlg(CWnd* parent, ULONG* keyCode)
    : CDialog(IDD_NEW_KEY_MAPPING, parent), m_keyCode(keyCode)
{}

BOOL CNewKeyMappingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND hotKey = GetDlgItem(IDC_NEWKEY_HOTKEY);
    // Modifiers are not part of a key: any combination with them becomes Shift.
    ::SendMessageW(hotKey, HKM_SETRULES, 0xFE, MAKELPARAM(HOTKEYF_SHIFT, 0));
    ::SetFocus(hotKey);
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it.
    return FALSE;
}

void CNewKeyMappingDlg::OnOK()
{
    const WORD hotKey = static_cast<WORD>(::SendMessageW(GetDlgItem(IDC_NEWKEY_HOTKEY), HKM_GETHOTKEY, 0, 0));
    WORD scan = 0;
    bool extended = false;
    if (!ScanCodeFromHotKey(hotKey, &scan, &extended)) {
        AfxMessageBox(L"Press the key you want to map first.", MB_OK);
        return;
    }
    *m_keyCode = KeyCodeOf(scan, extended);
    CDialog::OnOK();
}
