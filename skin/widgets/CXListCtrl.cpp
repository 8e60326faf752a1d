/*
 * Draws a report list through custom draw and turns clicks and menu choices into messages to the
 * parent. Cell texts stay in the native list; check states, colours and the row key live in a heap
 * vector whose pointer is the item data, so it must be freed before its item goes. Callers name
 * rows by key and columns by id, which FindRow and GetColumnIndex turn into positions. SetUp
 * subclasses the header, from which heading checks and text alignment are read. Tips exist only
 * for the cell under the pointer, and their text is fetched on demand.
 */
#include "skin/widgets/CXListCtrl.h"

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CFileDialog.h"
#include "framework/CFont.h"
#include "skin/widgets/CListPanelItem.h"

#include <windowsx.h>
// windowsx.h names a macro after a method of CWnd.
#undef SubclassWindow

#include <cstdlib>
#include <iterator>

namespace {

constexpr int kRowHeightImage = 18;
// DrawTextCell shifts text by this much, and GetTipText takes it off the column width to tell
// whether the text is cut off.
constexpr int kTextIndent = 8;
constexpr int kCheckHalfWidth = 6;
constexpr int kSelectedMarkWidth = 3;
// Low bits of a tip's tool id that hold the column; the row sits above them. Ten bits reach 1023,
// far beyond kMaxColumns.
constexpr int kTipRowShift = 10;
// Cells hold names as typed: an ampersand is a character, not a mnemonic mark.
constexpr UINT kCellTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS | DT_NOPREFIX;

UINT JustifyFormat(int headerFormat)
{
    switch (headerFormat & HDF_JUSTIFYMASK) {
    case HDF_CENTER: return DT_CENTER;
    case HDF_RIGHT: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

// The file name with its extension of a full path.
CString FileNameOf(const CString& path)
{
    WCHAR name[_MAX_FNAME] = {};
    WCHAR ext[_MAX_EXT] = {};
    if (_wsplitpath_s(path, nullptr, 0, nullptr, 0, name, _MAX_FNAME, ext, _MAX_EXT) != 0)
        return CString();
    CString result;
    result.Format(L"%s%s", name, ext);
    return result;
}

} // namespace

CXListCtrl::CXListCtrl()
{
    kind = GUIITEM_LIST;
}

CXListCtrl::~CXListCtrl()
{
    // The rows' cells are freed by this class's WM_DESTROY, which only runs while the object is
    // still a CXListCtrl.
    if (m_hWnd)
        DestroyWindow();
}

const MessageMap* CXListCtrl::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_CREATE, &CXListCtrl::OnCreate),
        MapMessage(WM_DESTROY, &CXListCtrl::OnDestroy),
        MapReflectNotify(NM_CUSTOMDRAW, &CXListCtrl::OnCustomDraw),
        MapReflectNotify(NM_CLICK, &CXListCtrl::OnClick),
        MapReflectNotify(LVN_ITEMCHANGED, &CXListCtrl::OnItemChanged),
        MapMessage(WM_ERASEBKGND, &CXListCtrl::OnEraseBkgnd),
        MapMessage(WM_PAINT, &CXListCtrl::OnPaint),
        MapMessage(WM_LBUTTONDOWN, &CXListCtrl::OnLButtonDown),
        MapMessage(WM_LBUTTONDBLCLK, &CXListCtrl::OnLButtonDblClk),
        MapMessage(WM_RBUTTONDOWN, &CXListCtrl::OnRButtonDown),
    };
    static const MessageMap map = MakeMessageMap(CListCtrl::GetMessageMap(), entries);
    return &map;
}

void CXListCtrl::PreSubclassWindow()
{
    // A list created by this object has no header yet; its WM_CREATE sets it up instead.
    if (GetHeaderCtrl())
        SetUp();
}

LRESULT CXListCtrl::OnCreate(WPARAM, LPARAM)
{
    // The native control has to handle WM_CREATE first, since SetUp needs the header it makes. A
    // result of -1 means creation failed, and nothing is set up.
    const LRESULT result = Default();
    if (result != -1)
        SetUp();
    return result;
}

void CXListCtrl::SetUp()
{
    // Both PreSubclassWindow and OnCreate can lead here; the flag keeps the header from being
    // subclassed twice.
    if (m_headerSubclassed)
        return;
    HWND header = GetHeaderCtrl();
    if (!header)
        return;
    m_header.SubclassWindow(header);
    m_headerSubclassed = true;
    // A report list makes its rows at least as high as its small images, so this list serves only
    // to give 18 pixel rows. OnCustomDraw skips the native drawing, and no icon appears.
    if (m_rowHeightImages.Create(kRowHeightImage, kRowHeightImage, ILC_COLOR4, 10, 10))
        SetImageList(m_rowHeightImages, LVSIL_SMALL);
    m_tip.Create(this);
}

LRESULT CXListCtrl::OnDestroy(WPARAM, LPARAM)
{
    // Must come before Default: the vectors are reachable only through the item data, which goes
    // with the items.
    FreeRows();
    m_tip.DestroyWindow();
    return Default();
}

void CXListCtrl::SetListFont(CFont* font)
{
    // Stored even when null, but a null font leaves the list and its tips with the font they had.
    m_tooltipFont = font;
    if (!font)
        return;
    SetFont(*font, TRUE);
    m_tip.SetFont(*font, FALSE);
}

int CXListCtrl::AddColumn(LPCWSTR text, int columnId, int type, int width, BOOL exclusive, CBitmap* unchecked,
                          CBitmap* checked, CBitmap* mask)
{
    if (int(m_columns.size()) >= kMaxColumns || columnId == -1 || type == -1 || m_columns.count(columnId))
        return -1;
    XLISTCOLUMN column;
    column.type = type;
    column.unchecked = unchecked;
    column.checked = checked;
    column.mask = mask;
    column.exclusive = exclusive;
    // Taken before the map grows, so columns are numbered in the order they are added: the third
    // gets index 2. That matches the native position, as each one is inserted at the end.
    column.index = int(m_columns.size());
    m_columns[columnId] = column;
    // Check boxes sit in the middle of their cells, and so does their heading.
    const bool centred = type == kListCellCheckBox;
    InsertColumn(column.index, text ? text : L"", centred ? LVCFMT_CENTER : LVCFMT_LEFT, width);
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    // The list keeps its first column left-aligned whatever it is asked, so the heading is told itself.
    if (centred && m_header.GetSafeHwnd() && m_header.GetItem(column.index, &item)) {
        item.fmt = (item.fmt & ~HDF_JUSTIFYMASK) | HDF_CENTER;
        m_header.SetItem(column.index, &item);
    }
    return column.index;
}

int CXListCtrl::InsertRow(int index, COLORREF textColour, COLORREF backColour, COLORREF selTextColour,
                          COLORREF selBackColour)
{
    if (index < 0)
        return -1;
    // The native list appends when index lies past the end, so the code below uses the returned
    // row, not the requested index.
    const int row = InsertItem(index, L"");
    if (row < 0)
        return -1;
    // Every row has at least the cell that holds its colours and key.
    const size_t count = m_columns.empty() ? 1 : m_columns.size();
    // The size is fixed now: a column added later has no cell in this row, and Cell returns null
    // for it. From a successful SetItemData on, the item owns the vector and FreeRows deletes it.
    auto* cells = new Cells(count);
    XLISTCELL& first = cells->front();
    first.textColour = textColour;
    first.backColour = backColour;
    first.selTextColour = selTextColour;
    first.selBackColour = selBackColour;
    // On failure both halves are undone, so no item stays behind without its cells.
    if (!SetItemData(row, reinterpret_cast<DWORD_PTR>(cells))) {
        delete cells;
        DeleteItem(row);
        return -1;
    }
    return row;
}

BOOL CXListCtrl::SetRowKey(int row, int rowKey)
{
    Cells* cells = RowCells(row);
    if (!cells)
        return FALSE;
    // Duplicates are not checked; FindRow returns the topmost row with a given key.
    cells->front().rowKey = rowKey;
    return TRUE;
}

BOOL CXListCtrl::SetCellText(int columnId, LPCWSTR text, int rowKey)
{
    const int row = FindRow(rowKey);
    const int index = GetColumnIndex(columnId);
    // The text goes to the native list, not to the row's cells, so it also works for a column the
    // row has no cell for.
    if (row < 0 || index < 0 || !SetItemText(row, index, text ? text : L""))
        return FALSE;
    RedrawCell(columnId, row);
    return TRUE;
}

BOOL CXListCtrl::SetCellCheck(int columnId, int state, int rowKey)
{
    // Setting -1 takes the check box away, and the cell is then drawn as text.
    if (state < -1 || state > 1)
        return FALSE;
    const int row = FindRow(rowKey);
    XLISTCELL* cell = Cell(row, GetColumnIndex(columnId));
    if (!cell)
        return FALSE;
    cell->check = state;
    RedrawCell(columnId, row);
    // The heading follows a change made by code too, but the parent is not notified, unlike in
    // ToggleCheck.
    UpdateHeaderCheck(columnId);
    return TRUE;
}

int CXListCtrl::GetCellCheck(int columnId, int rowKey) const
{
    const XLISTCELL* cell = Cell(FindRow(rowKey), GetColumnIndex(columnId));
    return cell ? cell->check : -1;
}

void CXListCtrl::FreeRows()
{
    if (!m_hWnd)
        return;
    for (int row = GetItemCount() - 1; row >= 0; --row) {
        delete RowCells(row);
        // Clearing the pointer makes RowCells return null from here on and lets FreeRows run
        // again, as when the window is destroyed later.
        SetItemData(row, 0);
    }
}

void CXListCtrl::DeleteAllRows()
{
    // Deleting the items first would lose the only pointers to the cells.
    FreeRows();
    DeleteAllItems();
}

CXListCtrl::Cells* CXListCtrl::RowCells(int row) const
{
    // The range check lets callers pass -1 from a failed lookup or hit test and simply get null
    // back.
    if (!m_hWnd || row < 0 || row >= GetItemCount())
        return nullptr;
    return reinterpret_cast<Cells*>(GetItemData(row));
}

// Null for an unknown row, a negative column or a column beyond the row's cells, so callers can
// chain FindRow and GetColumnIndex without checking either.
XLISTCELL* CXListCtrl::Cell(int row, int columnIndex) const
{
    Cells* cells = RowCells(row);
    if (!cells || columnIndex < 0 || columnIndex >= int(cells->size()))
        return nullptr;
    return &(*cells)[size_t(columnIndex)];
}

const XLISTCOLUMN* CXListCtrl::Column(int columnId) const
{
    auto found = m_columns.find(columnId);
    return found == m_columns.end() ? nullptr : &found->second;
}

const XLISTCOLUMN* CXListCtrl::ColumnAt(int columnIndex) const
{
    // The map is ordered by column id, not by position, so finding an index takes a scan; with at
    // most kMaxColumns entries that is short.
    for (const auto& entry : m_columns)
        if (entry.second.index == columnIndex)
            return &entry.second;
    return nullptr;
}

int CXListCtrl::FindRow(int rowKey) const
{
    for (int row = 0; m_hWnd && row < GetItemCount(); ++row) {
        const Cells* cells = RowCells(row);
        // The key is stored in the first cell. Rows not yet given a key hold -1, so searching for
        // -1 finds the first of those.
        if (cells && cells->front().rowKey == rowKey)
            return row;
    }
    return -1;
}

int CXListCtrl::GetRowKey(int row) const
{
    const Cells* cells = RowCells(row);
    return cells ? cells->front().rowKey : -1;
}

int CXListCtrl::GetSelectedRowKey() const
{
    // GetNextItem gives the first selected row, or -1 for none, which GetRowKey passes on as -1.
    return m_hWnd ? GetRowKey(GetNextItem(-1, LVNI_SELECTED)) : -1;
}

int CXListCtrl::GetColumnId(int columnIndex) const
{
    for (const auto& entry : m_columns)
        if (entry.second.index == columnIndex)
            return entry.first;
    return -1;
}

int CXListCtrl::GetColumnIndex(int columnId) const
{
    const XLISTCOLUMN* column = Column(columnId);
    return column ? column->index : -1;
}

BOOL CXListCtrl::SetRowColors(int row, COLORREF backColour, COLORREF selBackColour)
{
    Cells* cells = RowCells(row);
    if (!cells)
        return FALSE;
    XLISTCELL& first = cells->front();
    // Both text colours become green here, replacing those given to InsertRow; only the
    // backgrounds are the caller's choice.
    first.textColour = 0x00FF00;
    first.selTextColour = 0x00FF00;
    first.backColour = backColour;
    first.selBackColour = selBackColour;
    // The id -1 cannot belong to a column, as AddColumn refuses it, so RedrawCell repaints the
    // whole row.
    RedrawCell(-1, row);
    return TRUE;
}

void CXListCtrl::SetBkColor(COLORREF colour)
{
    m_backColour = colour;
    CListCtrl::SetBkColor(colour);
}

int CXListCtrl::CountChecked(int columnId) const
{
    const int index = GetColumnIndex(columnId);
    if (index < 0)
        return -1;
    int count = 0;
    for (int row = 0; row < GetItemCount(); ++row) {
        const XLISTCELL* cell = Cell(row, index);
        // Cells without a check box hold -1 and missing cells are null; neither counts as checked.
        count += cell && cell->check == 1;
    }
    return count;
}

int CXListCtrl::GetHeaderCheck(int columnId) const
{
    const int index = GetColumnIndex(columnId);
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    // The HDF_IMAGE flag tells whether the heading has a check box at all; without it iImage means
    // nothing.
    if (index < 0 || !m_header.GetSafeHwnd() || !m_header.GetItem(index, &item) || !(item.fmt & HDF_IMAGE))
        return -1;
    return item.iImage;
}

BOOL CXListCtrl::SetHeaderCheck(int columnId, int state)
{
    const int index = GetColumnIndex(columnId);
    HDITEMW item{};
    // The present format is read first, so that adding HDF_IMAGE keeps the heading's alignment and
    // text flags.
    item.mask = HDI_FORMAT;
    if (index < 0 || !m_header.GetSafeHwnd() || !m_header.GetItem(index, &item))
        return FALSE;
    item.mask = HDI_FORMAT | HDI_IMAGE;
    item.fmt |= HDF_IMAGE;
    item.iImage = state ? 1 : 0;
    return m_header.SetItem(index, &item);
}

void CXListCtrl::UpdateHeaderCheck(int columnId)
{
    // Only a heading that SetHeaderCheck has already given a box is touched. It is ticked when all
    // rows are checked: 2 of 3 gives 0, 3 of 3 gives 1. A row without a box in this column keeps
    // it unticked.
    if (GetHeaderCheck(columnId) != -1)
        SetHeaderCheck(columnId, CountChecked(columnId) == GetItemCount() ? 1 : 0);
}

CRect CXListCtrl::CellRect(int row, int columnIndex) const
{
    CRect rect;
    if (!GetSubItemRect(row, columnIndex, LVIR_BOUNDS, &rect))
        return CRect();
    // The list reports the whole row for column 0.
    if (columnIndex == 0)
        rect.right = rect.left + GetColumnWidth(0);
    return rect;
}

void CXListCtrl::RedrawCell(int columnId, int row)
{
    if (!m_hWnd)
        return;
    const int index = GetColumnIndex(columnId);
    CRect rect;
    // An unknown column id, such as the -1 from SetRowColors, selects the whole row instead of one
    // cell.
    if (index >= 0)
        rect = CellRect(row, index);
    else if (!GetItemRect(row, &rect, LVIR_BOUNDS))
        return;
    InvalidateRect(rect, FALSE);
    // Paints at once instead of waiting for the next WM_PAINT, so a change is on screen before the
    // parent is told of it.
    UpdateWindow();
}

void CXListCtrl::SendToParent(UINT message, WPARAM w, LPARAM l) const
{
    ::SendMessageW(GetParent(), message, w, l);
}

LRESULT CXListCtrl::OnCustomDraw(WPARAM, LPARAM l)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
    // The stages form a chain: the list asks about the whole control, then each item, then each
    // cell, and a cell is announced only if the two earlier answers request it. Drawing happens
    // only in the last stage.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: break;
    default: return CDRF_DODEFAULT;
    }
    const int row = int(draw->nmcd.dwItemSpec);
    const int index = draw->iSubItem;
    const XLISTCELL* first = Cell(row, 0);
    draw->clrText = first ? first->textColour : m_textColour;
    draw->clrTextBk = first ? first->backColour : m_backColour;
    const CRect rect = CellRect(row, index);
    CDC dc;
    // The device context belongs to the list, so it is detached again before dc goes out of scope.
    dc.Attach(draw->nmcd.hdc);
    dc.FillSolidRect(rect, m_backColour);
    const XLISTCELL* cell = Cell(row, index);
    const XLISTCOLUMN* column = ColumnAt(index);
    const bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // The cell's own check value decides, not the column's type: a row whose check is -1 shows
    // text even in a check-box column.
    if (cell && column && cell->check != -1)
        DrawCheckCell(dc, rect, *column, cell->check, selected ? m_selBackColour : m_backColour);
    else
        DrawTextCell(dc, rect, row, index, first);
    // Drawn after the cell, whose background fill would otherwise cover the mark.
    if (selected && index == 0)
        dc.FillSolidRect(CRect(rect.left, rect.top, rect.left + kSelectedMarkWidth, rect.bottom), m_markColour);
    dc.Detach();
    // Keeps the native list from drawing its own text and selection over the cell.
    return CDRF_SKIPDEFAULT;
}

LRESULT CXListCtrl::OnItemChanged(WPARAM, LPARAM l)
{
    // The list repaints a row whose selection changed only from its label on, which would leave the
    // selection mark and band at the row's left edge as they were: the whole row is repainted.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(l);
    CRect row;
    // The exclusive or is nonzero only if the selected bit really changed, so focus changes alone
    // cause no repaint.
    if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED)
        && change->iItem >= 0 && GetItemRect(change->iItem, &row, LVIR_BOUNDS)) {
        row.left = 0;
        InvalidateRect(row, FALSE);
    }
    return 0;
}

void CXListCtrl::DrawCheckCell(CDC& dc, const CRect& cell, const XLISTCOLUMN& column, int state, COLORREF back) const
{
    dc.FillSolidRect(cell, back);
    CBitmap* face = state == 1 ? column.checked : column.unchecked;
    // Without a bitmap for this state, the cell stays plain background.
    if (!face || !face->GetSafeHandle())
        return;
    const CSize size = face->GetSize();
    // A 13 pixel face in a 60 pixel cell starting at 100 lands at 100 + 47 / 2 = 123.
    const int x = cell.left + (cell.Width() - size.cx) / 2;
    const int y = cell.top + (cell.Height() - size.cy) / 2;
    CDC source;
    source.CreateCompatibleDC(dc);
    source.SelectObject(*face);
    // A bitmap larger than its cell gets a start outside it, so drawing is clipped to the cell.
    // The list goes on using this context for other cells, hence the save and restore.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    if (column.mask && column.mask->GetSafeHandle()) {
        // White mask parts show the background: face ^ (background ^ face) where the mask is white.
        CBitmap composed;
        // Made compatible with dc, not mem: a new memory context holds a monochrome bitmap, and
        // one made from it would lose the colours.
        composed.CreateCompatibleBitmap(dc, size.cx, size.cy);
        CDC mem;
        mem.CreateCompatibleDC(dc);
        mem.SelectObject(composed);
        CDC maskDc;
        maskDc.CreateCompatibleDC(dc);
        maskDc.SelectObject(*column.mask);
        // One colour byte traced, with back 0x30 and face 0xF0: the first XOR gives 0xC0. White
        // mask (0xFF) keeps it, and the second XOR returns 0x30, the background. Black mask (0)
        // clears it, and the second XOR gives 0xF0, the face. The order of the three blits
        // matters.
        mem.FillSolidRect(CRect(0, 0, size.cx, size.cy), back);
        mem.BitBlt(0, 0, size.cx, size.cy, source, 0, 0, SRCINVERT);
        mem.BitBlt(0, 0, size.cx, size.cy, maskDc, 0, 0, SRCAND);
        mem.BitBlt(0, 0, size.cx, size.cy, source, 0, 0, SRCINVERT);
        dc.BitBlt(x, y, size.cx, size.cy, mem, 0, 0);
    } else {
        dc.BitBlt(x, y, size.cx, size.cy, source, 0, 0);
    }
    ::RestoreDC(dc, saved);
}

void CXListCtrl::DrawTextCell(CDC& dc, const CRect& cell, int row, int columnIndex, const XLISTCELL* first) const
{
    const bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    COLORREF text = m_textColour, back = m_backColour;
    // The row's own colours win; the list's colours serve only rows without cells.
    if (first) {
        text = selected ? first->selTextColour : first->textColour;
        back = selected ? first->selBackColour : first->backColour;
    } else if (selected) {
        text = m_selTextColour;
        back = m_selBackColour;
    }
    dc.FillSolidRect(cell, back);
    // The background is already filled, so an empty cell still shows the selection.
    const CString content = GetItemText(row, columnIndex);
    if (content.IsEmpty())
        return;
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    // Alignment comes from the heading, not from the list's column, so a first column that
    // AddColumn centred through the header has centred text too. If it cannot be read, the text
    // goes left.
    if (!m_header.GetSafeHwnd() || !m_header.GetItem(columnIndex, &item))
        item.fmt = HDF_LEFT;
    CRect rect = cell;
    // Only the left side is indented: right-aligned text ends at the cell's edge, and centred text
    // sits 4 pixels right of the middle.
    rect.left += kTextIndent;
    dc.SetTextColor(text);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(content, &rect, kCellTextFormat | JustifyFormat(item.fmt));
}

LRESULT CXListCtrl::OnClick(WPARAM, LPARAM)
{
    ::ReleaseCapture();
    return 0;
}

LRESULT CXListCtrl::OnEraseBkgnd(WPARAM w, LPARAM)
{
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(w));
    dc.FillSolidRect(GetClientRect(), m_backColour);
    dc.Detach();
    return TRUE;
}

LRESULT CXListCtrl::OnPaint(WPARAM, LPARAM)
{
    // With rows present, the native painting runs and calls OnCustomDraw for the cells. An empty
    // list has no cells to draw and just fills the area below the visible header.
    if (GetItemCount() > 0)
        return Default();
    CPaintDC dc(this);
    CRect area = GetClientRect();
    if (m_header.GetSafeHwnd() && m_header.IsWindowVisible())
        area.top += m_header.GetWindowRect().Height();
    dc.FillSolidRect(area, m_backColour);
    return 0;
}

int CXListCtrl::CellAt(int row, POINT point) const
{
    for (int index = 0; index < GetColumnCount(); ++index) {
        const CRect rect = CellRect(row, index);
        // Only x is tested, as the caller has already found the row. The right edge is excluded,
        // so a pixel between two columns belongs to one of them.
        if (point.x < rect.left || point.x >= rect.right)
            continue;
        const XLISTCELL* cell = Cell(row, index);
        if (cell && cell->check != -1) {
            // In a cell from 100 to 160 the centre is 130, so x from 124 to 136 hits the box.
            // Elsewhere in the cell the result is -1, and the click toggles nothing.
            const int centre = (rect.left + rect.right) / 2;
            return std::abs(point.x - centre) <= kCheckHalfWidth ? index : -1;
        }
        return index;
    }
    return -1;
}

void CXListCtrl::ToggleCheck(int row, int columnIndex)
{
    const XLISTCOLUMN* column = ColumnAt(columnIndex);
    XLISTCELL* cell = Cell(row, columnIndex);
    if (!column || !cell)
        return;
    const int columnId = GetColumnId(columnIndex);
    if (column->exclusive) {
        // A radio button cannot be switched off by clicking it; the click changes nothing and the
        // parent gets no WM_XLISTCTRL_CHECKCHANGED.
        if (cell->check == 1)
            return;
        for (int other = 0; other < GetItemCount(); ++other) {
            XLISTCELL* box = Cell(other, columnIndex);
            // Only cells with a check box are radio buttons; the others stay without one.
            if (box && box->check != -1 && other != row) {
                // The parent hears nothing of the boxes cleared here. The single message below
                // names the newly checked row, and the parent must infer the rest.
                box->check = 0;
                RedrawCell(columnId, other);
            }
        }
        cell->check = 1;
    } else {
        cell->check = cell->check == 1 ? 0 : 1;
    }
    RedrawCell(columnId, row);
    // A local copy, as the message carries a pointer. SendMessageW returns only after the parent
    // has handled it, so the copy lives long enough.
    const BYTE state = BYTE(cell->check);
    XLISTCTRLCHECK info{GetRowKey(row), columnIndex, &state};
    SendToParent(WM_XLISTCTRL_CHECKCHANGED, WPARAM(m_hWnd), LPARAM(&info));
    // Runs after the message, so a parent asking for GetHeaderCheck while handling it still sees
    // the old heading. It uses only the column id, not cell, which the parent may have freed by
    // deleting rows.
    UpdateHeaderCheck(columnId);
}

LRESULT CXListCtrl::OnLButtonDown(WPARAM, LPARAM l)
{
    ::ReleaseCapture();
    const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    const int row = HitTest(point);
    // A click outside the rows gives -1, for which RowCells is null, so only the click message is
    // sent.
    if (RowCells(row)) {
        const int index = CellAt(row, point);
        const XLISTCELL* cell = Cell(row, index);
        if (cell && cell->check != -1)
            ToggleCheck(row, index);
    }
    // Follows any check message and comes before Default, so GetSelectedRowKey still reports the
    // earlier selection while the parent handles it.
    SendToParent(WM_XLISTCTRL_CLICKED, WPARAM(row >= 0 ? GetRowKey(row) : -1), LPARAM(m_hWnd));
    return Default();
}

LRESULT CXListCtrl::OnLButtonDblClk(WPARAM, LPARAM l)
{
    LVHITTESTINFO info{};
    info.pt = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    SubItemHitTest(&info);
    XLISTCTRLCELL cell{info.iItem >= 0 ? GetRowKey(info.iItem) : -1, info.iSubItem, 0};
    SendToParent(WM_XLISTCTRL_DBLCLK, WPARAM(m_hWnd), LPARAM(&cell));
    return Default();
}

LRESULT CXListCtrl::OnRButtonDown(WPARAM, LPARAM l)
{
    ::ReleaseCapture();
    // The list finishes its own right-click handling before the menu opens.
    const LRESULT result = Default();
    if (!m_menu)
        return result;
    LVHITTESTINFO info{};
    info.pt = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    SubItemHitTest(&info);
    // On a row the menu is aligned with the cell's top edge, elsewhere with the pointer.
    const int top = info.iItem >= 0 ? CellRect(info.iItem, info.iSubItem).top : info.pt.y;
    const int choice = m_menu->ShowList(this, 0, info.pt.x, top);
    const CString text = choice >= 0 ? m_menu->GetText(choice) : CString();
    // The menu text is held in a local string so that its pointer stays valid during the call. A
    // dismissed menu is passed on as null, not dropped.
    RunMenuChoice(info.iItem, choice >= 0 ? static_cast<LPCWSTR>(text) : nullptr);
    return result;
}

BOOL CXListCtrl::ChooseProgram(CString* path)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"*.exe|*.exe||", this);
    // On cancel, path is left untouched.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *path = dialog.GetPathName();
    return TRUE;
}

void CXListCtrl::RunMenuChoice(int row, LPCWSTR text)
{
    const int rowKey = row >= 0 ? GetRowKey(row) : -1;
    const bool onRow = RowCells(row) != nullptr;
    // The two $ entries are handled here, ignoring case, and only on a row that has cells. Any
    // other choice, a dismissed menu or a click off the rows goes to the parent as
    // WM_XLISTCTRL_MENUCOMMAND.
    if (text && onRow && CString(text).CompareNoCase(L"$AssignApplication") == 0) {
        CString path;
        // Cancelling the dialog changes no cell and sends no message.
        if (!ChooseProgram(&path))
            return;
        // The cell shows only the file name while the parent gets the full path: C:\Tools\app.exe
        // appears as app.exe.
        SetCellText(kListProgramColumnId, FileNameOf(path), rowKey);
        XLISTCTRLTEXT info{rowKey, kListProgramColumnId, path};
        SendToParent(WM_XLISTCTRL_APPCHANGED, WPARAM(m_hWnd), LPARAM(&info));
        return;
    }
    if (text && onRow && CString(text).CompareNoCase(L"$UnassignApplication") == 0) {
        // The parent first gets the empty program text, then, if the row has the check-box cell,
        // its new state. The cell is looked up after the first message, since the parent may have
        // changed the rows.
        SetCellText(kListProgramColumnId, L"", rowKey);
        XLISTCTRLTEXT info{rowKey, kListProgramColumnId, L""};
        SendToParent(WM_XLISTCTRL_APPCHANGED, WPARAM(m_hWnd), LPARAM(&info));
        // A row with fewer cells has no such check box to clear.
        if (XLISTCELL* box = Cell(row, kListProgramCheckColumn)) {
            box->check = 0;
            RedrawCell(kListProgramCheckColumn, row);
            const BYTE state = 0;
            XLISTCTRLCHECK check{rowKey, kListProgramCheckColumn, &state};
            SendToParent(WM_XLISTCTRL_CHECKCHANGED, WPARAM(m_hWnd), LPARAM(&check));
        }
        return;
    }
    // The column field is 0 here whichever cell was clicked.
    XLISTCTRLTEXT info{rowKey, 0, text};
    SendToParent(WM_XLISTCTRL_MENUCOMMAND, WPARAM(m_hWnd), LPARAM(&info));
}

CString CXListCtrl::GetTipText(int row, int columnIndex) const
{
    const XLISTCOLUMN* column = ColumnAt(columnIndex);
    if (!column || (column->type != kListCellEdit && column->type != kListCellFileDialog))
        return CString();
    if (row < 0 || row >= GetItemCount())
        return CString();
    const CString text = GetItemText(row, columnIndex);
    if (text.IsEmpty())
        return CString();
    CClientDC dc(const_cast<CXListCtrl*>(this));
    // The text has to be measured in the list's own font; a new device context starts with the
    // system default.
    if (HFONT font = GetFont())
        dc.SelectObject(font);
    CRect measured;
    // DT_CALCRECT only measures: it sets the rectangle to the text's size and draws nothing.
    dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE);
    // In a 100 pixel column, text of 93 pixels or more gets a tip, while 92 still fits beside the
    // indent.
    return measured.Width() > GetColumnWidth(columnIndex) - kTextIndent ? text : CString();
}

void CXListCtrl::TrackTip(const MSG* msg)
{
    if (!m_tip.GetSafeHwnd())
        return;
    LVHITTESTINFO info{};
    info.pt = POINT{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    SubItemHitTest(&info);
    const int top = GetTopIndex();
    // The count per page covers only fully visible rows; the inclusive upper bound admits one cut
    // off at the bottom. With top row 5 and 10 per page, rows 5 to 15 pass.
    const bool visible = info.iItem >= 0 && info.iItem >= top && info.iItem <= top + GetCountPerPage();
    // Row 2, column 3 gives (2 * 1024 + 3) + 1 = 2052. The added 1 keeps 0 free to mean no tool,
    // as row 0, column 0 would otherwise give 0.
    const UINT_PTR tool = visible ? ((UINT_PTR(info.iItem) << kTipRowShift) | UINT_PTR(info.iSubItem)) + 1 : 0;
    // Work is done only when the pointer enters another cell; the old tool is removed first, so at
    // most one is registered.
    if (tool != m_tipTool) {
        if (m_tipTool) {
            TTTOOLINFOW old{};
            old.cbSize = sizeof(old);
            old.hwnd = m_hWnd;
            old.uId = m_tipTool;
            m_tip.SendMessage(TTM_DELTOOLW, 0, LPARAM(&old));
        }
        m_tipTool = tool;
        if (tool) {
            CRect cell = CellRect(info.iItem, info.iSubItem);
            const CRect client = GetClientRect();
            // A column can run past the window's edge, so the tool's area is cut to the visible
            // part.
            if (cell.right > client.right)
                cell.right = client.right;
            // The text is not stored with the tool: the tip asks for it with TTN_NEEDTEXTW, which
            // OnNotify answers with the cell's current text.
            m_tip.AddTool(this, LPSTR_TEXTCALLBACKW, cell, tool);
        }
    }
    // Relayed even when the cell is unchanged, because the tip control times its showing and
    // hiding by these messages.
    m_tip.RelayEvent(const_cast<MSG*>(msg));
}

BOOL CXListCtrl::OnNotify(WPARAM w, LPARAM l, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(l);
    if (header && m_tip.GetSafeHwnd() && header->hwndFrom == m_tip.GetSafeHwnd() && header->code == TTN_NEEDTEXTW) {
        auto* display = reinterpret_cast<NMTTDISPINFOW*>(l);
        // Undoes the 1 added in TrackTip: 2052 becomes 2051, which splits into row 2 and column 3.
        // If GetTipText finds that the text fits, the empty answer keeps the tip from showing.
        const UINT_PTR tool = header->idFrom - 1;
        const CString text = GetTipText(int(tool >> kTipRowShift), int(tool & ((1u << kTipRowShift) - 1)));
        // The text field holds 79 characters and the terminating NUL.
        lstrcpynW(display->szText, text, int(std::size(display->szText)));
        // Points into the notification's own buffer, which outlives this method; the local string
        // does not.
        display->lpszText = display->szText;
        *result = 0;
        return TRUE;
    }
    return CListCtrl::OnNotify(w, l, result);
}

BOOL CXListCtrl::PreTranslateMessage(MSG* msg)
{
    // The space bar never toggles anything.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE)
        return TRUE;
    // Only messages for the list window itself count, as those for the header carry coordinates
    // relative to the header.
    if (msg->hwnd == m_hWnd && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
        TrackTip(msg);
    return CListCtrl::PreTranslateMessage(msg);
}
