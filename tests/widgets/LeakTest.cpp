// Loading, showing, hovering over and destroying a page of every element kind many times leaves
// the process's GDI and USER objects and handles where they were.
#include "WidgetTestSupport.h"

#include "skin/widgets/CPopupBox.h"

#include <gtest/gtest.h>

#include <psapi.h>
#include <winternl.h>

namespace {

using LeakTest = WidgetTest;

struct Resources
{
    DWORD gdi, user, handles;
};

// Wine answers GetGuiResources with 0 and ERROR_CALL_NOT_IMPLEMENTED: there the GDI objects are
// counted in the process's GDI handle table, which the process environment block names (64-bit
// layout: 24-byte entries with the object's type at byte 14, 0 for a free entry), and the USER
// objects by the windows of this thread.
constexpr size_t kGdiTableOffset = 0xF8;
constexpr size_t kGdiEntrySize = 24;
constexpr size_t kGdiEntryTypeByte = 14;
constexpr DWORD kGdiTableEntries = 0x10000;

DWORD CountGdiHandleTable()
{
    const BYTE* peb = reinterpret_cast<const BYTE*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + kGdiTableOffset);
    if (!table)
        return 0;
    DWORD count = 0;
    for (DWORD i = 0; i < kGdiTableEntries; ++i)
        count += table[i * kGdiEntrySize + kGdiEntryTypeByte] != 0;
    return count;
}

BOOL CALLBACK CountWindow(HWND hwnd, LPARAM l)
{
    ++*reinterpret_cast<DWORD*>(l);
    EnumChildWindows(hwnd, CountWindow, l);
    return TRUE;
}

DWORD CountThreadWindows()
{
    DWORD count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

Resources Count()
{
    Resources r;
    SetLastError(0);
    r.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (r.gdi == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED)
        r.gdi = CountGdiHandleTable();
    SetLastError(0);
    r.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    if (r.user == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED)
        r.user = CountThreadWindows();
    GetProcessHandleCount(GetCurrentProcess(), &r.handles);
    return r;
}

// The counts see what they count, so that the leak run cannot pass by counting nothing.
TEST(ResourceCounts, SeeObjectsComeAndGo)
{
    const Resources before = Count();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HWND window = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const Resources during = Count();
    EXPECT_GT(during.gdi, before.gdi);
    EXPECT_GT(during.user, before.user);
    DeleteObject(brush);
    DestroyWindow(window);
    const Resources after = Count();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
}

// Loads, shows, hovers over and destroys a page once.
void Cycle(CHostWindow& host, LPCWSTR page)
{
    CPopupBox panel(page, kPopupTemplateId, &host);
    panel.Create(kPopupTemplateId, &host);
    panel.ShowWindow(SW_SHOWNA);
    for (int i = 0; i < panel.GetItems()->GetCount(); ++i) {
        CWnd* wnd = dynamic_cast<CWnd*>(panel.GetItems()->GetAt(i));
        if (wnd && wnd->GetSafeHwnd())
            wnd->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    }
    PumpUntil([] { return false; }, 5);
}

// Cycles the page a few times to fill the resource cache and the system's own caches, then the
// given number of rounds, which must leave the counts where they were.
Resources ExpectNoLeak(LPCWSTR page, int rounds)
{
    CHostWindow host;
    for (int i = 0; i < 5; ++i)
        Cycle(host, page);
    const Resources before = Count();
    for (int i = 0; i < rounds; ++i)
        Cycle(host, page);
    const Resources after = Count();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
    EXPECT_EQ(after.handles, before.handles);
    return after;
}

TEST_F(LeakTest, LoadingShowingHoveringAndDestroyingLeavesNothingBehind)
{
    const Resources after = ExpectNoLeak(L"AllElements.xml", 200);
    RecordProperty("gdi", int(after.gdi));
    RecordProperty("user", int(after.user));
}

// The sliders' page: thumbs the page does not list, their private copies of the skin's pictures,
// and the stage windows.
TEST_F(LeakTest, TheSlidersPageLeavesNothingBehind)
{
    ExpectNoLeak(L"SliderElements.xml", 60);
}

} // namespace
