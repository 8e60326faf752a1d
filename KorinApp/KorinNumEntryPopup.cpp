/*
 * Asks for a whole number within limits set by the caller. OnOK passes the field's text to
 * ParseNumber and writes the result only when that succeeds; otherwise it shows the range and lets
 * the user try again.
 */
#include "KorinApp/KorinNumEntryPopup.h"

#include "KorinApp/DialogItems.h"
#include "KorinApp/KorinWarningDlg.h"
#include "skin/widgets/CEditItem.h"

#include "SkinItemIds.h"

CKorinNumEntryPopup::CKorinNumEntryPopup(LPCWSTR pageName, CWnd* parent, int* result, int minimum, int maximum)
    : CPopupBox(pageName, kPopupTemplateId, parent), m_result(result), m_minimum(minimum), m_maximum(maximum)
{}

// For 1 to 50, " 07 " gives 7, while "51", "-5" and an empty text are refused. The target is
// written only on success.
bool CKorinNumEntryPopup::ParseNumber(const CString& text, int minimum, int maximum, int* number)
{
    CString digits = text;
    digits.Trim();
    if (digits.IsEmpty())
        return false;
    long long value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const WCHAR c = digits.GetAt(i);
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + (c - L'0');
        // Tested after each digit, so a long row of digits stops here before the 64-bit value can
        // overflow.
        if (value > maximum)
            return false;
    }
    if (value < minimum)
        return false;
    *number = int(value);
    return true;
}

void CKorinNumEntryPopup::OnItemsLoaded()
{
    m_edit = BindItem<CEditItem>(GetItems(), ID_EDITCTRL_POPUP_NUMENTRY, GUIITEM_EDIT);
}

BOOL CKorinNumEntryPopup::OnInitDialog()
{
    CPopupBox::OnInitDialog();
    if (m_edit) {
        m_edit->SetDigitsOnly(true);
        m_edit->SetFocus();
    }
    return FALSE;
}

BOOL CKorinNumEntryPopup::OnCommand(WPARAM w, LPARAM l)
{
    return RouteEntryCommand(w, l);
}

void CKorinNumEntryPopup::OnOK()
{
    int number = 0;
    if (!ParseNumber(m_edit ? m_edit->GetWindowText() : CString(), m_minimum, m_maximum, &number)) {
        CString range;
        range.Format(L": %d\u2013%d", m_minimum, m_maximum);
        CKorinWarningDlg refusal(this, L"NumberRangePopup.xml", range.GetString());
        refusal.DoModal();
        if (m_edit)
            m_edit->SetFocus();
        // Leaving without EndDialog keeps the popup open, with the focus back in the field.
        return;
    }
    *m_result = number;
    EndDialog(IDOK);
}
