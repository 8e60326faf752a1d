/*
 * Shows a borderless window in one plain colour over a given rectangle without taking the
 * activation. The constructor makes the brush, then the window, and hands the brush over through
 * the window's user data, where the window procedure finds it when it erases the background.
 */
#include "Backdrop.h"

namespace {

const wchar_t kClassName[] = L"TestBackdrop";

LRESULT CALLBACK BackdropProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(w), &client, reinterpret_cast<HBRUSH>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        return 1;
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace

CBackdrop::CBackdrop(const RECT& screen, COLORREF colour) : m_brush(CreateSolidBrush(colour))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    // The class is registered once per process; a further backdrop finds it and reuses it.
    if (!GetClassInfoW(instance, kClassName, &windowClass)) {
        windowClass.lpfnWndProc = BackdropProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
    }
    m_window
        = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP, screen.left, screen.top,
                          screen.right - screen.left, screen.bottom - screen.top, nullptr, nullptr, instance, nullptr);
    if (!m_window)
        return;
    // This has to precede ShowWindow, as the first erase already needs the brush.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_brush));
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    UpdateWindow(m_window);
}

CBackdrop::~CBackdrop()
{
    // The window goes first because it paints with the brush.
    if (m_window)
        DestroyWindow(m_window);
    DeleteObject(m_brush);
}
