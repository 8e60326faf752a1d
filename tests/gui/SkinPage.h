#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// A skin page of the program folder read by the test, to find its items the way the program
// places them: by the item's name, through the skin vocabulary.
//
// Items whose windows carry their id as control id (text items, drop-down fields, edit items)
// are found by that id; buttons and keys carry control id 0, so they are found at the centre of
// the rectangle that the page gives them.
class CSkinPage
{
public:
    CSkinPage();
    ~CSkinPage();
    CSkinPage(const CSkinPage&) = delete;
    CSkinPage& operator=(const CSkinPage&) = delete;

    // Reads a page: a file name of the program folder's xml\ folder, or a full path.
    bool Load(LPCWSTR page);

    // The item's rectangle in client coordinates of the window the page was loaded into
    // (an item placed in a bitmap item through "windowid" is offset by that item's rectangle).
    bool ItemRect(LPCWSTR itemName, RECT* rect) const;
    // The item's window among the descendants of the page's window, or NULL.
    HWND FindItemWindow(HWND pageWindow, LPCWSTR itemName) const;
    // The item's rectangle centre in screen coordinates, for clicking it.
    bool ItemScreenCentre(HWND pageWindow, LPCWSTR itemName, POINT* screen) const;

    // The entries of a list panel of the page (a drop-down's list, a row menu), in order, as the
    // page writes them ("$Copy").
    std::vector<std::wstring> PanelEntries(LPCWSTR panelName) const;
    // The horizontal centre of a column of the page's list, in the list's client coordinates, from
    // the widths of the columns before it; -1 when the page has no such column.
    int ColumnCentre(LPCWSTR columnName) const;

private:
    struct Document;
    std::unique_ptr<Document> m_document;
};

// The id that the skin vocabulary gives an item name, -1 for an unknown name.
int SkinItemId(LPCWSTR itemName);
// Clicks the named item of a page with the mouse, at its rectangle's centre.
bool ClickItem(HWND pageWindow, const CSkinPage& page, LPCWSTR itemName, bool right = false);
