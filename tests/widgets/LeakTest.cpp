// Loading, showing, hovering over and destroying a page of every element kind many times leaves
// the process's GDI and USER objects and handles where they were.
#include "WidgetTestSupport.h"

#include "skin/widgets/CPopupBox.h"
#include "tests/gui/ProcessResources.h"

#include <gtest/gtest.h>

namespace {

using LeakTest = WidgetTest;

// The counts see what they count, so that the leak run cannot pass by counting nothing.
TEST(ResourceCounts, SeeObjectsComeAndGo)
{
    const ProcessResources before = CountOwnResources();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HWND window = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const ProcessResources during = CountOwnResources();
    EXPECT_GT(during.gdi, before.gdi);
    EXPECT_GT(during.user, before.user);
    EXPECT_GT(during.handles, before.handles);
    DeleteObject(brush);
    DestroyWindow(window);
    CloseHandle(event);
    const ProcessResources after = CountOwnResources();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
    EXPECT_EQ(after.handles, before.handles);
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
    WaitFor([] { return false; }, 5);
}

// Cycles the page a few times to fill the resource cache and the system's own caches, then the
// given number of rounds, which must leave the counts where they were.
ProcessResources ExpectNoLeak(LPCWSTR page, int rounds)
{
    CHostWindow host;
    for (int i = 0; i < 5; ++i)
        Cycle(host, page);
    const ProcessResources before = CountOwnResources();
    for (int i = 0; i < rounds; ++i)
        Cycle(host, page);
    const ProcessResources after = CountOwnResources();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
    EXPECT_EQ(after.handles, before.handles);
    return after;
}

TEST_F(LeakTest, LoadingShowingHoveringAndDestroyingLeavesNothingBehind)
{
    const ProcessResources after = ExpectNoLeak(L"AllElements.xml", 200);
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
