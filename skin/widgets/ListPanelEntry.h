#pragma once

#include "framework/CString.h"
#include "skin/SkinAttributes.h"

#include <windows.h>

#include <vector>

class CFont;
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
    bool separated = false;            // a hairline above it parts it from the entries before
};
using ListPanelEntries = std::vector<LISTPANELENTRY>;

// How a list panel looks: read from the skin by a drop-down field or a list-panel item and handed
// whole to the panel it opens.
class CListPanelLook
{
public:
    void SetLook(const CListPanelLook& look) { *this = look; }

    CFont* m_font = nullptr; // not owned
    COLORREF m_textColour = 0xFFFFFF;
    COLORREF m_hoverTextColour = 0;
    COLORREF m_backColour = 0;
    COLORREF m_hoverBackColour = 0xFFFFFF;
    COLORREF m_borderColour = 0xFFFFFF;
    // The mark at the left of the current entry's row.
    COLORREF m_markColour = 0xFFFFFF;
    int m_borderWidth = 1;
    int m_scrollBarWidth = 0;
    VSCROLLBITMAPS m_scrollBitmaps;
};

// Pixels of a list panel's row, and the room between a row's left edge and its text.
constexpr int kListPanelRowHeight = 18;
constexpr int kListPanelTextInset = 6;
// Air between a menu's frame and its rows, on every side: no entry touches the frame.
constexpr int kListPanelPadding = 4;

// Skin values that size a list panel or its drawing, kept to what a screen can show so that no
// arithmetic on them overflows: extents 0..32767 pixels, border widths and gaps 0..100.
constexpr int kMaxExtent = 32767;
constexpr int kMaxBorderOrGap = 100;
inline int ClampExtent(int value)
{
    return value < 0 ? 0 : value > kMaxExtent ? kMaxExtent : value;
}
inline int ClampBorderOrGap(int value)
{
    return value < 0 ? 0 : value > kMaxBorderOrGap ? kMaxBorderOrGap : value;
}

// The index of the first entry whose text equals text exactly; -1 for none or an empty text.
int FindEntryText(const ListPanelEntries& entries, const CString& text);
