/*
 * Wraps a list-view control in thin calls that send its messages to m_hWnd. In a report view
 * columns come first, since sub-item texts show only in columns that exist; rows are then inserted
 * and filled by index. Indices shift when rows are inserted, deleted or sorted, so a lasting link
 * to a row goes through its item data or MapIndexToID.
 */
#pragma once

#include "framework/CWnd.h"

#include <commctrl.h>

// A list-view control. Indices are rows, columns are sub-items; -1 means none.
class CListCtrl : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_LISTVIEWW, L"", style, rect, parent, id);
    }

    int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnWidth(int column) const { return ListView_GetColumnWidth(m_hWnd, column); }
    HWND GetHeaderCtrl() const { return ListView_GetHeader(m_hWnd); }

    int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
    int InsertItem(int index, LPCWSTR text, int image = -1);
    // Later rows move up by one, so delete several rows from the highest index down.
    BOOL DeleteItem(int index) { return ListView_DeleteItem(m_hWnd, index); }
    BOOL DeleteAllItems() { return ListView_DeleteAllItems(m_hWnd); }
    BOOL SetItemText(int index, int column, LPCWSTR text);
    CString GetItemText(int index, int column) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const { return ListView_GetItemState(m_hWnd, index, mask); }
    // The search excludes start itself; -1 begins with the first row.
    int GetNextItem(int start, UINT flags) const { return ListView_GetNextItem(m_hWnd, start, flags); }

    BOOL GetItemRect(int index, RECT* rect, UINT code) const { return ListView_GetItemRect(m_hWnd, index, rect, code); }
    BOOL GetSubItemRect(int index, int column, UINT code, RECT* rect) const
    {
        // The code and column travel to the control inside rect, so rect must not be NULL. Column
        // 0 with LVIR_BOUNDS gives the whole row.
        return ListView_GetSubItemRect(m_hWnd, index, column, code, rect);
    }
    int HitTest(POINT point, UINT* flags = nullptr) const;
    // The caller sets info->pt; the row and column found come back in info too.
    int SubItemHitTest(LVHITTESTINFO* info) const { return ListView_SubItemHitTest(m_hWnd, info); }
    BOOL EnsureVisible(int index, BOOL partialOk) { return ListView_EnsureVisible(m_hWnd, index, partialOk); }
    int GetTopIndex() const { return ListView_GetTopIndex(m_hWnd); }
    int GetCountPerPage() const { return ListView_GetCountPerPage(m_hWnd); }

    // Without LVS_SHAREIMAGELISTS the control destroys the list itself, so a CImageList must not
    // go on owning it.
    HIMAGELIST SetImageList(HIMAGELIST list, int kind) { return ListView_SetImageList(m_hWnd, list, kind); }
    BOOL SetTextColor(COLORREF colour) { return ListView_SetTextColor(m_hWnd, colour); }
    BOOL SetBkColor(COLORREF colour) { return ListView_SetBkColor(m_hWnd, colour); }
    COLORREF SetOutlineColor(COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(LVM_SETOUTLINECOLOR, 0, colour));
    }
    DWORD GetExtendedStyle() const { return ListView_GetExtendedListViewStyle(m_hWnd); }
    DWORD SetExtendedStyle(DWORD style)
    {
        // A zero mask replaces the whole set; to add one style, combine it with
        // GetExtendedStyle().
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
    }

    // compare receives the item data of two rows, not their indices, so SetItemData has to come
    // first.
    BOOL SortItems(PFNLVCOMPARE compare, LPARAM data) { return ListView_SortItems(m_hWnd, compare, data); }
    UINT MapIndexToID(int index) const { return ListView_MapIndexToID(m_hWnd, index); }
    HWND EditLabel(int index) { return ListView_EditLabel(m_hWnd, index); }
    // NULL while no label is being edited.
    HWND GetEditControl() const { return ListView_GetEditControl(m_hWnd); }
};
