#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Finding windows of a program under test, and reading what they show.

// What a child must match; an empty class or title, or an id of kAnyId, matches everything.
struct WindowQuery
{
    static constexpr int kAnyId = INT_MIN;
    std::wstring className;
    std::wstring title;
    int id = kAnyId;
    bool visibleOnly = false;
};

// The process's top-level windows in Z order (topmost first); hidden ones too unless visibleOnly.
std::vector<HWND> TopLevelWindowsOf(DWORD processId, bool visibleOnly = false);
// The first top-level window of the process that matches the query (its id is not compared).
HWND FindTopLevel(DWORD processId, const WindowQuery& query);
// The first descendant of parent, depth first in Z order, that matches the query.
HWND FindDescendant(HWND parent, const WindowQuery& query);
std::vector<HWND> Descendants(HWND parent, const WindowQuery& query);

std::wstring WindowClass(HWND window);
// The window with the keyboard focus in the thread that owns window; NULL when none.
HWND FocusOf(HWND window);
// The text through WM_GETTEXT, so that another process's edit answers with its contents.
std::wstring WindowText(HWND window);
// The window's rectangle and its client area in screen coordinates.
RECT ScreenRect(HWND window);
RECT ClientScreenRect(HWND window);
POINT ClientToScreenPoint(HWND window, POINT client);
// A row of a list-view control of another process, in screen coordinates; false when the list
// has no such row.
bool ListRowScreenRect(HWND list, int row, RECT* rect);
POINT RectCentre(const RECT& rect);
