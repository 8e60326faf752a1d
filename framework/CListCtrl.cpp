/*
 * Fills the list-view structures for calls that need more than a plain macro, then sends them to
 * the control. Where a structure has a mask, its bits tell the control which fields count, so an
 * optional argument takes effect only when its bit is set. Nothing is remembered here: texts, item
 * data and states live in the control.
 */
#include "framework/CListCtrl.h"

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width)
{
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    info.fmt = format;
    info.pszText = const_cast<LPWSTR>(heading ? heading : L"");
    info.iSubItem = column;
    // A negative width keeps LVCF_WIDTH out of the mask and so leaves the width to the control.
    if (width >= 0) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    return ListView_InsertColumn(m_hWnd, column, &info);
}

int CListCtrl::InsertItem(int index, LPCWSTR text, int image)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text ? text : L"");
    if (image >= 0) {
        item.mask |= LVIF_IMAGE;
        item.iImage = image;
    }
    // A list with a sorting style may place the row elsewhere, so later calls for this row need
    // the returned index.
    return ListView_InsertItem(m_hWnd, &item);
}

BOOL CListCtrl::SetItemText(int index, int column, LPCWSTR text)
{
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<LPWSTR>(text ? text : L"");
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int column) const
{
    // LVM_GETITEMTEXT does not tell the length: grow the buffer until the text fits.
    CString text;
    for (int size = 256; size <= 65536; size *= 2) {
        LVITEMW item{};
        item.iSubItem = column;
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size);
        const int length = static_cast<int>(
            SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
        text.ReleaseBuffer(length);
        // A full buffer may mean cut text: 255 units in a 256-unit buffer cause a retry with 512.
        // After the pass with 65536 the text is kept as it is.
        if (length < size - 1)
            break;
    }
    return text;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return ListView_SetItem(m_hWnd, &item);
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // 0 can mean a failed read as well as a stored 0.
    return ListView_GetItem(m_hWnd, &item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    // Only bits set in mask change: state 0 with mask LVIS_SELECTED deselects the row. Index -1
    // addresses all rows.
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::HitTest(POINT point, UINT* flags) const
{
    LVHITTESTINFO info{};
    info.pt = point;
    const int index = ListView_HitTest(m_hWnd, &info);
    // The flags are filled in even when the index is -1, and then tell where the point lies.
    if (flags)
        *flags = info.flags;
    return index;
}
