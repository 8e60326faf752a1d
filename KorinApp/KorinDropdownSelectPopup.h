#pragma once

#include "framework/CString.h"
#include "skin/widgets/CPopupBox.h"

class CDropdownListItem;

// Offers a list of entries in a drop-down field. The choice goes in and comes out as an index
// into the entries, so that entries of equal text stay apart; a preset outside the list
// preselects the first entry, and without a selection the caller's index is left as it was.
class CKorinDropdownSelectPopup : public CPopupBox
{
public:
    CKorinDropdownSelectPopup(LPCWSTR pageName, CWnd* parent, const CStringArray* entries, int* chosen);

    void OnItemsLoaded() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM w, LPARAM l) override;
    void OnOK() override;

    CDropdownListItem* m_list = nullptr;
    const CStringArray* m_entries;
    int* m_chosen;
};

// Binds the page's list and fills it with the entries, preselecting chosen (the first entry when
// chosen is outside the list). NULL when the page has no list.
CDropdownListItem* FillChoiceList(CGUIItemList* items, const CStringArray& entries, int chosen);
