/*
 * Checks looking up, deleting and showing the items of a skin's item list. The items are
 * TracedItem objects whose destructor writes their id into a vector of the test, which makes the
 * deletion order visible. That vector is declared before the list and the items, since it has to
 * outlive them. Real windows stand behind some items, so lookup by handle and visibility are
 * tested against Windows itself.
 */
#include "skin/GUIItemList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the order in which items are deleted.
class TracedItem : public CGUIItem
{
public:
    TracedItem(int itemId, int itemKind, HWND itemWindow, std::vector<int>* log) : m_log(log)
    {
        id = itemId;
        kind = itemKind;
        window = itemWindow;
    }
    ~TracedItem() override { m_log->push_back(id); }

private:
    std::vector<int>* m_log;
};

// Makes a hidden top-level window, which the caller destroys.
HWND MakeWindow()
{
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

} // namespace

TEST(GUIItemList, FindsTheFirstMatchInLoadOrder)
{
    std::vector<int> log;
    HWND window = MakeWindow();
    CGUIItemList items;
    // An empty list finds nothing, not even for id 0 or a null window, the values an item without
    // a window could match.
    EXPECT_EQ(FindGUIItemById(&items, 0), nullptr);
    EXPECT_EQ(FindGUIItemByHwnd(&items, nullptr), nullptr);
    auto* background = new TracedItem(0, GUIITEM_PANELBITMAP, nullptr, &log);
    auto* first = new TracedItem(8, GUIITEM_BUTTON, window, &log);
    // Shares id 8 with the button before it, so the lookup by id shows that the earlier item wins.
    auto* second = new TracedItem(8, GUIITEM_TEXT, GUIITEM_NO_WINDOW, &log);
    items.Add(background);
    items.Add(first);
    items.Add(second);
    EXPECT_EQ(FindGUIItemById(&items, 8), first);
    EXPECT_EQ(FindGUIItemById(&items, 9), nullptr);
    EXPECT_EQ(FindGUIItemByHwnd(&items, window), first);
    // A null handle is compared like any other value, so it finds the first item whose window is
    // null.
    EXPECT_EQ(FindGUIItemByHwnd(&items, nullptr), background);
    EXPECT_EQ(FindGUIItemById(nullptr, 8), nullptr);
    items.Release();
    DestroyWindow(window);
}

TEST(GUIItemList, DeletesFromTheLastButNeverTheKeyboardDefinition)
{
    std::vector<int> log;
    // Lives on the stack, so the list must drop it without deleting it. Its own destructor runs
    // after the log is compared, which is why 21 is not expected there.
    TracedItem definition(21, GUIITEM_KEYBOARDDEF, nullptr, &log);
    {
        CGUIItemList items;
        items.Add(new TracedItem(1, GUIITEM_PANELBITMAP, nullptr, &log));
        items.Add(&definition);
        items.Add(new TracedItem(3, GUIITEM_TEXT, nullptr, &log));
        DeleteGUIItems(&items);
        EXPECT_TRUE(items.IsEmpty());
        DestroyGUIItemList(&items);
    }
    // Items 1, 21 and 3 were added in this order; deletion runs from the end and passes over 21.
    EXPECT_EQ(log, (std::vector<int>{3, 1}));
}

TEST(GUIItemList, ShowingAPageLeavesDataItemsAndTheActionSliderAlone)
{
    std::vector<int> log;
    // The items are children of a page shown without the activation, which a test running beside
    // this one may hold.
    HWND page = CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    // IsWindowVisible also asks the parents, so the children could never count as visible on a
    // hidden page.
    ShowWindow(page, SW_SHOWNOACTIVATE);
    auto child = [&] {
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, page, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
    };
    HWND button = child();
    HWND slider = child();
    // Shown beforehand, because children start hidden: if hiding the items touched the slider, the
    // check below would see it.
    ShowWindow(slider, SW_SHOW);
    CGUIItemList items;
    items.Add(new TracedItem(9, GUIITEM_BUTTON, button, &log));
    items.Add(new TracedItem(187, GUIITEM_APMSLIDER, slider, &log));
    // Has no window, so both passes have to get past it.
    items.Add(new TracedItem(341, GUIITEM_LANGUAGE, nullptr, &log));
    ShowGUIItems(&items, TRUE);
    EXPECT_TRUE(IsWindowVisible(button));
    ShowGUIItems(&items, FALSE);
    EXPECT_FALSE(IsWindowVisible(button));
    EXPECT_TRUE(IsWindowVisible(slider));
    ShowGUIItems(&items, 2); // only exactly 1 shows
    EXPECT_FALSE(IsWindowVisible(button));
    items.Release();
    // Destroying the page destroys its child windows too.
    DestroyWindow(page);
}
