#include <gtest/gtest.h>
#include <windows.h>

// The skins rely on true colour: colour keys and alpha blending fail silently on an 8-bit screen.
TEST(Harness, ScreenIsTrueColour)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    EXPECT_GE(bits, 24);
}

TEST(Harness, TopLevelWindowShowsAndGoesQuickly)
{
    // Shown without the activation, which a test running beside this one may hold.
    HWND wnd = CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"probe", WS_POPUP, 10, 10, 100, 50, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(wnd, nullptr);
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(wnd));
    const DWORD start = GetTickCount();
    EXPECT_TRUE(DestroyWindow(wnd));
    // Without a window manager the display server makes this take two seconds.
    EXPECT_LT(GetTickCount() - start, 1000u);
}
