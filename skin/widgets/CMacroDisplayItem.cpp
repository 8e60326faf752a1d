/*
 * Shows a list of macro events as owner-drawn rows and keeps the vector m_events in step with
 * them, so that a row's index is also its event's index. Events come in through SetEvents, raw
 * input handed to the recorder, the context menu, or the replay, and they pass through AddEvent,
 * which makes the row before it stores the event. Deletions remove the row first, then the event.
 * Painting uses the row's item data to pick an icon and its text for the description. A replay
 * advances by a timer that is set anew for each step, and user edits are reported to the parent by
 * sent messages.
 */
#include "skin/widgets/CMacroDisplayItem.h"

#include "framework/CDC.h"
#include "framework/CExcludedClicks.h"
#include "framework/CPen.h"
#include "skin/BitmapFunctions.h"
#include "skin/RawInputRegistration.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CListPanelList.h"
#include "skin/widgets/CVScrollBar.h"
#include "skin/widgets/ChangeValue.h"
#include "skin/widgets/MacroRowText.h"
#include "skin/widgets/SkinText.h"

#include <windowsx.h>

#include <vector>

namespace {

// LVS_SINGLESEL lets GetSelectedIndex stand for the whole selection, and LVS_EDITLABELS is needed
// for the in-place delay edit; OnBeginLabelEdit then refuses it for rows that are not delays.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS | LVS_NOCOLUMNHEADER;
constexpr DWORD kScrollBarStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOTIFY;
constexpr UINT kScrollBarId = 0xFFFF;
constexpr UINT_PTR kReplayTimer = 32;
constexpr USHORT kKeyboardUsage = 6;
constexpr USHORT kMouseUsage = 2;
// Seven digits at most, so the largest delay that can be typed is 9999999.
constexpr int kEditLimit = 7;
constexpr int kBoldWeight = 700;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS;
// Selection and focus are set and cleared together; OnLButtonDown tests the focus bit to tell a
// second click on a row from the first.
constexpr UINT kRowSelected = LVIS_SELECTED | LVIS_FOCUSED;
constexpr int kEmptyNoteMargin = 24;

UINT JustifyFormat(int format)
{
    // Anything that is neither left nor centre is drawn right-aligned.
    return format == LVCFMT_LEFT ? DT_LEFT : format == LVCFMT_CENTER ? DT_CENTER : DT_RIGHT;
}

// The text of the list's own field, which no object of the program wraps; the field holds at
// most kEditLimit characters.
CString WindowTextOf(HWND window)
{
    // One element more than the limit, for the terminating null: a field of seven characters fills
    // eight.
    WCHAR text[kEditLimit + 1] = {};
    ::GetWindowTextW(window, text, kEditLimit + 1);
    return CString(text);
}

} // namespace

CMacroDisplayItem::CMacroDisplayItem(int maximum, bool readOnly) : m_maximum(maximum), m_readOnly(readOnly)
{
    kind = GUIITEM_MACRODISPLAY;
    FillMouseButtonMap();
}

CMacroDisplayItem::~CMacroDisplayItem()
{
    // The window goes while this class's handlers and members still exist, so that OnDestroy can
    // stop a recording and the replay timer. Left to a base destructor, WM_DESTROY would no longer
    // reach this class's message map.
    if (m_hWnd)
        DestroyWindow();
    delete m_scrollBar;
}

const MessageMap* CMacroDisplayItem::GetMessageMap() const
{
    // Built on the first call and then shared by all lists of this class. Messages that are not
    // named here go on to the map of CListCtrl.
    static const MessageEntry entries[] = {
        MapReflectNotify(NM_CUSTOMDRAW, &CMacroDisplayItem::OnCustomDraw),
        MapReflectNotify(LVN_BEGINLABELEDITW, &CMacroDisplayItem::OnBeginLabelEdit),
        MapReflectNotify(LVN_ENDLABELEDITW, &CMacroDisplayItem::OnEndLabelEdit),
        MapMessage(WM_ERASEBKGND, &CMacroDisplayItem::OnEraseBkgnd),
        MapMessage(WM_PAINT, &CMacroDisplayItem::OnPaint),
        MapMessage(WM_NCCALCSIZE, &CMacroDisplayItem::OnNcCalcSize),
        MapMessage(WM_INPUT, &CMacroDisplayItem::OnInput),
        MapMessage(WM_LBUTTONDOWN, &CMacroDisplayItem::OnLButtonDown),
        MapMessage(WM_RBUTTONDOWN, &CMacroDisplayItem::OnRButtonDown),
        MapMessage(WM_MOUSEMOVE, &CMacroDisplayItem::OnMouseMove),
        MapMessage(WM_TIMER, &CMacroDisplayItem::OnTimer),
        MapMessage(WM_MOUSEWHEEL, &CMacroDisplayItem::OnMouseWheel),
        MapMessage(WM_DESTROY, &CMacroDisplayItem::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CListCtrl::GetMessageMap(), entries);
    return &map;
}

BOOL CMacroDisplayItem::Create(CVScrollBar* scrollBar, const RECT& rect, CWnd* parent, UINT id)
{
    // Ownership passes here, before anything can fail, so the destructor deletes the scroll bar
    // even when FALSE is returned.
    m_scrollBar = scrollBar;
    // The strip is cut from the right of rect: with rect from 0 to 300 and a bar 16 wide, the list
    // ends at 284 and the bar takes 284 to 300. Without a bar the list gets the full width.
    const int width = scrollBar ? scrollBar->GetWidth() : 0;
    CRect listRect(rect);
    listRect.right -= width;
    if (!CListCtrl::Create(kListStyle, listRect, parent, id))
        return FALSE;
    // In report view the small image list sets the least height of a row, here 18 pixels. The
    // icons themselves are painted by DrawIcon from m_icons.
    if (m_images.Create(28, 18, ILC_COLOR4, 10, 10))
        SetImageList(m_images, LVSIL_SMALL);
    SetTextColor(m_textColour);
    LOGFONTW logFont{};
    HFONT font = GetFont();
    m_rowHeight
        = font && ::GetObjectW(font, sizeof(logFont), &logFont) && logFont.lfHeight > 0 ? logFont.lfHeight + 1 : 16;
    BOOL created = TRUE;
    if (scrollBar) {
        const CRect strip(listRect.right, rect.top, listRect.right + width, rect.bottom);
        created = scrollBar->Create(L"", kScrollBarStyle, strip, parent, kScrollBarId);
        // The colours and the border width are copied at this point, so the skin has to set them
        // on the list before Create for the bar to match.
        scrollBar->m_backColour = m_backColour;
        scrollBar->m_borderColour = m_borderColour;
        scrollBar->m_borderWidth = m_borderWidth;
    }
    Invalidate();
    return created;
}

void CMacroDisplayItem::SetEventBitmaps(CBitmap* keyDown, CBitmap* keyUp, CBitmap* delay, CBitmap* delaySelected,
                                        CBitmap* mouse, CBitmap* mouseSelected)
{
    // The order must stay that of IconKey, because DrawIcon uses a row's item data as an index
    // into m_icons.
    CBitmap* sources[kIconCount] = {keyDown, keyUp, delay, delaySelected, mouse, mouseSelected};
    CClientDC dc(this);
    for (int i = 0; i < kIconCount; ++i) {
        if (!sources[i] || !sources[i]->GetSafeHandle())
            continue;
        const CSize size = sources[i]->GetSize();
        CopyBitmapArea(&m_icons[i], &dc, sources[i], 0, 0, size.cx, size.cy);
    }
}

int CMacroDisplayItem::AddColumn(int columnId, int imageKind, int format, int width)
{
    // An id may occur once, since m_columns is keyed by it, and -1 is kept free as the answer for
    // "no such column".
    if (columnId == -1 || imageKind == -1 || m_columns.count(columnId) || m_columns.size() >= 2)
        return -1;
    // Columns are numbered in the order they are added: the first gets index 0, the second index
    // 1. The map is filled after the list has accepted the column, so a failed insert leaves no
    // entry behind.
    const int index = int(m_columns.size());
    if (InsertColumn(index, L"", format, width) < 0)
        return -1;
    m_columns[columnId] = Column{imageKind, index, format};
    return index;
}

// The reverse of ColumnIndexOf. The map is ordered by id and not by index, so it is searched by
// value; it holds two entries at most.
int CMacroDisplayItem::GetColumnItemId(int columnIndex) const
{
    for (const auto& entry : m_columns)
        if (entry.second.index == columnIndex)
            return entry.first;
    return -1;
}

int CMacroDisplayItem::ColumnIndexOf(int columnId) const
{
    auto found = m_columns.find(columnId);
    return found == m_columns.end() ? -1 : found->second.index;
}

// Used both for painting and for finding the clicked cell, so the two agree on where a cell ends.
// If the bounds of column 1 cannot be had, column 0 keeps the width of the whole row.
bool CMacroDisplayItem::GetCellRect(int row, int columnIndex, RECT* rect) const
{
    if (!rect || !m_hWnd || row < 0 || row >= GetItemCount() || GetColumnItemId(columnIndex) == -1)
        return false;
    if (!GetSubItemRect(row, columnIndex, LVIR_BOUNDS, rect))
        return false;
    // The list reports the whole row for column 0.
    CRect next;
    if (columnIndex == 0 && m_columns.size() == 2 && GetSubItemRect(row, 1, LVIR_BOUNDS, &next))
        rect->right = next.left;
    return true;
}

void CMacroDisplayItem::SyncScrollBar()
{
    if (m_scrollBar && m_scrollBar->GetSafeHwnd())
        m_scrollBar->Sync();
}

// The message is sent, not posted: the parent's handler runs before this returns and may read
// GetEvents or call back into the list. Callers that change events therefore notify after both the
// row and m_events are up to date.
void CMacroDisplayItem::Notify(UINT message)
{
    ::SendMessageW(GetParent(), message, 0, LPARAM(id));
}

// In a single-selection list, selecting this row also takes the selection from the row that had
// it.
void CMacroDisplayItem::SelectRow(int row)
{
    SetItemState(row, kRowSelected, kRowSelected);
}

// Keeps rows and m_events parallel. The type is checked first and the event is stored last, at the
// row the list reported, so a failure on the way adds no event.
bool CMacroDisplayItem::AddEvent(const MACROEVENT& event, bool redraw, int index)
{
    const int data = MacroRowData(event);
    if (data == -1 || !m_hWnd)
        return false;
    const int count = GetItemCount();
    // With 5 rows, an index of -1 or 9 becomes 5 and appends, while 2 inserts before the present
    // row 2 and moves the later rows and events down by one.
    const int position = index < 0 || index > count ? count : index;
    const int row = InsertItem(position, L"");
    if (row < 0)
        return false;
    const int description = ColumnIndexOf(LCITEM_MCREVENT_DESCRIP);
    if (description >= 0)
        SetItemText(row, description, MacroRowText(event));
    // The painting code reads this value back as lItemlParam to choose the icon.
    SetItemData(row, DWORD_PTR(data));
    m_events.insert(m_events.begin() + row, event);
    // Rows added in a batch are shown once, by the batch's last row.
    if (redraw) {
        ShowRow(row);
        Invalidate(FALSE);
    }
    return true;
}

// Scrolling comes before the sync so that the bar takes over the list's new position.
void CMacroDisplayItem::ShowRow(int row)
{
    EnsureVisible(row, FALSE);
    SyncScrollBar();
    SelectRow(row);
}

// The result is the state afterwards, not success: stopping a recording gives false as well.
bool CMacroDisplayItem::ToggleRecording()
{
    if (m_readOnly)
        return false;
    CRawInputRegistration& registration = GetRawInputRegistration();
    if (m_recorder.IsRecording()) {
        registration.Unregister();
        m_recorder.Stop();
        return false;
    }
    registration.AddUsage(kKeyboardUsage);
    registration.AddUsage(kMouseUsage);
    // Only one window receives raw input at a time: recording does not start while another has it.
    if (!registration.Register(m_hWnd))
        return false;
    // The recorder starts after the registration has succeeded, so IsRecording also tells whether
    // there is a registration to undo on stop or in OnDestroy.
    m_recorder.Start();
    return true;
}

void CMacroDisplayItem::ClearEvents()
{
    m_events.clear();
    if (m_hWnd)
        DeleteAllItems();
    SyncScrollBar();
}

bool CMacroDisplayItem::SetEvents(const MacroEventVector* events)
{
    if (!events || m_recorder.IsRecording())
        return false;
    // This empties m_events before the new events are read, so events must not point to the vector
    // that GetEvents returns.
    ClearEvents();
    // The rows come one at a time without a paint each; the list is painted once afterwards.
    SendMessage(WM_SETREDRAW, FALSE);
    for (const MACROEVENT& event : *events)
        AddEvent(event, false, -1);
    SendMessage(WM_SETREDRAW, TRUE);
    if (GetItemCount() > 0)
        ShowRow(GetItemCount() - 1);
    Invalidate();
    // Events of an unknown type are dropped by AddEvent, so a vector that is not empty can still
    // give false.
    return GetItemCount() > 0;
}

void CMacroDisplayItem::StartPlayback(const MacroEventVector* events)
{
    if (!m_readOnly || !events)
        return;
    // A tick left from an earlier replay would otherwise advance the new one too early.
    KillTimer(kReplayTimer);
    ClearEvents();
    m_replay.Start(events);
    // The first step runs at once; the timer is used for the later ones.
    PlayNextEvent();
}

// Carries out one step of the replay: adds the rows that are due, then either sets the timer for
// the wait the step names or ends. A step may bring several rows or none, and the view scrolls
// once for all of them.
void CMacroDisplayItem::PlayNextEvent()
{
    const CMacroReplay::Step step = m_replay.Next();
    for (const MACROEVENT& event : step.shown)
        AddEvent(event, false, -1);
    if (!step.shown.empty())
        ShowRow(GetItemCount() - 1);
    if (step.done) {
        KillTimer(kReplayTimer);
        // The list is emptied before the parent hears of the end, so its handler finds no rows and
        // can start another replay.
        ClearEvents();
        Notify(WM_MACRODISPLAY_PLAYDONE);
    } else {
        SetTimer(kReplayTimer, step.waitMs);
    }
    Invalidate();
}

// Replacing is a delete followed by an insert at the same index. This also works for the last row:
// of three rows, deleting index 2 leaves two, and 2 is then the append position. The type is
// checked beforehand so that an unknown event does not cost the old one. Since the erase shifts
// the vector, event must not refer to an element of m_events.
bool CMacroDisplayItem::ReplaceEvent(int index, const MACROEVENT& event)
{
    // index == count names no event: nothing is deleted and nothing replaced.
    if (m_readOnly || index < 0 || index >= int(m_events.size()) || MacroRowData(event) == -1)
        return false;
    if (!DeleteItem(index))
        return false;
    m_events.erase(m_events.begin() + index);
    const bool added = AddEvent(event, true, index);
    Notify(WM_MACRODISPLAY_CHANGED);
    Invalidate();
    return added;
}

int CMacroDisplayItem::GetSelectedIndex() const
{
    return m_hWnd ? GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CMacroDisplayItem::ClearSelection()
{
    const int row = GetSelectedIndex();
    // The mask names the bits to change and the state 0 clears them both.
    if (row >= 0)
        SetItemState(row, 0, kRowSelected);
}

void CMacroDisplayItem::ShowItem(int showCommand)
{
    if (m_scrollBar && m_scrollBar->GetSafeHwnd())
        m_scrollBar->ShowWindow(showCommand);
    ShowWindow(showCommand);
}

void CMacroDisplayItem::AppendRecorded(const MacroEventVector& events)
{
    for (const MACROEVENT& event : events)
        AddEvent(event, false, -1);
    // Input typed faster than rows are painted would leave the list ever further behind: the rows
    // of a burst are shown once, when no more raw input waits.
    if (!events.empty() && !(HIWORD(GetQueueStatus(QS_RAWINPUT)) & QS_RAWINPUT)) {
        ShowRow(GetItemCount() - 1);
        Invalidate(FALSE);
    }
}

LRESULT CMacroDisplayItem::OnInput(WPARAM, LPARAM l)
{
    if (m_readOnly)
        return Default();
    UINT size = 0;
    HRAWINPUT handle = reinterpret_cast<HRAWINPUT>(l);
    // The first call, without a buffer, only asks for the size and returns 0 on success; the
    // second fetches the data. A size below the header's means there is nothing to read.
    if (GetRawInputData(handle, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) == 0
        && size >= sizeof(RAWINPUTHEADER)) {
        std::vector<BYTE> buffer(size);
        if (GetRawInputData(handle, RID_INPUT, buffer.data(), &size, sizeof(RAWINPUTHEADER)) != UINT(-1)) {
            const auto* input = reinterpret_cast<const RAWINPUT*>(buffer.data());
            // The delay settings are handed over with each input, so a change made during a
            // recording applies from the next event on.
            m_recorder.m_ignoreDelays = m_ignoreDelays;
            m_recorder.m_useDefaultDelay = m_useDefaultDelay;
            m_recorder.m_defaultDelay = m_defaultDelay;
            // The input's own time: the list may get to it long after it happened.
            const DWORD time = DWORD(GetMessageTime());
            if (input->header.dwType == RIM_TYPEMOUSE) {
                AppendRecorded(m_recorder.OnMouseButtons(input->data.mouse.usButtonFlags, time, OnExcludedWindow(),
                                                         m_mouseCapture, m_events.empty()));
            } else if (input->header.dwType == RIM_TYPEKEYBOARD) {
                AppendRecorded(m_recorder.OnKeyboard(input->data.keyboard, time, m_keyCapture, m_events.empty()));
            }
        }
    }
    SyncScrollBar();
    // WM_INPUT has to reach the default procedure even after it was handled, so that the system
    // can clean up.
    return Default();
}

bool CMacroDisplayItem::OnExcludedWindow() const
{
    return CExcludedClicks::PointerOn(m_excludedWindow ? m_excludedWindow->GetSafeHwnd() : nullptr);
}

// The bold copy is made at the first description that needs it and then kept, so m_font must be
// set before that; another m_font set later does not change the bold font.
CFont* CMacroDisplayItem::BoldFont()
{
    if (!m_font || !m_font->GetSafeHandle())
        return nullptr;
    if (!m_boldFont.GetSafeHandle()) {
        LOGFONTW logFont{};
        if (!m_font->GetLogFont(&logFont))
            return nullptr;
        logFont.lfWeight = kBoldWeight;
        m_boldFont.CreateFontIndirect(logFont);
    }
    return m_boldFont.GetSafeHandle() ? &m_boldFont : nullptr;
}

void CMacroDisplayItem::SetScrollBarDisabled(bool disabled)
{
    // Erased: without the separator the list's own painting leaves the old line in place.
    if (ChangeValue(&m_scrollBarDisabled, disabled))
        Invalidate();
}

void CMacroDisplayItem::SetMenus(CListPanelItem* keyMenu, CListPanelItem* mouseMenu)
{
    m_keyMenu = keyMenu;
    m_mouseMenu = mouseMenu;
}

void CMacroDisplayItem::SetEmptyNote(const CString& note)
{
    if (ChangeValue(&m_emptyNote, note))
        Invalidate();
}

// Drawing goes down in stages: the answer to the list's stage asks for one call per row, the
// answer to the row's stage asks for one per cell, and each cell is then painted here.
// CDRF_SKIPDEFAULT keeps the control from drawing over it.
LRESULT CMacroDisplayItem::OnCustomDraw(WPARAM, LPARAM l)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        if (m_scrollBar && !m_scrollBarDisabled) {
            CDC dc;
            dc.Attach(draw->nmcd.hdc);
            CRect client = GetClientRect();
            // Room is left for the separator at the right edge: with a client width of 200 and a
            // border of 1, the fill covers 0 to 199 and the line stands at x = 199.
            client.right -= m_borderWidth;
            dc.FillSolidRect(client, m_backColour);
            if (m_borderWidth > 0) {
                CPen pen(PS_SOLID, m_borderWidth, m_borderColour);
                dc.SelectObject(pen);
                dc.MoveTo(client.right, client.top);
                dc.LineTo(client.right, client.bottom);
                // The pen is local to this block and must not be selected in the DC when it is
                // destroyed, so a stock pen takes its place.
                dc.SelectStockObject(BLACK_PEN);
            }
            // The DC belongs to the control; the wrapper gives it up before its own destructor
            // runs.
            dc.Detach();
        }
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: break;
    default: return CDRF_DODEFAULT;
    }
    const int row = int(draw->nmcd.dwItemSpec);
    const LPARAM data = draw->nmcd.lItemlParam;
    // Row data fits in 16 bits; a row with anything above them is not painted.
    if (data & ~LPARAM(0xFFFF))
        return CDRF_SKIPDEFAULT;
    CRect cell;
    if (!GetCellRect(row, draw->iSubItem, &cell))
        return CDRF_SKIPDEFAULT;
    CDC dc;
    dc.Attach(draw->nmcd.hdc);
    dc.FillSolidRect(cell, m_backColour);
    // The row's own state: looking for the selected row would cost a pass over the rows per cell.
    const bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const int columnId = GetColumnItemId(draw->iSubItem);
    if (columnId == LCITEM_MCREVENT_ICON)
        DrawIcon(dc, cell, int(data), selected);
    else if (columnId == LCITEM_MCREVENT_DESCRIP)
        DrawDescription(dc, cell, row, m_columns[columnId], selected);
    dc.Detach();
    return CDRF_SKIPDEFAULT;
}

// A selected delay or mouse row switches to its own selected picture; the icon of a key row stays
// the same. An icon that was not supplied leaves the cell in the background colour.
void CMacroDisplayItem::DrawIcon(HDC dc, const RECT& cell, int rowData, bool selected)
{
    int key = rowData;
    if (selected && rowData == kMacroRowDelay)
        key = kIconDelaySelected;
    else if (selected && rowData == kMacroRowMouse)
        key = kIconMouseSelected;
    if (key < 0 || key >= kIconCount || !m_icons[key].GetSafeHandle())
        return;
    const CSize size = m_icons[key].GetSize();
    // The picture is cropped and not scaled: one 28 pixels wide in a cell of 20 shows its left 20
    // pixels.
    const int width = size.cx < cell.right - cell.left ? size.cx : cell.right - cell.left;
    const int height = size.cy < cell.bottom - cell.top ? size.cy : cell.bottom - cell.top;
    CDC source;
    source.CreateCompatibleDC(dc);
    source.SelectObject(m_icons[key]);
    ::BitBlt(dc, cell.left, cell.top, width, height, source, 0, 0, SRCCOPY);
}

void CMacroDisplayItem::DrawDescription(HDC hdc, const RECT& cell, int row, const Column& column, bool selected)
{
    CDC dc;
    dc.Attach(hdc);
    // Paints over the plain background that OnCustomDraw laid down, so the selection colour covers
    // the description cell and not the icon cell.
    dc.FillSolidRect(cell, selected ? m_selBackColour : m_backColour);
    const CString text = GetItemText(row, column.index);
    if (!text.IsEmpty()) {
        if (CFont* bold = BoldFont())
            dc.SelectObject(*bold);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(selected ? m_selTextColour : m_textColour);
        CRect rect(cell);
        dc.DrawText(text, &rect, kTextFormat | JustifyFormat(column.format));
    }
    dc.Detach();
}

// The list is filled here in the skin's colour, and TRUE tells the system that no further erasing
// is needed.
LRESULT CMacroDisplayItem::OnEraseBkgnd(WPARAM w, LPARAM)
{
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(w));
    dc.FillSolidRect(GetClientRect(), m_backColour);
    dc.Detach();
    SyncScrollBar();
    return TRUE;
}

LRESULT CMacroDisplayItem::OnPaint(WPARAM, LPARAM)
{
    // With rows, or without a note, the control paints itself and calls OnCustomDraw. Otherwise
    // the note is drawn here, and CPaintDC validates the area so that WM_PAINT does not come
    // again.
    if (GetItemCount() > 0 || m_emptyNote.IsEmpty())
        return Default();
    CPaintDC dc(this);
    CRect client = GetClientRect();
    dc.FillSolidRect(client, m_backColour);
    if (m_font)
        dc.SelectObject(*m_font);
    dc.SetTextColor(m_textColour);
    dc.SetBkMode(TRANSPARENT);
    // A short paragraph in the upper part of the empty list.
    client.DeflateRect(kEmptyNoteMargin, kEmptyNoteMargin);
    dc.DrawText(TranslateText(m_emptyNote), &client, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    return 0;
}

LRESULT CMacroDisplayItem::OnNcCalcSize(WPARAM, LPARAM)
{
    // The whole window is client area: only the skinned scroll bar shows the position.
    ModifyStyle(WS_VSCROLL | WS_HSCROLL, 0);
    return 0;
}

LRESULT CMacroDisplayItem::OnLButtonDown(WPARAM, LPARAM l)
{
    // Swallowing the click keeps the selection as it is: a recording goes on selecting its newest
    // row, and a read-only list follows its replay.
    if (m_readOnly || m_recorder.IsRecording())
        return 0;
    const int row = HitTest(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
    // A second click on a key or mouse row starts no label edit; on a delay row it does.
    if (row >= 0 && row < int(m_events.size()) && m_events[size_t(row)].type != kMacroEventDelay
        && (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED))
        return 0;
    return Default();
}

// Takes the mouse capture while the pointer is over the list and gives it back once the pointer is
// over another window. With the capture held, the moves outside still arrive here, which is how
// leaving is noticed.
LRESULT CMacroDisplayItem::OnMouseMove(WPARAM w, LPARAM l)
{
    const LRESULT result = Default();
    if (m_readOnly)
        return result;
    // A drag that did not begin under the hover capture is left alone.
    if ((w & MK_LBUTTON) && !m_hoverCapture)
        return result;
    if (::GetCapture() != m_hWnd) {
        if (::GetActiveWindow() && GetOwner()) {
            m_hoverCapture = true;
            SetCapture();
        }
        return result;
    }
    POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    ClientToScreen(&point);
    if (::WindowFromPoint(point) != m_hWnd) {
        // With the button held the capture stays in place; the first move after the release then
        // finds the pointer outside and lets go.
        m_hoverCapture = false;
        if (!(w & MK_LBUTTON))
            ::ReleaseCapture();
    }
    return result;
}

// A turn becomes one posted line scroll for each whole 120 units: a delta of 240 gives two
// SB_LINEUP, -120 gives one SB_LINEDOWN, and 60 gives none.
LRESULT CMacroDisplayItem::OnMouseWheel(WPARAM w, LPARAM)
{
    SyncScrollBar();
    const int delta = GET_WHEEL_DELTA_WPARAM(w);
    const UINT code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int notches = CListPanelList::WheelLines(delta); notches > 0; --notches)
        PostMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
    return 0;
}

LRESULT CMacroDisplayItem::OnTimer(WPARAM w, LPARAM)
{
    // Other timers on this window belong to the control and must reach it.
    if (w != kReplayTimer)
        return Default();
    // A window timer repeats until it is killed; each replay step has its own wait, so
    // PlayNextEvent sets it again when there is more to come.
    KillTimer(kReplayTimer);
    PlayNextEvent();
    return 0;
}

LRESULT CMacroDisplayItem::OnRButtonDown(WPARAM, LPARAM l)
{
    // Without a key menu no row opens a menu, mouse rows included.
    if (m_readOnly || !m_keyMenu || m_recorder.IsRecording() || m_editing)
        return 0;
    const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    const int row = HitTest(point);
    if (row < 0 || row >= int(m_events.size()))
        return 0;
    // The click must lie in one of the columns; the empty area to the right of them opens nothing.
    // The rectangle found also gives the top edge at which the menu is shown.
    CRect cell;
    bool inCell = false;
    for (int index = 0; index < int(m_columns.size()) && !inCell; ++index)
        inCell = GetCellRect(row, index, &cell) && cell.PtInRect(point);
    if (!inCell)
        return 0;
    // The commands below work on the selected row, so the clicked row is selected before the menu
    // opens.
    SelectRow(row);
    SetFocus();
    CListPanelItem* menu = m_events[size_t(row)].type == kMacroEventMouse ? m_mouseMenu : m_keyMenu;
    if (!menu)
        return 0;
    const int choice = menu->ShowList(this, 0, point.x, cell.top);
    if (choice < 0)
        return 0;
    const CString text = menu->GetText(choice);
    // The command is known by the text of the chosen entry, not by its position, so the skin may
    // order the menu freely; other texts do nothing.
    if (text.CompareNoCase(L"$InsertDelay") == 0)
        InsertDefaultDelay();
    else if (text.CompareNoCase(L"$Delete") == 0)
        DeleteSelectedEvent();
    else if (text.CompareNoCase(L"$Edit") == 0)
        EditSelectedEvent();
    return 0;
}

void CMacroDisplayItem::InsertDefaultDelay()
{
    if (m_readOnly)
        return;
    const int selected = GetSelectedIndex();
    const MACROEVENT delay{kMacroEventDelay, m_defaultDelay, m_defaultDelay};
    // The delay goes below the selected row: with row 3 selected it becomes row 4, and without a
    // selection it becomes row 0. AddEvent then selects it, so the next insertion follows it.
    if (AddEvent(delay, true, selected < 0 ? 0 : selected + 1))
        Notify(WM_MACRODISPLAY_CHANGED);
}

void CMacroDisplayItem::DeleteSelectedEvent()
{
    const int selected = GetSelectedIndex();
    if (m_readOnly || selected < 0 || selected >= int(m_events.size()))
        return;
    // The selection moves to the following row before the delete: of rows 0 to 4 with 2 selected,
    // row 3 is selected and becomes row 2 once the old one is gone. Deleting the last row leaves
    // nothing selected.
    if (selected + 1 < GetItemCount())
        SelectRow(selected + 1);
    else
        ClearSelection();
    if (!DeleteItem(selected))
        return;
    m_events.erase(m_events.begin() + selected);
    SyncScrollBar();
    Invalidate();
    Notify(WM_MACRODISPLAY_CHANGED);
}

// A key is changed by the parent, which can answer with ReplaceEvent; a delay is edited in the row
// itself through OnBeginLabelEdit. Mouse events have no edit.
void CMacroDisplayItem::EditSelectedEvent()
{
    const int selected = GetSelectedIndex();
    if (selected < 0 || selected >= int(m_events.size()))
        return;
    const DWORD type = m_events[size_t(selected)].type;
    if (type == kMacroEventKey)
        Notify(WM_MACRODISPLAY_EDITKEY);
    else if (type == kMacroEventDelay)
        EditLabel(selected);
}

// Returning TRUE refuses the edit, FALSE lets it open.
LRESULT CMacroDisplayItem::OnBeginLabelEdit(WPARAM, LPARAM l)
{
    const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(l);
    const int row = info->item.iItem;
    // Only delays are edited in place.
    if (m_readOnly || row < 0 || row >= int(m_events.size()) || m_events[size_t(row)].type != kMacroEventDelay)
        return TRUE;
    const int description = ColumnIndexOf(LCITEM_MCREVENT_DESCRIP);
    // The row stays blank until OnEndLabelEdit writes its text again. Nothing is lost, as the
    // field is filled from m_events.
    if (description >= 0)
        SetItemText(row, description, L"");
    m_editing = true;
    m_editRow = row;
    m_editWindow = GetEditControl();
    if (HWND edit = m_editWindow) {
        ::SetFocus(edit);
        ::SetWindowLongPtrW(edit, GWL_STYLE, ::GetWindowLongPtrW(edit, GWL_STYLE) | ES_NUMBER);
        ::SetWindowTextW(edit, MacroDelayEditText(m_events[size_t(row)]));
        ::SendMessageW(edit, EM_LIMITTEXT, kEditLimit, 0);
    }
    return FALSE;
}

LRESULT CMacroDisplayItem::OnEndLabelEdit(WPARAM, LPARAM l)
{
    if (m_readOnly || !m_editing)
        return FALSE;
    // Cleared before SetFocus below: taking the focus from the field can end the edit once more,
    // and that nested notification then returns at the check above.
    m_editing = false;
    const int row = m_editRow;
    m_editRow = -1;
    if (row < 0 || row >= int(m_events.size()))
        return FALSE;
    SetFocus();
    const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(l);
    // The typed delay counts however the edit ends; Escape hands no text, so it is read from the
    // field, which lives until this notification returns.
    CString typed;
    if (info->item.pszText)
        typed = info->item.pszText;
    else if (::IsWindow(m_editWindow))
        typed = WindowTextOf(m_editWindow);
    m_editWindow = nullptr;
    MACROEVENT& event = m_events[size_t(row)];
    const DWORD old = event.value;
    event.value = MacroDelayEditResult(old, typed);
    const int description = ColumnIndexOf(LCITEM_MCREVENT_DESCRIP);
    if (description >= 0)
        SetItemText(row, description, MacroRowText(event));
    Invalidate();
    if (event.value != old)
        Notify(WM_MACRODISPLAY_CHANGED);
    // FALSE makes the control discard the typed text, so the row keeps the text set from
    // MacroRowText.
    return FALSE;
}

LRESULT CMacroDisplayItem::OnDestroy(WPARAM, LPARAM)
{
    KillTimer(kReplayTimer);
    // Raw input registered for a window that is gone would refuse every later recording.
    if (m_recorder.IsRecording()) {
        GetRawInputRegistration().Unregister();
        m_recorder.Stop();
    }
    return Default();
}

// During an edit the base class gets the messages, so that typing reaches the field. Otherwise
// WM_KEYDOWN and WM_KEYUP go to the key capture, whose result decides whether they are dispatched
// further; other messages, WM_SYSKEYDOWN among them, pass on.
BOOL CMacroDisplayItem::PreTranslateMessage(MSG* msg)
{
    if (m_editing || m_readOnly)
        return CListCtrl::PreTranslateMessage(msg);
    if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)
        return CaptureKeyFromMessage(msg, m_keyCapture);
    return FALSE;
}
