/*
 * Wraps the window messages for combo boxes, edits, list rows and context menus that the pages
 * share. Failed combo box messages come back as plain values: -1 for a position, 0 for item data,
 * an empty string for text. FitComboDroppedWidth builds on GetComboText, and ReadWholeNumber on
 * WindowTextOf; nothing is kept between calls.
 */
#include "mwtest/ControlHelpers.h"

#include "framework/CMenu.h"

#include <algorithm>

void FitComboDroppedWidth(HWND combo)
{
    if (!combo)
        return;
    HDC dc = GetDC(combo);
    if (!dc)
        return;
    // A fresh device context has the system font, so the combo's own font is selected for
    // measuring and the previous one put back before release.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(combo, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    int widest = 0;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const CString text = GetComboText(combo, i);
        SIZE size{};
        GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
        widest = std::max(widest, static_cast<int>(size.cx + metrics.tmAveCharWidth));
    }
    SelectObject(dc, previous);
    ReleaseDC(combo, dc);
    ::SendMessageW(combo, CB_SETDROPPEDWIDTH, widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL),
                   0);
}

int AppendRow(CListCtrl& list, LPCWSTR text, DWORD_PTR data)
{
    const int row = list.InsertItem(list.GetItemCount(), text);
    if (row >= 0)
        list.SetItemData(row, data);
    return row;
}

int InsertComboEntry(HWND combo, int position, LPCWSTR text, DWORD_PTR data)
{
    const int index
        = static_cast<int>(::SendMessageW(combo, CB_INSERTSTRING, position, reinterpret_cast<LPARAM>(text)));
    // CB_ERR and CB_ERRSPACE are both negative and both become -1.
    if (index >= 0)
        ::SendMessageW(combo, CB_SETITEMDATA, index, static_cast<LPARAM>(data));
    return index < 0 ? -1 : index;
}

int GetComboSelection(HWND combo)
{
    return static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

DWORD_PTR GetComboData(HWND combo, int position)
{
    const LRESULT data = ::SendMessageW(combo, CB_GETITEMDATA, position, 0);
    return data == CB_ERR ? 0 : static_cast<DWORD_PTR>(data);
}

CString GetComboText(HWND combo, int position)
{
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, position, 0);
    if (length == CB_ERR)
        return CString();
    CString text;
    ::SendMessageW(combo, CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(length))));
    text.ReleaseBuffer(static_cast<int>(length));
    return text;
}

CString WindowTextOf(HWND control)
{
    const int length = GetWindowTextLengthW(control);
    CString text;
    GetWindowTextW(control, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer(length);
    return text;
}

bool ReadWholeNumber(HWND edit, LONG* value)
{
    const CString text = WindowTextOf(edit);
    LPCWSTR digits = text;
    while (*digits == L' ')
        ++digits;
    if (*digits == 0) {
        *value = 0;
        return true;
    }
    LONGLONG number = 0;
    for (; *digits >= L'0' && *digits <= L'9'; ++digits) {
        number = number * 10 + (*digits - L'0');
        // Tested after each digit, so the 64-bit number cannot overflow: 2147483647 passes,
        // 2147483648 is refused at its tenth digit.
        if (number > MAXLONG)
            return false;
    }
    while (*digits == L' ')
        ++digits;
    // Text left after the digits and spaces refuses the input, as in 12 3 or -5.
    if (*digits != 0)
        return false;
    *value = static_cast<LONG>(number);
    return true;
}

void EnableInsteadOf(HWND dialog, HWND enabled, HWND disabled)
{
    ::EnableWindow(enabled, TRUE);
    // The focus moves after its new control is enabled and before the old one is disabled.
    if (::GetFocus() == disabled)
        ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(enabled), TRUE);
    ::EnableWindow(disabled, FALSE);
}

UINT TrackContextMenu(const CWnd& owner, UINT menuId)
{
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return 0;
    POINT cursor{};
    GetCursorPos(&cursor);
    // TPM_RETURNCMD makes the call return the chosen command instead of posting WM_COMMAND.
    return static_cast<UINT>(CMenu::TrackPopupMenu(menu.GetSubMenu(0), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                   cursor.x, cursor.y, owner.GetSafeHwnd()));
}

bool IsCheckBoxSwitch(const NMLISTVIEW& change)
{
    // The check box is a state image in these bits: 1 is unchecked and 2 checked, so a click gives
    // 0x1000 ^ 0x2000 = 0x3000, while a mere selection change gives 0.
    return change.iItem >= 0 && (change.uChanged & LVIF_STATE)
        && ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK);
}
