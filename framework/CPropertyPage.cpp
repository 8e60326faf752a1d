/*
 * Connects a page object to the system's property sheet: Describe hands over the object's address,
 * PageCallback uses it to bind the window, and OnNotify turns the sheet's PSN_ codes into virtual
 * calls.
 */
#include "framework/CPropertyPage.h"

#include "framework/CPropertySheet.h"

UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT message, PROPSHEETPAGEW* psp)
{
    // The page's window is created next: bind it to its object from its first message.
    if (message == PSPCB_CREATE)
        ExpectCreation(reinterpret_cast<CPropertyPage*>(psp->lParam));
    // A zero answer to PSPCB_CREATE would keep the page from being created.
    return 1;
}

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

PROPSHEETPAGEW CPropertyPage::Describe()
{
    PROPSHEETPAGEW psp{};
    psp.dwSize = sizeof(psp);
    psp.dwFlags = PSP_USECALLBACK;
    psp.hInstance = GetModuleHandleW(nullptr);
    psp.pszTemplate = MAKEINTRESOURCEW(m_templateId);
    psp.pfnDlgProc = PassiveDialogProc;
    psp.lParam = reinterpret_cast<LPARAM>(this);
    psp.pfnCallback = PageCallback;
    return psp;
}

BOOL CPropertyPage::OnNotify(WPARAM w, LPARAM l, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(l);
    // Notifications from other windows, such as the page's own controls, go on to CDialog.
    if (!header || !m_sheet || header->hwndFrom != m_sheet->GetSafeHwnd())
        return CDialog::OnNotify(w, l, result);
    switch (header->code) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; return TRUE;
    // The answer is inverted: TRUE tells the sheet to stay, so FALSE from OnKillActive becomes
    // TRUE here.
    case PSN_KILLACTIVE: *result = OnKillActive() ? FALSE : TRUE; return TRUE;
    case PSN_APPLY:
        // CPropertySheet::DoModal returns this value once its loop ends.
        m_sheet->m_result = IDOK;
        OnOK();
        *result = PSNRET_NOERROR;
        return TRUE;
    case PSN_RESET:
        m_sheet->m_result = IDCANCEL;
        OnCancel();
        *result = 0;
        return TRUE;
    default: return CDialog::OnNotify(w, l, result);
    }
}
