#pragma once

#include "framework/CString.h"

#include <vector>

class CListPanelItem;

// Sent by a list panel's list to its panel with the choice: wParam the chosen sub-entry, lParam the
// chosen entry's identifier or -1.
constexpr UINT WM_LISTPANEL_CHOSEN = 0x530;
// Sent by a drop-down to its parent: before its list opens (wParam 0) and after an entry was
// chosen (wParam the entry's index); lParam the drop-down's window.
constexpr UINT WM_DROPDOWN_SELCHANGE = 0x614;
constexpr UINT WM_DROPDOWN_OPENING = 0x634;

// One entry of a drop-down or list panel; its index in its vector is its identifier.
struct LISTPANELENTRY
{
    CString text;
    CListPanelItem* subList = nullptr; // not owned
};
using ListPanelEntries = std::vector<LISTPANELENTRY>;

// The index of the first entry whose text equals text exactly; -1 for none or an empty text.
int FindEntryText(const ListPanelEntries& entries, const CString& text);
