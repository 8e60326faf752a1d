#pragma once

#include <windows.h>

class CWnd;

// Item kinds: which class stands behind a CGUIItem.
enum GUIItemKind {
    GUIITEM_PANELBITMAP = 0,
    GUIITEM_BITMAP = 1,
    GUIITEM_BUTTON = 2,
    GUIITEM_AVIBUTTON = 3,
    GUIITEM_PROFILEBUTTON = 4,
    GUIITEM_VSLIDER = 5,
    GUIITEM_HSLIDER = 6,
    GUIITEM_MARKER = 7,
    GUIITEM_HSLIDERMULTI = 8,
    GUIITEM_APMSLIDER = 9,
    GUIITEM_MACRODISPLAY = 10,
    GUIITEM_TEXT = 11,
    GUIITEM_FONT = 12,
    GUIITEM_LANGUAGE = 13,
    GUIITEM_DROPDOWN = 14,
    GUIITEM_LISTPANEL = 15,
    GUIITEM_BITMAPWINDOW = 16,
    GUIITEM_LIST = 17,
    GUIITEM_EDIT = 18,
    GUIITEM_SINGLEKEYEDIT = 19,
    GUIITEM_DPISTAGE = 20,
    GUIITEM_KEYBOARDDEF = 21,
    GUIITEM_KEYBOARDKEY = 22,
    GUIITEM_KBLAYOUT = 23,
};

// The window member before a reader sets it: not a handle, so no real window ever matches it.
#define GUIITEM_NO_WINDOW (reinterpret_cast<HWND>(static_cast<INT_PTR>(-1)))

// The part every skin item shares. Deleted through this base, hence the virtual destructor.
class CGUIItem
{
public:
    CGUIItem() = default;
    virtual ~CGUIItem() = default;

    int id = -1;
    int kind = -1;
    HWND window = GUIITEM_NO_WINDOW;
    CWnd* owner = nullptr;
};
