#pragma once

#include "skin/widgets/CPopupBox.h"
#include "skin/widgets/ListPanelEntry.h"

class CListPanelList;

// The modal popup list of a drop-down field or a list-panel menu: a panel built from a screen
// rectangle whose list is made when the popup opens. DoModal returns the chosen entry's
// identifier, or -1 when the panel closes without a choice (Escape, or Enter with no row lit).
class CListPanel : public CPopupBox, public CListPanelLook
{
public:
    CListPanel(CWnd* parent, UINT nIDTemplate, bool sorted, ListPanelEntries* entries, const RECT& rect);
    ~CListPanel() override;

    ListPanelEntries* GetEntries() const { return m_entries; }

    // Set by the opener before DoModal, with the look (SetLook).
    bool m_sorted;
    CString m_gap;
    // The identifier of the entry the opener holds now, marked in the list; -1 for none.
    int m_current = -1;
    // Air between the frame and the rows on every side: a menu has it, a drop-down's list, which
    // lines up with its field, has none.
    int m_padding = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    // The dialog manager turns Enter and Escape into OK and Cancel: Enter chooses the lit row,
    // Escape closes without a choice.
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return FALSE; }
    LRESULT OnPanelPaint(WPARAM, LPARAM);
    LRESULT OnButtonDown(WPARAM, LPARAM);
    LRESULT OnChosen(WPARAM, LPARAM);
    void DeleteList();
    void Close(INT_PTR result);

    CListPanelList* m_list = nullptr;
    ListPanelEntries* m_entries;
    CRect m_screenRect;
};
