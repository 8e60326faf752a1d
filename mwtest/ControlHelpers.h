#pragma once

#include "framework/CListCtrl.h"
#include "framework/CString.h"
#include "mwtest/FeatureAccess.h"

#include <windows.h>

// Widens a combo box's drop-down list to its longest entry (never narrower than the box).
void FitComboDroppedWidth(HWND combo);

// The list rules of every page: full-row selection and grid lines added to the list's extended
// style, then the columns.
struct ListColumn
{
    LPCWSTR heading;
    int width;
    int format;
};
template <size_t N> void PrepareReportList(CListCtrl& list, const ListColumn (&columns)[N])
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (size_t i = 0; i < N; ++i)
        list.InsertColumn(static_cast<int>(i), columns[i].heading, columns[i].format, columns[i].width);
}

// Appends a row at the end and gives it its data; the row's index.
int AppendRow(CListCtrl& list, LPCWSTR text, DWORD_PTR data = 0);

// Rows that each own one reference to a middleware object in their item data.
template <class T> T* RowObject(const CListCtrl& list, int row)
{
    return row >= 0 && row < list.GetItemCount() ? reinterpret_cast<T*>(list.GetItemData(row)) : nullptr;
}
// Releases every row's object and empties the list.
template <class T> void ReleaseRows(CListCtrl& list)
{
    if (!list.GetSafeHwnd())
        return;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (T* object = RowObject<T>(list, row))
            object->Release();
        list.SetItemData(row, 0);
    }
    list.DeleteAllItems();
}
// Appends the row of the index-th object, numbered from 0; the object's reference moves to the
// row. -1, with the object released, when the row cannot be added.
template <class T> int AppendObjectRow(CListCtrl& list, LONG index, T* object)
{
    CString number;
    number.Format(L"%d", static_cast<int>(index));
    const int row = AppendRow(list, number, reinterpret_cast<DWORD_PTR>(object));
    if (row < 0)
        object->Release();
    return row;
}

// Appends a row for each object that get(index, &object) gives, from index 0 until it fails:
// the row's number, then the object's name in column 1 (empty when it cannot be read).
template <class T, class TGet> void FillNamedRows(CListCtrl& list, TGet get)
{
    for (LONG index = 0;; ++index) {
        T* object = nullptr;
        if (FAILED(get(index, &object)) || !object)
            return;
        const int row = AppendObjectRow(list, index, object);
        if (row < 0)
            return;
        CString name;
        if (ReadName(object, &name))
            list.SetItemText(row, 1, name);
    }
}

// Whether a list's change notice tells of a row's check box switched, by a click on it or by the
// space bar: the list has switched it already. A check box list's own change notice is the one
// way to hear of both.
bool IsCheckBoxSwitch(const NMLISTVIEW& change);

// Shows the first popup of a menu resource at the cursor and returns the command chosen, 0 for none.
UINT TrackContextMenu(const CWnd& owner, UINT menuId);

// Combo-box entries: the position of the new entry, or -1.
int InsertComboEntry(HWND combo, int position, LPCWSTR text, DWORD_PTR data = 0);
int GetComboSelection(HWND combo);
DWORD_PTR GetComboData(HWND combo, int position);
CString GetComboText(HWND combo, int position);
CString WindowTextOf(HWND control);
// The whole number from 0 to 2147483647 that an edit holds, with spaces around it; an empty edit
// is 0. False for anything else, which is refused rather than cut to fit or read as 0.
bool ReadWholeNumber(HWND edit, LONG* value);

// Enables one control of a dialog and disables another, handing the focus over first when the
// one disabled holds it: a dialog whose focus is on a disabled control has none, so its keys go
// nowhere (and under Wine the program then gets no raw input either).
void EnableInsteadOf(HWND dialog, HWND enabled, HWND disabled);
