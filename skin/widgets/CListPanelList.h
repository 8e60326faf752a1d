#pragma once

#include "framework/CListCtrl.h"
#include "skin/widgets/ListPanelEntry.h"

class CListPanel;
class CVScrollBar;

// The owner-drawn list of a list panel. It holds the mouse capture, so that a click anywhere
// reaches it; a choice arrives at the panel through a 250 ms click timer and a posted
// WM_LISTPANEL_CHOSEN.
class CListPanelList : public CListCtrl
{
public:
    // Creates the list in rect (the panel's client coordinates), its scroll bar when the panel
    // has one, fills it and takes the capture.
    CListPanelList(CListPanel* panel, ListPanelEntries* entries, const CString& gap, bool sorted, const RECT& rect);
    ~CListPanelList() override;

    CVScrollBar* GetScrollBar() const { return m_scrollBar; }

    // How many line scrolls a wheel turn of delta gives: one per whole 120 units.
    static int WheelLines(int delta) { return (delta < 0 ? -delta : delta) / WHEEL_DELTA; }

    BOOL MeasureItem(MEASUREITEMSTRUCT* mis) override;

    // Enter: the highlighted row is the choice (its sub-list opens first); none gives -1.
    void ChooseHighlighted();

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnCustomDraw(WPARAM, LPARAM);
    LRESULT OnNcCalcSize(WPARAM, LPARAM);
    LRESULT OnMouseWheel(WPARAM, LPARAM);
    LRESULT OnKey(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnRButtonDown(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);

    bool InScrollStrip(POINT point) const;
    void ForwardToScrollBar(UINT message, WPARAM w, LPARAM l);
    int RowAt(POINT point) const;
    const LISTPANELENTRY* EntryOfRow(int row) const;
    // The row that shows the entry with this identifier; -1 for none.
    int RowOfEntry(int entry) const;
    void SyncScrollBar();
    // The row the mouse or the keys point at; -1 for none.
    void Highlight(int row);
    // Opens the row's sub-list, when it has one, and keeps its choice.
    void OpenSubList(int row);

    CListPanel* m_panel;
    ListPanelEntries* m_entries;
    CVScrollBar* m_scrollBar = nullptr;
    bool m_clickPending = false;
    int m_rowHeight = 15;
    int m_hover = -1;
    int m_chosenSub = -1;
    int m_currentRow = -1;
    bool m_sorted;
    CString m_gap;
};
