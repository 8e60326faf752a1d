// What an owner sets through a widget's setters reaches the screen with no repaint of its own:
// each widget keeps its look current.
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "skin/SkinVocabulary.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CKeyboardKeyItem.h"
#include "skin/widgets/CMacroDisplayItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using WidgetSetterTest = WidgetTest;

// One value set, and the colour the widget's spot shows then.
struct Step
{
    const char* what;
    std::function<void(CGUIItem*)> set;
    COLORREF colour;
};

TEST_F(WidgetSetterTest, EachValueSetReachesTheScreen)
{
    auto button = [](CGUIItem* item) { return dynamic_cast<CBitmapBtn*>(item); };
    auto key = [](CGUIItem* item) { return dynamic_cast<CKeyboardKeyItem*>(item); };
    auto field = [](CGUIItem* item) { return dynamic_cast<CDropdownListItem*>(item); };
    auto events = [](CGUIItem* item) { return dynamic_cast<CMacroDisplayItem*>(item); };
    const struct
    {
        LPCWSTR page;
        LPCWSTR item;
        // A spot of one colour in the widget's client area, away from any text; a negative x counts
        // from the right edge.
        POINT spot;
        // What the spot shows once the page is up, before any value is set.
        COLORREF start;
        std::vector<Step> steps;
    } cases[] = {
        {L"TestPanel.xml",
         L"BUTTON_POPUP_APPLY",
         {2, 2},
         kButtonNormalColour,
         {{"lit by its text", [&](CGUIItem* i) { button(i)->SetHighlighted(true); }, kButtonOverColour},
          {"no longer lit", [&](CGUIItem* i) { button(i)->SetHighlighted(false); }, kButtonNormalColour},
          {"latched", [&](CGUIItem* i) { button(i)->SetCheck(TRUE); }, kButtonDownColour}}},
        {L"TestKeys.xml",
         L"BUTTON_KB_ESC",
         {2, 2},
         kKeyNormalColour,
         {{"assigned", [&](CGUIItem* i) { key(i)->SetCheck(TRUE); }, kKeyDownColour},
          {"selected", [&](CGUIItem* i) { key(i)->SetSelected(true); }, kKeyOverColour},
          {"deselected", [&](CGUIItem* i) { key(i)->SetSelected(false); }, kKeyDownColour},
          {"unassigned", [&](CGUIItem* i) { key(i)->SetCheck(FALSE); }, kKeyNormalColour}}},
        // Right of the text, above the arrow.
        {L"TestLists.xml",
         L"LIST_DROPDOWN_POPUP",
         {-18, 3},
         LookupColour(L"BLACK"),
         {{"disabled", [&](CGUIItem* i) { field(i)->SetDisabled(true); }, LookupColour(L"DARKGREY2")},
          {"enabled", [&](CGUIItem* i) { field(i)->SetDisabled(false); }, LookupColour(L"BLACK")}}},
        // The separator beside the scroll bar, three pixels wide, in the middle of the empty list.
        {L"TestMacroDisplay.xml",
         L"MACRO_DISPLAY",
         {-3, 80},
         LookupColour(L"WHITE"),
         {{"no separator", [&](CGUIItem* i) { events(i)->SetScrollBarDisabled(true); }, LookupColour(L"BLACK2")},
          {"separator", [&](CGUIItem* i) { events(i)->SetScrollBarDisabled(false); }, LookupColour(L"WHITE")}}},
    };
    // Away from every page, so that no widget takes a hover look of its own.
    MoveMouse({20, 20});
    for (const auto& c : cases) {
        CHostWindow host;
        CGUIItemList items;
        ASSERT_TRUE(LoadSkinPage(&items, c.page, &host)) << c.page;
        CGUIItem* item = FindItem<CGUIItem>(&items, c.item);
        auto* window = dynamic_cast<CWnd*>(item);
        ASSERT_TRUE(window && window->GetSafeHwnd()) << c.item;
        HWND hwnd = window->m_hWnd;
        const int x = c.spot.x < 0 ? window->GetClientRect().right + c.spot.x : c.spot.x;
        // Painted once, so that only a setter's repaint can show what comes next.
        ASSERT_TRUE(WaitForPixel(hwnd, x, c.spot.y, c.start))
            << c.item << ": " << std::hex << ClientPixel(hwnd, x, c.spot.y);
        for (const Step& step : c.steps) {
            step.set(item);
            EXPECT_TRUE(WaitForPixel(hwnd, x, c.spot.y, step.colour))
                << c.item << " " << step.what << ": " << std::hex << ClientPixel(hwnd, x, c.spot.y);
        }
        DestroyGUIItemList(&items);
    }
}

} // namespace
