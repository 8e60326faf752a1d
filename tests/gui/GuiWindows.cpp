/*
 * Finds windows of other processes and reads their class, text, focus and position for the GUI
 * tests. Searches by process enumerate the top-level windows and filter by owner, while searches
 * below a parent walk the child tree; both apply the same match on the query. The remaining
 * helpers turn client positions into screen coordinates, which injected mouse input needs.
 */
#include "GuiWindows.h"

#include <commctrl.h>

namespace {

// Empty query fields match anything. Class names compare without regard to case, as the system
// treats them, but titles must match exactly. compareId is false for top-level windows, which have
// no control id.
bool Matches(HWND window, const WindowQuery& query, bool compareId)
{
    if (query.visibleOnly && !IsWindowVisible(window))
        return false;
    if (!query.className.empty() && _wcsicmp(WindowClass(window).c_str(), query.className.c_str()) != 0)
        return false;
    if (!query.title.empty() && WindowText(window) != query.title)
        return false;
    return !compareId || query.id == WindowQuery::kAnyId || GetDlgCtrlID(window) == query.id;
}

struct TopLevelSearch
{
    DWORD processId;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<TopLevelSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && (!search->visibleOnly || IsWindowVisible(window)))
        search->found.push_back(window);
    return TRUE;
}

// Visits a child, then its whole subtree, then its next sibling, so results come in Z order with
// parents before their children. A child that does not match is still searched.
void CollectChildren(HWND parent, const WindowQuery& query, std::vector<HWND>* found)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (Matches(child, query, true))
            found->push_back(child);
        CollectChildren(child, query, found);
    }
}

} // namespace

std::vector<HWND> TopLevelWindowsOf(DWORD processId, bool visibleOnly)
{
    TopLevelSearch search{processId, visibleOnly, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopLevel(DWORD processId, const WindowQuery& query)
{
    for (HWND window : TopLevelWindowsOf(processId, query.visibleOnly))
        if (Matches(window, query, false))
            return window;
    return nullptr;
}

std::vector<HWND> Descendants(HWND parent, const WindowQuery& query)
{
    std::vector<HWND> found;
    if (parent)
        CollectChildren(parent, query, &found);
    return found;
}

HWND FindDescendant(HWND parent, const WindowQuery& query)
{
    std::vector<HWND> found = Descendants(parent, query);
    return found.empty() ? nullptr : found.front();
}

std::wstring WindowClass(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    return name;
}

HWND FocusOf(HWND window)
{
    GUITHREADINFO info = {sizeof(info)};
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// Asks by message because GetWindowText does not fetch a control's text from another process. The
// timeouts keep a hung program from blocking the test; a failure gives an empty string.
std::wstring WindowText(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    // WM_GETTEXT counts the terminator in the buffer size but not in its result: for "abc" the
    // buffer has 4 characters, 3 are reported copied, and the resize drops the terminator.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                             5000, &copied))
        return {};
    text.resize(copied);
    return text;
}

RECT ScreenRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientScreenRect(HWND window)
{
    RECT rect = {};
    GetClientRect(window, &rect);
    // A RECT is laid out as two POINTs, so both corners are converted in one call.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

POINT ClientToScreenPoint(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

POINT RectCentre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool ListRowScreenRect(HWND list, int row, RECT* rect)
{
    if (row < 0 || row >= int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)))
        return false;
    // The list writes the rectangle into memory of its own process.
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return false;
    bool found = false;
    if (void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE)) {
        // The message reads the wanted part from the rectangle's left field and then overwrites
        // the rectangle, so the request must be written across before it is sent.
        RECT bounds = {LVIR_BOUNDS, 0, 0, 0};
        SIZE_T copied = 0;
        // The system does not carry this message's pointer across processes, so it must be an
        // address in the list's own process. Each step runs only if the one before succeeded.
        found = WriteProcessMemory(process, remote, &bounds, sizeof(bounds), &copied)
            && SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(remote))
            && ReadProcessMemory(process, remote, &bounds, sizeof(bounds), &copied);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        if (found) {
            // The list answers in its client coordinates. The caller's rectangle is written only
            // on success.
            MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&bounds), 2);
            *rect = bounds;
        }
    }
    CloseHandle(process);
    return found;
}
