#include "tests/gui/GuiInput.h"

#include "tests/gui/GuiWait.h"
#include "tests/gui/GuiWindows.h"

namespace {

struct LastClick
{
    POINT where = {-10000, -10000};
    ULONGLONG when = 0;
};

LastClick& PreviousClick()
{
    static LastClick last;
    return last;
}

// A click close to the previous one within the double-click time would become its second half.
void WaitOutDoubleClick(POINT where)
{
    const LastClick& last = PreviousClick();
    const int dx = GetSystemMetrics(SM_CXDOUBLECLK), dy = GetSystemMetrics(SM_CYDOUBLECLK);
    if (abs(where.x - last.where.x) > dx || abs(where.y - last.where.y) > dy)
        return;
    const ULONGLONG due = last.when + GetDoubleClickTime() + 50;
    WaitFor([due] { return NowMs() >= due; }, GetDoubleClickTime() + 100);
}

void SendMouseAt(POINT screen, DWORD flags)
{
    // Absolute coordinates are in 1/65536 of the primary screen.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = LONG((screen.x * 65536LL + width / 2) / width);
    input.mi.dy = LONG((screen.y * 65536LL + height / 2) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
}

// Waits until the thread of the window under a point has handled the input queued so far. A
// thread answers sent and posted messages before it takes queued input, so a round trip of a
// message proves nothing; it paints only when nothing else is queued. So a pixel of the window is
// made due for painting, and the wait is for it to have been painted.
void Settle(POINT screen)
{
    HWND window = WindowFromPoint(screen);
    // The test's own windows are painted by its own waits.
    if (!window || GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        return;
    POINT client = screen;
    ScreenToClient(window, &client);
    const RECT pixel = {client.x, client.y, client.x + 1, client.y + 1};
    if (!InvalidateRect(window, &pixel, FALSE))
        return;
    WaitFor([window] { return !IsWindow(window) || !GetUpdateRect(window, nullptr, FALSE); }, 2000);
}

// The pointer arrives before the button goes down, as with a hand on the mouse: the window that
// held the capture for its hover look lets go, and the window under the pointer sees it come.
void Arrive(POINT screen)
{
    for (int i = 0; i < 2; ++i) {
        SendMouseAt(screen, 0);
        Settle(screen);
    }
}

void Press(POINT screen, bool right)
{
    Arrive(screen);
    SendMouseAt(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouseAt(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    // What the click does (focus, capture) is done before anything else is sent.
    Settle(screen);
}

bool IsExtendedKey(WORD virtualKey)
{
    switch (virtualKey) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS: return true;
    default: return false;
    }
}

void SendVirtualKey(WORD virtualKey, bool up)
{
    SendKey(virtualKey, WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)), IsExtendedKey(virtualKey), up);
}

void SendUnicode(wchar_t c)
{
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wScan = c;
        inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, inputs, sizeof(INPUT));
}

} // namespace

bool BringToForeground(HWND window)
{
    HWND top = GetAncestor(window, GA_ROOT);
    if (!top)
        return false;
    if (IsIconic(top))
        ShowWindow(top, SW_RESTORE);
    SetForegroundWindow(top);
    return WaitFor([top] { return GetForegroundWindow() == top; }, 2000);
}

void MoveMouse(POINT screen)
{
    SendMouseAt(screen, 0);
    Settle(screen);
}

void ClickAt(POINT screen, bool right)
{
    WaitOutDoubleClick(screen);
    Press(screen, right);
    PreviousClick() = {screen, NowMs()};
}

void DoubleClickAt(POINT screen)
{
    WaitOutDoubleClick(screen);
    Press(screen, false);
    SendMouseAt(screen, MOUSEEVENTF_LEFTDOWN);
    SendMouseAt(screen, MOUSEEVENTF_LEFTUP);
    PreviousClick() = {screen, NowMs()};
}

void ClickWindow(HWND window, bool right)
{
    ClickAt(RectCentre(ScreenRect(window)), right);
}

void ClickClientPoint(HWND window, POINT client, bool right)
{
    ClickAt(ClientToScreenPoint(window, client), right);
}

void SendMouse(DWORD flags, DWORD data)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

void TurnWheel(int delta)
{
    SendMouse(MOUSEEVENTF_WHEEL, DWORD(delta));
}

void SendKey(WORD virtualKey, WORD scanCode, bool extended, bool release, DWORD time)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.time = time;
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (release ? KEYEVENTF_KEYUP : 0);
    SendInput(1, &input, sizeof(input));
}

void TapKey(WORD virtualKey, WORD scanCode, bool extended)
{
    SendKey(virtualKey, scanCode, extended, false);
    SendKey(virtualKey, scanCode, extended, true);
}

void KeyDown(WORD virtualKey)
{
    SendVirtualKey(virtualKey, false);
}

void KeyUp(WORD virtualKey)
{
    SendVirtualKey(virtualKey, true);
}

void PressKey(WORD virtualKey, bool shift, bool control, bool alt)
{
    const WORD modifiers[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    const bool wanted[] = {shift, control, alt};
    for (int i = 0; i < 3; ++i)
        if (wanted[i])
            KeyDown(modifiers[i]);
    KeyDown(virtualKey);
    KeyUp(virtualKey);
    for (int i = 2; i >= 0; --i)
        if (wanted[i])
            KeyUp(modifiers[i]);
}

void TypeText(LPCWSTR text)
{
    for (; *text; ++text) {
        const SHORT key = VkKeyScanW(*text);
        const BYTE shiftState = HIBYTE(key);
        // Ctrl and Alt combinations (AltGr characters) are left to Unicode input: the receiver
        // would take them for shortcuts.
        if (key == -1 || (shiftState & 6))
            SendUnicode(*text);
        else
            PressKey(LOBYTE(key), (shiftState & 1) != 0);
    }
}

bool TypeIntoFocusedField(HWND window, const std::wstring& text, DWORD timeoutMs)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            SendMessageW(FocusOf(window), EM_SETSEL, 0, -1);
        TypeText(text.c_str());
        if (WaitFor([&] { return WindowText(FocusOf(window)) == text; }, timeoutMs))
            return true;
    }
    return false;
}

void PostClick(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    PostClickAt(window, RectCentre(client));
}

void PostClickAt(HWND window, POINT client)
{
    const LPARAM where = MAKELPARAM(client.x, client.y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
}

void PostCommand(HWND parent, int controlId, HWND control, WORD code)
{
    PostMessageW(parent, WM_COMMAND, MAKEWPARAM(controlId, code), reinterpret_cast<LPARAM>(control));
}
