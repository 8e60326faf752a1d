/*
 * Lets the user pick one string from a skin drop-down. FillChoiceList binds and fills the list
 * once the page's items are loaded, and OnOK copies the selected row back through the caller's
 * pointer. Entries and index stay with the caller, so both must outlive the popup.
 */
#include "KorinApp/KorinDropdownSelectPopup.h"

#include "KorinApp/DialogItems.h"
#include "skin/widgets/CDropdownListItem.h"

#include "SkinItemIds.h"

CDropdownListItem* FillChoiceList(CGUIItemList* items, const CStringArray& entries, int chosen)
{
    CDropdownListItem* list = BindItem<CDropdownListItem>(items, ID_LIST_DROPDOWN_POPUP, GUIITEM_DROPDOWN);
    if (!list)
        return nullptr;
    for (const CString& entry : entries)
        list->AddString(entry);
    // With three entries, chosen 2 selects the third row, while 3 or -1 falls back to row 0.
    if (!entries.empty())
        list->SetCurSel(chosen >= 0 && chosen < int(entries.size()) ? chosen : 0);
    return list;
}

CKorinDropdownSelectPopup::CKorinDropdownSelectPopup(LPCWSTR pageName, CWnd* parent, const CStringArray* entries,
                                                     int* chosen)
    : CPopupBox(pageName, kPopupTemplateId, parent), m_entries(entries), m_chosen(chosen)
{}

void CKorinDropdownSelectPopup::OnItemsLoaded()
{
    m_list = FillChoiceList(GetItems(), *m_entries, *m_chosen);
}

BOOL CKorinDropdownSelectPopup::OnInitDialog()
{
    CPopupBox::OnInitDialog();
    return FALSE;
}

BOOL CKorinDropdownSelectPopup::OnCommand(WPARAM w, LPARAM l)
{
    return RouteEntryCommand(w, l);
}

void CKorinDropdownSelectPopup::OnOK()
{
    if (m_list && m_list->GetCurSel() >= 0)
        *m_chosen = m_list->GetCurSel();
    EndDialog(IDOK);
}
