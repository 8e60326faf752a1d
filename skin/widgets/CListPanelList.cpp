/*
 * Fills a list view with the popup's entries, keeps one row lit for mouse and keys alike, and
 * posts the choice to the panel. The list holds the mouse capture, so it passes on events over the
 * scroll strip beside it. A left click opens the lit row's sub-list, then sets m_clickPending and
 * a timer; until OnTimer posts the choice, mouse moves and Enter are ignored. The result is posted
 * rather than sent because the panel deletes this list on receiving it, and the running handler
 * must return first.
 */
#include "skin/widgets/CListPanelList.h"

#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/CMemDC.h"
#include "framework/CPen.h"
#include "skin/widgets/CListPanel.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CVScrollBar.h"
#include "skin/widgets/SkinText.h"

#include <windowsx.h>

namespace {

constexpr UINT_PTR kClickTimer = 1;
constexpr UINT kClickDelay = 250;
constexpr int kMaxSubListRows = 5;
constexpr UINT kScrollBarId = 0xFFFF;
constexpr int kCurrentMarkWidth = 3;

// The list view passes the item data of two rows, not their row numbers, so the entry pointers
// must be set before sorting. The comparison ignores case.
int CALLBACK CompareEntries(LPARAM a, LPARAM b, LPARAM)
{
    const auto* first = reinterpret_cast<const LISTPANELENTRY*>(a);
    const auto* second = reinterpret_cast<const LISTPANELENTRY*>(b);
    return lstrcmpiW(first->text, second->text);
}

} // namespace

CListPanelList::CListPanelList(CListPanel* panel, ListPanelEntries* entries, const CString& gap, bool sorted,
                               const RECT& rect)
    : m_panel(panel), m_entries(entries), m_sorted(sorted), m_gap(gap)
{
    const int scrollWidth = panel->m_scrollBarWidth;
    CRect listRect(rect);
    // The bar's width comes off the list: a rectangle from x 0 to 200 with a bar of 12 gives a
    // list from 0 to 188 and a strip from 188 to 200.
    listRect.right -= scrollWidth;
    DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER;
    if (scrollWidth == 0)
        style |= LVS_NOSCROLL;
    if (!Create(style, listRect, panel, 0))
        return;
    InitializeFlatSB(m_hWnd);
    FlatSB_EnableScrollBar(m_hWnd, SB_BOTH, ESB_DISABLE_BOTH);
    if (panel->m_font)
        SetFont(*panel->m_font, TRUE);
    SetTextColor(panel->m_textColour);
    InsertColumn(0, L"", LVCFMT_LEFT, listRect.Width() - panel->m_borderWidth);
    LOGFONTW logFont{};
    m_rowHeight = panel->m_font && panel->m_font->GetLogFont(&logFont) ? logFont.lfHeight + 1 : 15;
    if (scrollWidth > 0) {
        m_scrollBar = new CVScrollBar(this, scrollWidth);
        const CRect strip(listRect.right, listRect.top, listRect.right + scrollWidth, listRect.bottom);
        // The bar is a child of the panel, not of this list, because its strip lies outside the
        // list's window.
        if (m_scrollBar->Create(L"", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOTIFY, strip, panel, kScrollBarId)) {
            m_scrollBar->m_backColour = panel->m_backColour;
            m_scrollBar->m_borderColour = panel->m_borderColour;
            m_scrollBar->m_dragColour = panel->m_markColour;
            m_scrollBar->m_borderWidth = panel->m_borderWidth;
            m_scrollBar->SetParts(panel->m_scrollBitmaps);
        }
    }
    DeleteAllItems();
    if (m_entries) {
        for (size_t i = 0; i < m_entries->size(); ++i) {
            const int row = InsertItem(int(i), (*m_entries)[i].text);
            // Points into the vector itself, so the entries must not be added to or removed while
            // the list lives.
            SetItemData(row, reinterpret_cast<DWORD_PTR>(&(*m_entries)[i]));
        }
    }
    if (m_sorted)
        SortItems(CompareEntries, 0);
    // Looked up after sorting, since the row numbers may no longer match the entry indexes:
    // entries "b", "a" put entry 1 in row 0.
    m_currentRow = RowOfEntry(panel->m_current);
    if (m_currentRow >= 0) {
        EnsureVisible(m_currentRow, FALSE);
        // The arrow keys go on from the current entry, as they do in a system drop-down.
        SetItemState(m_currentRow, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    // With the capture, moves and clicks beside or outside the list arrive here as well, which
    // lets a click elsewhere close the popup.
    SetCapture();
}

CListPanelList::~CListPanelList()
{
    delete m_scrollBar;
}

const MessageMap* CListPanelList::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapReflectNotify(NM_CUSTOMDRAW, &CListPanelList::OnCustomDraw),
        MapMessage(WM_NCCALCSIZE, &CListPanelList::OnNcCalcSize),
        MapMessage(WM_MOUSEWHEEL, &CListPanelList::OnMouseWheel),
        MapMessage(WM_KEYDOWN, &CListPanelList::OnKey),
        MapMessage(WM_KEYUP, &CListPanelList::OnKey),
        MapMessage(WM_ERASEBKGND, &CListPanelList::OnEraseBkgnd),
        MapMessage(WM_MOUSEMOVE, &CListPanelList::OnMouseMove),
        MapMessage(WM_LBUTTONDOWN, &CListPanelList::OnLButtonDown),
        MapMessage(WM_LBUTTONUP, &CListPanelList::OnLButtonUp),
        MapMessage(WM_RBUTTONDOWN, &CListPanelList::OnRButtonDown),
        MapMessage(WM_KILLFOCUS, &CListPanelList::OnKillFocus),
        MapMessage(WM_TIMER, &CListPanelList::OnTimer),
    };
    static const MessageMap map = MakeMessageMap(CListCtrl::GetMessageMap(), entries);
    return &map;
}

BOOL CListPanelList::MeasureItem(MEASUREITEMSTRUCT* mis)
{
    // The panel uses the same constant to decide whether all rows fit without a scroll bar, so the
    // two must stay equal.
    mis->itemHeight = kListPanelRowHeight;
    return TRUE;
}

void CListPanelList::SyncScrollBar()
{
    if (m_scrollBar)
        m_scrollBar->Sync();
}

bool CListPanelList::InScrollStrip(POINT point) const
{
    if (!m_scrollBar)
        return false;
    const CRect client = GetClientRect();
    // In the list's own coordinates the strip starts just past the right edge: with a client 188
    // wide and a bar of 12, x 188 to 199 is inside and 200 is not.
    return point.x >= client.right && point.x < client.right + m_scrollBar->GetWidth() && point.y >= client.top
        && point.y < client.bottom;
}

void CListPanelList::ForwardToScrollBar(UINT message, WPARAM w, LPARAM l)
{
    const CRect client = GetClientRect();
    // Shifts x to the bar's left edge, so 193 over a client 188 wide becomes 5; y stays because
    // both windows share their top. Callers check InScrollStrip first, which also proves that the
    // bar exists.
    const int x = GET_X_LPARAM(l) + client.left - client.right;
    m_scrollBar->PostMessage(message, w, MAKELPARAM(x, GET_Y_LPARAM(l)));
}

int CListPanelList::RowAt(POINT point) const
{
    const int first = GetTopIndex();
    // The page count covers only fully visible rows, so the search goes further to catch one cut
    // off at the bottom: top row 10 with 5 per page tests rows 10 to 16.
    const int last = first + GetCountPerPage() + 1;
    for (int row = first < 0 ? 0 : first; row < GetItemCount() && row <= last; ++row) {
        CRect bounds;
        if (GetItemRect(row, &bounds, LVIR_BOUNDS) && bounds.PtInRect(point))
            return row;
    }
    return -1;
}

int CListPanelList::RowOfEntry(int entry) const
{
    if (!m_entries || entry < 0 || entry >= int(m_entries->size()))
        return -1;
    // Comparing addresses finds the right row after sorting, and also when two entries have the
    // same text.
    const LISTPANELENTRY* wanted = &(*m_entries)[size_t(entry)];
    for (int row = 0; row < GetItemCount(); ++row)
        if (EntryOfRow(row) == wanted)
            return row;
    return -1;
}

const LISTPANELENTRY* CListPanelList::EntryOfRow(int row) const
{
    // Null for -1 lets callers pass the lit row without checking it.
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    return reinterpret_cast<const LISTPANELENTRY*>(GetItemData(row));
}

LRESULT CListPanelList::OnCustomDraw(WPARAM, LPARAM l)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
    const int border = m_panel->m_borderWidth;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        if (m_scrollBar) {
            CDC dc;
            dc.Attach(draw->nmcd.hdc);
            CRect client = GetClientRect();
            client.right -= border;
            dc.FillSolidRect(client, m_panel->m_backColour);
            if (border > 0) {
                CPen pen(PS_SOLID, border, m_panel->m_borderColour);
                dc.SelectObject(pen);
                dc.MoveTo(client.right, client.top);
                dc.LineTo(client.right, client.bottom);
                dc.SelectStockObject(BLACK_PEN);
            }
            // The DC belongs to the list view, so it is detached before the wrapper goes out of
            // scope.
            dc.Detach();
        }
        // Asks for a notification for each row; without it the row branch below would not be
        // reached.
        return CDRF_NOTIFYITEMDRAW;
    }
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const int row = int(draw->nmcd.dwItemSpec);
        const bool lit = row == m_hover || (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED);
        CRect bounds;
        GetItemRect(row, &bounds, LVIR_BOUNDS);
        CRect rect = bounds;
        rect.left += 2 * border;
        // Leaves the row's top line free for the hairline: a row from y 20 to 40 is filled from
        // 21.
        rect.top += 1;
        const LISTPANELENTRY* entry = EntryOfRow(row);
        CDC target;
        target.Attach(draw->nmcd.hdc);
        {
            // The inner block ends this object before the hairline is drawn on target and before
            // target is detached.
            CMemDC dc(&target, &rect);
            dc.FillSolidRect(rect, lit ? m_panel->m_hoverBackColour : m_panel->m_backColour);
            if (row == m_currentRow)
                dc.FillSolidRect(CRect(rect.left, rect.top, rect.left + kCurrentMarkWidth, rect.bottom),
                                 m_panel->m_markColour);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(lit ? m_panel->m_hoverTextColour : m_panel->m_textColour);
            if (m_panel->m_font)
                dc.SelectObject(*m_panel->m_font);
            CString text = m_gap + TranslateText(GetItemText(row, 0));
            CRect textRect(rect.left + kListPanelTextInset, rect.top, rect.right - kListPanelTextInset, rect.bottom);
            dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        // The row's top line is the list's own ground, or the hairline of a separated entry.
        if (entry && entry->separated)
            target.FillSolidRect(
                CRect(rect.left + kListPanelTextInset, bounds.top, rect.right - kListPanelTextInset, bounds.top + 1),
                m_panel->m_borderColour);
        target.Detach();
        // Keeps the list view from drawing its own row over this one.
        return CDRF_SKIPDEFAULT;
    }
    return CDRF_DODEFAULT;
}

LRESULT CListPanelList::OnNcCalcSize(WPARAM, LPARAM)
{
    // Takes the system scroll bar styles off whenever the frame is calculated. Returning 0 without
    // Default makes the whole window client area, so no room is kept for those bars.
    ModifyStyle(WS_VSCROLL | WS_HSCROLL, 0);
    return 0;
}

LRESULT CListPanelList::OnMouseWheel(WPARAM w, LPARAM)
{
    if (!m_scrollBar)
        return Default();
    SyncScrollBar();
    const int delta = GET_WHEEL_DELTA_WPARAM(w);
    // A positive delta means the wheel turned away from the user, which scrolls up.
    const UINT code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = WheelLines(delta); i > 0; --i)
        PostMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
    return 0;
}

LRESULT CListPanelList::OnKey(WPARAM w, LPARAM)
{
    SyncScrollBar();
    // Dropped before the list view can scroll sideways with it.
    if (w == VK_RIGHT)
        return 0;
    const LRESULT result = Default();
    // The row the keys moved to is the highlighted one, which Enter chooses.
    if (!m_clickPending)
        Highlight(GetNextItem(-1, LVNI_SELECTED));
    SyncScrollBar();
    return result;
}

void CListPanelList::Highlight(int row)
{
    // Mouse moves within one row end here, without a repaint.
    if (row == m_hover)
        return;
    m_hover = row;
    // One lit row whichever moved it last, the mouse or the keys; the keys go on from it.
    if (row >= 0)
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    else
        SetItemState(-1, 0, LVIS_SELECTED);
    Invalidate(FALSE);
}

void CListPanelList::ChooseHighlighted()
{
    if (m_clickPending)
        return;
    // Reset first, because OpenSubList leaves the value alone when the row has no sub-list to
    // show.
    m_chosenSub = -1;
    OpenSubList(m_hover);
    // The choice is made: a second Enter before the panel closes takes no other.
    m_clickPending = true;
    // The id that a list view gives an item stays with it through sorting: the third entry, moved
    // up to row 0, still reports the id from its insertion.
    const LPARAM chosen = m_hover >= 0 ? LPARAM(MapIndexToID(m_hover)) : -1;
    m_panel->PostMessage(WM_LISTPANEL_CHOSEN, WPARAM(m_chosenSub), chosen);
}

void CListPanelList::OpenSubList(int row)
{
    const LISTPANELENTRY* entry = EntryOfRow(row);
    if (!entry || !entry->subList || entry->subList->GetEntries().empty())
        return;
    CRect bounds;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    const int count = int(entry->subList->GetEntries().size());
    // The sub-list is at most five rows high: 8 entries with rows of 20 pixels give a height of
    // 100, while 3 entries give 60.
    const int rows = count < kMaxSubListRows ? count : kMaxSubListRows;
    m_chosenSub = entry->subList->ShowList(this, bounds.Height() * rows, bounds.right, bounds.top);
    // A sub-list closed without a choice leaves no older choice behind to be taken for one.
    if (!entry->subList->SetCurSelByIndex(m_chosenSub))
        entry->subList->ClearSelection();
    // The sub-list's own list took the capture when it was built, so it is taken back here.
    SetCapture();
}

LRESULT CListPanelList::OnEraseBkgnd(WPARAM, LPARAM)
{
    SyncScrollBar();
    return TRUE;
}

LRESULT CListPanelList::OnMouseMove(WPARAM w, LPARAM l)
{
    if (m_clickPending)
        return 0;
    const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    if (InScrollStrip(point)) {
        ForwardToScrollBar(WM_MOUSEMOVE, w, l);
        return 0;
    }
    // A point over no row gives -1, so leaving the rows puts the light out.
    Highlight(RowAt(point));
    return 0;
}

LRESULT CListPanelList::OnLButtonDown(WPARAM w, LPARAM l)
{
    const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    if (InScrollStrip(point)) {
        ForwardToScrollBar(WM_LBUTTONDOWN, w, l);
        return 0;
    }
    // Works on the lit row, not on the click point. With no row lit nothing opens, and the timer
    // then posts -1, which closes the popup.
    OpenSubList(m_hover);
    // Set only after the modal sub-list has returned.
    m_clickPending = true;
    SetTimer(kClickTimer, kClickDelay);
    return 0;
}

LRESULT CListPanelList::OnLButtonUp(WPARAM w, LPARAM l)
{
    const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    if (InScrollStrip(point)) {
        ForwardToScrollBar(WM_LBUTTONUP, w, l);
        return 0;
    }
    return Default();
}

LRESULT CListPanelList::OnRButtonDown(WPARAM, LPARAM)
{
    // The list closes without a choice: a move before the timer must not hover a row again.
    Highlight(-1);
    m_chosenSub = -1;
    m_clickPending = true;
    // Uses the same timer as a left click; with no row lit, OnTimer posts -1.
    SetTimer(kClickTimer, kClickDelay);
    return 0;
}

LRESULT CListPanelList::OnTimer(WPARAM w, LPARAM)
{
    if (w != kClickTimer)
        return Default();
    m_clickPending = false;
    // Windows timers repeat until killed, and one click must post one choice.
    KillTimer(kClickTimer);
    const LPARAM chosen = m_hover >= 0 ? LPARAM(MapIndexToID(m_hover)) : -1;
    m_panel->PostMessage(WM_LISTPANEL_CHOSEN, WPARAM(m_chosenSub), chosen);
    return 0;
}

LRESULT CListPanelList::OnKillFocus(WPARAM, LPARAM)
{
    const LISTPANELENTRY* entry = EntryOfRow(m_hover);
    // Opening a sub-list takes the focus away too, so the popup stays open when the lit entry has
    // one. Any other loss of focus closes it without a choice.
    if (!(entry && entry->subList)) {
        m_hover = -1;
        m_chosenSub = -1;
        m_panel->PostMessage(WM_LISTPANEL_CHOSEN, 0, -1);
    }
    return Default();
}
