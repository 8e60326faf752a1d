/*
 * Asks for a name through a CString that serves both ways. OnItemsLoaded reads it as the heading's
 * suffix before OnOK overwrites it with the text typed.
 */
#include "KorinApp/KorinNameEntryPopup.h"

#include "KorinApp/DialogItems.h"
#include "skin/widgets/CEditItem.h"
#include "skin/widgets/CTextItem.h"

#include "SkinItemIds.h"

CKorinNameEntryPopup::CKorinNameEntryPopup(LPCWSTR pageName, CWnd* parent, CString* result)
    : CPopupBox(pageName, kPopupTemplateId, parent), m_result(result)
{}

void CKorinNameEntryPopup::OnItemsLoaded()
{
    m_edit = BindItem<CEditItem>(GetItems(), ID_EDITCTRL_POPUP_NAMEENTRY, GUIITEM_EDIT);
    m_heading = BindItem<CTextItem>(GetItems(), ID_TEXT_WARNDLG_HEADING, GUIITEM_TEXT);
    // A heading "Rename" and an incoming "Copy" give "Rename: Copy".
    if (m_heading && !m_result->IsEmpty())
        m_heading->SetText(m_heading->GetText() + L": " + *m_result);
}

BOOL CKorinNameEntryPopup::OnInitDialog()
{
    CPopupBox::OnInitDialog();
    if (m_edit) {
        m_edit->SetFocus();
        m_edit->SendMessage(EM_LIMITTEXT, kMaxNameLength);
    }
    // FALSE tells the dialog manager to keep the focus set above instead of moving it to the first
    // control.
    return FALSE;
}

BOOL CKorinNameEntryPopup::OnCommand(WPARAM w, LPARAM l)
{
    return RouteEntryCommand(w, l);
}

void CKorinNameEntryPopup::OnOK()
{
    // Emptied first, so that a page without an edit field gives an empty name and not the suffix
    // passed in.
    m_result->Empty();
    // Spaces around a name would only hide it: a name of spaces alone is no name.
    if (m_edit)
        *m_result = m_edit->GetWindowText().Trim();
    EndDialog(IDOK);
}
