// The macro event list in a real window: its element, the rows SetEvents shows (texts in both
// languages, icons), the context menus, the in-place delay edit, replacing an event, the keys it
// consumes, and the replay at the recorded pace.
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "skin/GUIItemList.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CMacroDisplayItem.h"
#include "skin/widgets/CVScrollBar.h"
#include "skin/widgets/MacroRowText.h"
#include "tests/PreciseClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The value packs two codes into one DWORD: the make code 0x1E in the low word and the virtual key
// 'A' (0x41) in the high word, which gives 0x0041001E. The shift binds tighter than the OR, so no
// parentheses are needed.
constexpr MACROEVENT kADown{kMacroEventKey, 0x1E | 'A' << 16, kMacroEventPressed};
constexpr MACROEVENT kAUp{kMacroEventKey, 0x1E | 'A' << 16, kMacroEventReleased};

// Sets both value and extra to the duration. The two can drift apart later: an in-place edit
// changes value alone, which the delay edit test checks through extra.
MACROEVENT Delay(DWORD ms)
{
    return {kMacroEventDelay, ms, ms};
}

MACROEVENT Mouse(DWORD button, DWORD state)
{
    return {kMacroEventMouse, button, state};
}

// Gives each test two lists from the same page, an editable one with its context menus and a
// read-only one. The host window counts the messages the lists send it.
class MacroDisplayTest : public HostedPageTest<CHostWindow>
{
protected:
    // The base SetUp has to run first, as it prepares what LoadPage works with.
    // ASSERT_NO_FATAL_FAILURE is needed because an ASSERT that fails inside LoadPage leaves only
    // that function, and the lookups below would go on without a page.
    void SetUp() override
    {
        HostedPageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadPage(L"TestMacroDisplay.xml"));
        m_list = Item<CMacroDisplayItem>(L"MACRO_DISPLAY");
        m_view = Item<CMacroDisplayItem>(L"MACRO_DISPLAY_READONLY");
        ASSERT_NE(m_list, nullptr);
        ASSERT_NE(m_view, nullptr);
        auto* keyMenu = Item<CListPanelItem>(L"LISTPANEL_MACROOPTIONS");
        auto* mouseMenu = Item<CListPanelItem>(L"LISTPANEL_MACROOPTIONS2");
        ASSERT_NE(keyMenu, nullptr);
        ASSERT_NE(mouseMenu, nullptr);
        m_list->SetMenus(keyMenu, mouseMenu);
    }
    CString Text(int row) const { return m_list->GetItemText(row, 1); }
    // Counts from the start of the test, not since the last call, so the numbers expected further
    // down in a test are running totals.
    int Count(UINT message) const { return m_host->Count(message); }
    // Right-clicks a row's description and runs act once its menu is open; returns when it has
    // closed.
    void RightClick(int row, const std::function<void()>& act)
    {
        // An ASSERT in a helper ends the helper, not the test. If the cell has no rectangle, the
        // menu is not opened, act is not run, and the test carries on to its own checks with a
        // failure already noted.
        RECT cell{};
        ASSERT_TRUE(m_list->GetCellRect(row, 1, &cell));
        RightClickMenu(m_list->m_hWnd, CRect(cell).CenterPoint(), m_host->m_hWnd, act);
    }
    void Show(const MacroEventVector& events) { ASSERT_TRUE(m_list->SetEvents(&events)); }

    CMacroDisplayItem* m_list = nullptr;
    CMacroDisplayItem* m_view = nullptr;
};

// The numbers checked here come from the page's elements, so a change to TestMacroDisplay.xml has
// to be matched here.
TEST_F(MacroDisplayTest, ElementsMakeTheListsAndUnusableOnesAreSkipped)
{
    EXPECT_EQ(m_list->kind, GUIITEM_MACRODISPLAY);
    EXPECT_EQ(m_list->window, m_list->GetSafeHwnd());
    EXPECT_FALSE(m_list->IsReadOnly());
    EXPECT_TRUE(m_view->IsReadOnly());
    EXPECT_EQ(m_list->GetMaximum(), 300);
    EXPECT_EQ(m_list->m_borderWidth, 3);
    EXPECT_EQ(m_list->GetColumnItemId(0), LCITEM_MCREVENT_ICON);
    EXPECT_EQ(m_list->GetColumnWidth(1), 200) << "the description less twice the border";
    EXPECT_EQ(m_view->GetColumnWidth(1), 8);
    EXPECT_EQ(m_view->GetColumnItemId(2), -1) << "a third column is refused, the list kept";
    EXPECT_EQ(m_view->GetScrollBar(), nullptr);
    EXPECT_TRUE(m_list->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    CVScrollBar* bar = m_list->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetSafeHwnd(), nullptr);
    // The bar is a window of its own, placed where the list ends. List and bar together span 252
    // pixels.
    EXPECT_EQ(bar->GetWindowRect().left, m_list->GetWindowRect().right) << "the bar's strip at the right";
    EXPECT_EQ(bar->GetWindowRect().right - m_list->GetWindowRect().left, 252);
    for (LPCWSTR skipped : {L"TEXT_DPI1", L"TEXT_DPI2", L"TEXT_LOGO"})
        EXPECT_EQ(FindGUIItemById(&m_items, LookupSkinItemId(skipped)), nullptr) << CString(skipped).ToUtf8();
    // As the bar is a separate window, hiding the list does not by itself hide it. ShowGUIItem
    // must carry the bar along in both directions.
    ShowGUIItem(m_list, FALSE);
    EXPECT_FALSE(bar->IsWindowVisible()) << "hidden with its list";
    EXPECT_FALSE(m_list->IsWindowVisible());
    ShowGUIItem(m_list, TRUE);
    EXPECT_TRUE(bar->IsWindowVisible());
}

TEST_F(MacroDisplayTest, RowsShowTheEventsInEitherLanguage)
{
    // Button 99 has no name, so the last row shows what the text falls back to. 1234 ms has to
    // come out as seconds with three decimals, 1.234.
    const MacroEventVector events{kADown, Delay(1234), Mouse(kMouseButtonLeft, kMacroEventReleased),
                                  Mouse(99, kMacroEventPressed)};
    struct Language
    {
        // Keys and texts take turns: each key is followed by its translation. The mouse key is put
        // together from the button and the direction, as in LeftButton and Up.
        std::vector<std::wstring> pairs;
        LPCWSTR delay;
        LPCWSTR mouse;
    } languages[] = {
        {{L"secondsdelay", L"s", L"LeftButtonUp", L"Left released"}, L"1.234 s", L"Left released"},
        {{L"secondsdelay", L"Sek.", L"LeftButtonUp", L"Links losgelassen"}, L"1.234 Sek.", L"Links losgelassen"},
    };
    for (const Language& language : languages) {
        // The table must be in place before Show, and the events are set again for each language,
        // so that the rows are filled while that language is current.
        CTestLanguage table(language.pairs);
        Show(events);
        EXPECT_EQ(Text(1), CString(language.delay));
        EXPECT_EQ(Text(2), CString(language.mouse));
    }
    EXPECT_EQ(Text(3), CString(L"<null>Down")) << "a button the table lacks";
    EXPECT_FALSE(Text(0).IsEmpty()) << "the key's name";
    // The item data holds the kind of row, not the event. A mouse row keeps its kind even when its
    // button is unknown, as row 3 shows.
    EXPECT_EQ(m_list->GetItemData(0), DWORD_PTR(kMacroRowKeyDown));
    EXPECT_EQ(m_list->GetItemData(1), DWORD_PTR(kMacroRowDelay));
    EXPECT_EQ(m_list->GetItemData(3), DWORD_PTR(kMacroRowMouse));
    EXPECT_EQ(m_list->GetSelectedIndex(), 3) << "the last row is selected";
    EXPECT_EQ(m_list->GetEvents(), events);
    // Filling the list through SetEvents, done twice by now, does not count as a change and sends
    // the parent nothing.
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 0);

    // An empty and a null list both give false, yet the four rows shown before are gone
    // afterwards. A false result therefore does not mean that the old events were kept.
    const MacroEventVector none;
    EXPECT_FALSE(m_list->SetEvents(&none));
    EXPECT_FALSE(m_list->SetEvents(nullptr));
    EXPECT_EQ(m_list->GetItemCount(), 0);
}

TEST_F(MacroDisplayTest, IconsFollowTheRowKindAndTheSelection)
{
    Show({kADown, kAUp, Delay(50), Mouse(kMouseButtonRight, kMacroEventPressed), Delay(60)});
    // SetEvents leaves the last row selected, so the selection is moved to row 2. Rows 2 and 4 are
    // both delays, one selected and one not, which lets the same kind of row be checked in both
    // colours.
    m_list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    struct Case
    {
        int row;
        COLORREF colour;
    } cases[] = {{0, kEventKeyDownColour},
                 {1, kEventKeyUpColour},
                 {2, kEventDelaySelectedColour},
                 {3, kEventMouseColour},
                 {4, kEventDelayColour}};
    for (const Case& c : cases) {
        RECT cell{};
        ASSERT_TRUE(m_list->GetCellRect(c.row, 0, &cell));
        // The pixel lies a few pixels inside the icon cell's corner. It is waited for rather than
        // read once, since the list may not have painted the new state yet.
        EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, cell.left + 5, cell.top + 5, c.colour)) << c.row;
    }
    RECT description{};
    ASSERT_TRUE(m_list->GetCellRect(2, 1, &description));
    // The point is close to the right edge of the cell, beyond the short delay text, so that it
    // meets the selection's background and not a glyph.
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, description.right - 3, description.top + 2, m_list->m_selBackColour));
}

TEST_F(MacroDisplayTest, PaintingMakesNoLastingGdiObjects)
{
    Show({kADown, Delay(100), kAUp});
    // One redraw comes before the count, so that objects made once and kept from the first
    // painting are not taken for a leak.
    m_list->RedrawWindow();
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 40; ++i)
        m_list->RedrawWindow();
    // One object left behind by each painting would add 40, far above the 2 allowed for unrelated
    // changes in the process.
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before + 2);
}

// The entries of the key menu used here are 0 to insert a delay, 1 to delete the row and 2 for
// $Edit. Each step works on the rows left by the one before.
TEST_F(MacroDisplayTest, MenuInsertsDeletesAndEdits)
{
    // Differs from the 100 ms already in the list, so an inserted delay can be told from the
    // recorded one.
    m_list->SetDefaultDelay(250);
    Show({kADown, Delay(100), kAUp});
    RightClick(2, [&] { ChooseRow(0, m_host->m_hWnd); });
    ASSERT_EQ(m_list->GetEvents().size(), 4u);
    EXPECT_EQ(m_list->GetEvents()[3], Delay(250)) << "after the last row";
    EXPECT_EQ(m_list->GetSelectedIndex(), 3);
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 1);

    RightClick(0, [&] { ChooseRow(1, m_host->m_hWnd); });
    EXPECT_EQ(m_list->GetEvents(), (MacroEventVector{Delay(100), kAUp, Delay(250)}));
    EXPECT_EQ(m_list->GetSelectedIndex(), 0) << "the next row takes the selection";
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 2);

    // The list holds 100, A up, 250 at this point. Inserting after row 0 gives 100, 250, A up,
    // 250, which is why the key row clicked next is row 2.
    RightClick(0, [&] { ChooseRow(0, m_host->m_hWnd); });
    EXPECT_EQ(m_list->GetEvents()[1], Delay(250)) << "after the row clicked";
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 3);

    RightClick(2, [&] { ChooseRow(2, m_host->m_hWnd); });
    EXPECT_EQ(Count(WM_MACRODISPLAY_EDITKEY), 1) << "$Edit on a key row asks the parent";
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 3);
}

TEST_F(MacroDisplayTest, MenuClosedWithoutAChoiceChangesNothing)
{
    const MacroEventVector events{kADown, Delay(100), kAUp};
    Show(events);
    // The key is posted, not sent, so act returns before the menu handles Escape and closes.
    RightClick(1, [&] { PostMessageW(OpenList(m_host->m_hWnd), WM_KEYDOWN, VK_ESCAPE, 0); });
    EXPECT_EQ(m_list->GetEvents(), events);
    EXPECT_EQ(m_list->GetItemCount(), 3);
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 0);
    EXPECT_EQ(Count(WM_MACRODISPLAY_EDITKEY), 0);
}

TEST_F(MacroDisplayTest, MouseRowsUseTheMouseMenu)
{
    const MacroEventVector events{Mouse(kMouseButtonLeft, kMacroEventPressed), Delay(10),
                                  Mouse(kMouseButtonLeft, kMacroEventReleased)};
    Show(events);
    // The mouse menu's first entry is "$Edit", which does nothing on a mouse row; the key menu's
    // would insert a delay.
    RightClick(0, [&] { ChooseRow(0, m_host->m_hWnd); });
    EXPECT_EQ(m_list->GetEvents(), events);
    // Entry 1 deletes only the row clicked. The press and the delay before it stay, although the
    // press has lost its release.
    RightClick(2, [&] { ChooseRow(1, m_host->m_hWnd); });
    EXPECT_EQ(m_list->GetEvents().size(), 2u);
    EXPECT_EQ(m_list->GetSelectedIndex(), -1) << "no row after the deleted last one";
}

TEST_F(MacroDisplayTest, DelayEditStartsFromTheDelayAndAppliesWhatIsTypedHoweverItEnds)
{
    CTestLanguage language({L"secondsdelay", L"s"});
    Show({kADown, Delay(1001), kAUp});
    // Opens the edit on row 1, runs act on its control and waits until the edit has ended, so the
    // checks after each call see the final state. The row is selected and the list focused first,
    // as a user's edit would find them.
    auto edit = [&](std::function<void(HWND)> act) {
        m_list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->SetFocus();
        HWND control = m_list->EditLabel(1);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(m_list->IsEditing());
        EXPECT_TRUE(GetWindowLongPtrW(control, GWL_STYLE) & ES_NUMBER);
        // Seven digits reach 9999999 at most, which stays below 0xFFFFFF (16777215), the longest
        // delay a recording produces. No typed number can go past that.
        EXPECT_EQ(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), 7);
        act(control);
        WaitFor([&] { return !m_list->IsEditing(); }, 2000);
    };
    edit([](HWND control) {
        WCHAR text[16] = {};
        GetWindowTextW(control, text, 16);
        EXPECT_STREQ(text, L"1001") << "the event's own milliseconds";
        SendMessageW(control, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(m_list->GetEvents()[1].value, 1001u);
    EXPECT_EQ(Text(1), CString(L"1.001 s"));
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 0) << "Escape on the untouched delay changes nothing";

    // Typed on the keyboard and left with Escape: the typed delay is kept, as with Enter.
    ASSERT_TRUE(Activate(m_host->m_hWnd));
    edit([](HWND control) {
        // Typed keys go to whichever window has the focus, so the typing waits for the control to
        // get it. Selecting the whole text makes the first digit replace 1001 instead of adding to
        // it.
        ASSERT_TRUE(WaitFor([&] { return GetFocus() == control; }));
        SendMessageW(control, EM_SETSEL, 0, -1);
        TypeText(L"2345");
        // Escape is pressed only once all the digits have arrived, so that the edit cannot end on
        // part of the number.
        ASSERT_TRUE(WaitFor([&] { return WindowText(control) == L"2345"; }));
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(m_list->GetEvents()[1].value, 2345u);
    EXPECT_EQ(Text(1), CString(L"2.345 s"));
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 1) << "the typed delay is told";

    // A typed delay is applied; 0 or no digits keep the delay, and nothing changed is told.
    struct Case
    {
        LPCWSTR typed;
        DWORD ms;
        LPCWSTR shown;
        // A running total: the 2345 typed above was the first change and 1234 is the second. The
        // other two cases must leave it at 2.
        int changes;
    } cases[] = {{L"1234", 1234, L"1.234 s", 2}, {L"0", 1234, L"1.234 s", 2}, {L"", 1234, L"1.234 s", 2}};
    for (const Case& c : cases) {
        edit([&](HWND control) {
            SetWindowTextW(control, c.typed);
            SendMessageW(control, WM_KEYDOWN, VK_RETURN, 0);
        });
        EXPECT_EQ(m_list->GetEvents()[1].value, c.ms) << CString(c.typed).ToUtf8();
        EXPECT_EQ(Text(1), CString(c.shown));
        EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), c.changes);
    }
    EXPECT_EQ(m_list->GetEvents()[1].extra, 1001u) << "an edit changes the value only";
}

TEST_F(MacroDisplayTest, CreationFailsWhenTheListWindowCannotBeMade)
{
    // A list that has its window already cannot make another; its scroll bar would.
    CMacroDisplayItem list(0, false);
    // Made without a scroll bar, which shows that a null bar is accepted. This first window is
    // what makes the second Create fail.
    ASSERT_TRUE(list.Create(nullptr, CRect(0, 0, 100, 100), m_host.get(), 50));
    auto* bar = new CVScrollBar(&list, 12);
    EXPECT_FALSE(list.Create(bar, CRect(0, 0, 100, 100), m_host.get(), 51));
    // The failed Create must not leave a scroll bar window behind on the host without a list
    // beside it.
    EXPECT_EQ(bar->GetSafeHwnd(), nullptr);
}

TEST_F(MacroDisplayTest, KeyRowsOpenNoEdit)
{
    Show({kADown, Delay(10)});
    EXPECT_EQ(m_list->EditLabel(0), nullptr);
    EXPECT_FALSE(m_list->IsEditing());
}

TEST_F(MacroDisplayTest, ReplaceEventKeepsToTheEvents)
{
    Show({kADown, Delay(100), kAUp});
    const MACROEVENT b{kMacroEventKey, 0x30 | 'B' << 16, kMacroEventPressed};
    // Three events allow the rows 0 to 2. Each refused call must leave the rows as they are and
    // tell the parent nothing, which is checked once for all three.
    EXPECT_FALSE(m_list->ReplaceEvent(3, b)) << "one past the last event";
    EXPECT_FALSE(m_list->ReplaceEvent(-1, b));
    EXPECT_FALSE(m_list->ReplaceEvent(0, MACROEVENT{7, 0, 0})) << "no such event type";
    EXPECT_EQ(m_list->GetItemCount(), 3);
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 0);
    EXPECT_TRUE(m_list->ReplaceEvent(2, b));
    EXPECT_EQ(m_list->GetEvents(), (MacroEventVector{kADown, Delay(100), b}));
    EXPECT_EQ(m_list->GetSelectedIndex(), 2);
    EXPECT_EQ(Count(WM_MACRODISPLAY_CHANGED), 1);
    const MacroEventVector shown{kADown};
    ASSERT_TRUE(m_view->SetEvents(&shown));
    // The row and the event are both valid here, so only the read-only state can be the reason for
    // the refusal.
    EXPECT_FALSE(m_view->ReplaceEvent(0, b)) << "read-only";
}

TEST_F(MacroDisplayTest, KeysThatWouldMoveOrStartSomethingAreConsumed)
{
    // Bit 30 of the flags tells that the key was already down. The held 'A' is therefore consumed
    // as a repeat while its first press passes.
    struct Case
    {
        UINT message;
        WPARAM key;
        LPARAM flags;
        bool consumed;
    } cases[] = {
        {WM_KEYDOWN, VK_SPACE, 0, true},   {WM_KEYDOWN, VK_DOWN, 0, true}, {WM_KEYDOWN, VK_HOME, 0, true},
        {WM_KEYDOWN, VK_TAB, 0, true},     {WM_KEYDOWN, VK_BACK, 0, true}, {WM_KEYDOWN, VK_APPS, 0, true},
        {WM_KEYDOWN, 'A', 1 << 30, true},  {WM_KEYDOWN, 'A', 0, false},    {WM_KEYUP, VK_SPACE, 0, false},
        {WM_KEYDOWN, VK_RETURN, 0, false}, {WM_CHAR, ' ', 0, false},
    };
    for (const Case& c : cases) {
        // The lowest bits of a key message's flags hold the repeat count, so the OR with 1 makes
        // each case a single keystroke.
        MSG msg{m_list->m_hWnd, c.message, c.key, c.flags | 1, 0, {0, 0}};
        EXPECT_EQ(m_list->PreTranslateMessage(&msg) != FALSE, c.consumed) << c.message << " " << c.key;
        msg.hwnd = m_view->m_hWnd;
        EXPECT_FALSE(m_view->PreTranslateMessage(&msg)) << "read-only lists consume nothing";
    }
}

TEST_F(MacroDisplayTest, ReplayShowsTheEventsAtTheirPace)
{
    const MACROEVENT b{kMacroEventKey, 0x30 | 'B' << 16, kMacroEventPressed};
    const MACROEVENT c{kMacroEventKey, 0x2E | 'C' << 16, kMacroEventPressed};
    const MacroEventVector events{kADown, Delay(150), b, Delay(150), c};
    const double start = PreciseMs();
    auto elapsed = [&] { return PreciseMs() - start; };
    m_view->StartPlayback(&events);
    // Playback shows everything before the first delay within the call itself. Delays get no rows
    // of their own, so the count goes from 1 to 2 when B comes, and B is event 1.
    EXPECT_EQ(m_view->GetItemCount(), 1) << "the first key at once";
    ASSERT_TRUE(WaitFor([&] { return m_view->GetItemCount() == 2; }, 3000));
    const double second = elapsed();
    EXPECT_EQ(m_view->GetEvents()[1], b);
    ASSERT_TRUE(WaitFor([&] { return Count(WM_MACRODISPLAY_PLAYDONE) == 1; }, 3000));
    const double done = elapsed();
    // Each row is seen when the loop looks, never before it came: from the start, the second
    // key comes no sooner than the first delay and the end no sooner than both.
    EXPECT_GE(second, 149.0);
    // The lower bounds allow 1 ms for differences between clocks. The upper ones are wide, 400 and
    // 800 ms, so that a busy machine does not fail the test.
    EXPECT_LT(second, 150.0 + 400.0);
    EXPECT_GE(done, 299.0);
    EXPECT_LT(done, 300.0 + 800.0);
    EXPECT_EQ(m_view->GetItemCount(), 0) << "emptied at the end";
    EXPECT_TRUE(m_view->GetEvents().empty());

    // No wait is needed before the count: with nothing to show, the end is told before
    // StartPlayback returns.
    const MacroEventVector none;
    m_view->StartPlayback(&none);
    EXPECT_EQ(Count(WM_MACRODISPLAY_PLAYDONE), 2) << "an empty macro ends at once";
    m_list->StartPlayback(&events);
    WaitFor([] { return false; }, 50);
    EXPECT_EQ(Count(WM_MACRODISPLAY_PLAYDONE), 2) << "editable lists do not replay";
}

} // namespace
