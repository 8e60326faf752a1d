// Drop-down fields, list panels and the scroll bar: the entry operations, choosing and cancelling
// through the modal list, sub-lists, the wheel, and the scroll bar against a real list view.
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "framework/CListCtrl.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CListPanelList.h"
#include "skin/widgets/CPopupBox.h"
#include "skin/widgets/CVScrollBar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// These fields are plain objects without a window, so entries, selection and display text can be
// checked with no page or skin. The last lines check the static helpers for the arrow's place and
// the wheel.
TEST(DropdownEntries, OperationsAndTheirBounds)
{
    CDropdownListItem field;
    EXPECT_EQ(field.AddString(L"One"), 0);
    EXPECT_EQ(field.AddString(L"Three"), 1);
    EXPECT_TRUE(field.InsertString(1, L"Two"));
    EXPECT_TRUE(field.InsertString(3, L"Four")) << "at the end";
    // The list holds four entries here, so 4 is the last position that could still take one.
    // Position 3 was accepted above because it equalled the count at that time.
    EXPECT_FALSE(field.InsertString(5, L"Six")) << "past the end";
    EXPECT_FALSE(field.InsertString(-1, L"None"));
    EXPECT_EQ(field.GetCount(), 4);
    EXPECT_EQ(field.GetText(1), CString(L"Two"));
    EXPECT_TRUE(field.GetText(4).IsEmpty());
    EXPECT_TRUE(field.GetText(-1).IsEmpty());
    LVFINDINFOW find{LVFI_STRING, L"Three"};
    EXPECT_EQ(field.FindItem(&find), 2);
    find.psz = L"three";
    EXPECT_EQ(field.FindItem(&find), -1) << "case-sensitive";
    find.flags = LVFI_PARAM;
    EXPECT_EQ(field.FindItem(&find), -1) << "only strings are searched";
    EXPECT_EQ(field.GetCurSel(), -1);
    // With four entries the valid indices are 0 to 3. A refused index returns false, and -1 is
    // refused too, so clearing the selection goes through ResetContent.
    EXPECT_FALSE(field.SetCurSel(4));
    EXPECT_FALSE(field.SetCurSel(-1));
    // The second argument is the text of a sub-choice, which the display text appends to the entry
    // after a colon and a blank.
    EXPECT_TRUE(field.SetCurSel(2, L"sub"));
    EXPECT_EQ(field.GetCurSel(), 2);
    EXPECT_EQ(field.GetDisplayText(), CString(L"Three: sub"));
    // The gap is a number of blanks put before the display text: 3 turns "Three: sub" into "
    // Three: sub".
    field.SetGap(3);
    EXPECT_EQ(field.GetDisplayText(), CString(L"   Three: sub"));
    field.SetGap(-2);
    field.ResetContent();
    EXPECT_EQ(field.GetCurSel(), -1);
    // The arrow is placed from the right edge, 120 - 15 = 105, so it keeps to that side whatever
    // the field's width.
    EXPECT_EQ(CDropdownListItem::ArrowOrigin(CRect(0, 0, 120, 20)).x, 105);
    EXPECT_EQ(CDropdownListItem::ArrowOrigin(CRect(0, 0, 120, 20)).y, 7);
    // A line is scrolled per full wheel notch of 120 units: 240 gives 2 and 100 gives 0. The sign
    // is dropped, -360 giving 3, so a caller has to take the direction from the wheel delta
    // itself.
    EXPECT_EQ(CListPanelList::WheelLines(240), 2);
    EXPECT_EQ(CListPanelList::WheelLines(100), 0);
    EXPECT_EQ(CListPanelList::WheelLines(-360), 3);
}

TEST(ScrollBarGeometry, ThumbPlaceAndDragTargetNeverDivideByZero)
{
    CVScrollBar::Geometry g;
    // The travel is what the fixed parts leave over: 100 - 4 - 4 - 10 - 10 - 16 = 56. The thumb's
    // highest place is below the top piece and the up arrow, 4 + 10 = 14.
    g.top = 4, g.bottom = 4, g.up = 10, g.down = 10, g.thumb = 16, g.height = 100;
    EXPECT_EQ(g.Travel(), 56);
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 49, 10, 0, 0};
    EXPECT_EQ(g.ThumbTopFor(info), 14);
    // The thumb reaches the end of its travel at nMax - nPage = 49 - 10 = 39, which puts its top
    // at 14 + 56 = 70.
    info.nPos = 39;
    EXPECT_EQ(g.ThumbTopFor(info), 14 + 56);
    int thumbTop = 0;
    // A pointer far below the bar is held to the end of the travel: position 39, and the thumb's
    // top comes back as 70 through the last argument.
    EXPECT_EQ(g.TargetFor(info, 1000, &thumbTop), 39);
    EXPECT_EQ(thumbTop, 70);
    // Against a page of 10 these ranges leave 0, -1 and -10 positions to scroll. Zero would be a
    // divisor and the negative ones would turn the direction round, so the thumb has to stay at
    // the top and the target at 0.
    for (int max : {10, 9, 0}) {
        info.nMax = max;
        info.nPos = 0;
        EXPECT_EQ(g.ThumbTopFor(info), 14) << "range " << max << " not larger than the page";
        EXPECT_EQ(g.TargetFor(info, 60, &thumbTop), 0);
    }
    // The fixed parts alone take 44 of these 40 pixels, so the travel cannot serve as a divisor
    // when a pointer place is turned into a position.
    g.height = 40; // no travel at all
    info.nMax = 49;
    EXPECT_EQ(g.TargetFor(info, 20, &thumbTop), 0);
}

class DropdownTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The page is the program's only window, as a main dialog is: while its list is open no
        // other window of the program can take the focus, which would close the list.
        m_page = std::make_unique<CShownPage>(L"TestLists.xml", nullptr,
                                              std::vector<UINT>{WM_DROPDOWN_OPENING, WM_DROPDOWN_SELCHANGE});
    }
    void TearDown() override
    {
        // The page goes before the base class tears down, the reverse of the order in SetUp.
        m_page.reset();
        WidgetTest::TearDown();
    }
    // Opens the field's list and runs act once it is up; returns when the list has closed.
    void Open(CDropdownListItem* field, std::function<void()> act)
    {
        // The step is scheduled before the click, because the open list runs its own message loop
        // and this function gets control back only after it closes. The timer then fires inside
        // that loop, while the list is up.
        RunLater(150, std::move(act));
        field->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        // The page keeps the messages of earlier rounds, so a new opening shows as a count above
        // the one noted last time, not as a count above zero.
        WaitFor([&] { return m_page->Count(WM_DROPDOWN_OPENING) > m_opened; });
        m_opened = m_page->Count(WM_DROPDOWN_OPENING);
        // The page is disabled for as long as its list is open, so its being enabled again is the
        // sign that the list has closed.
        WaitFor([&] { return m_page->IsWindowEnabled() != FALSE; }, 5000);
        // The condition never holds, so this waits the full 50 ms and lets messages still in the
        // queue, such as a selection change, reach the page before the caller counts them.
        WaitFor([] { return false; }, 50);
    }

    // The row the last selection change reported.
    WPARAM Chosen() const
    {
        // Searched from the newest message back, since a test may open the list several times and
        // the page's record is not emptied in between.
        for (auto r = m_page->received.rbegin(); r != m_page->received.rend(); ++r)
            if (r->message == WM_DROPDOWN_SELCHANGE)
                return r->w;
        // WPARAM(-1) is the largest value of the type, so it cannot be mistaken for a row.
        return WPARAM(-1);
    }

    std::unique_ptr<CShownPage> m_page;
    // The number of openings Open has already accounted for; it has to follow the page's count, or
    // the next Open would take an old opening for its own.
    int m_opened = 0;
};

TEST_F(DropdownTest, ElementsMakeTheirFields)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_DROPDOWN_POPUP");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetCount(), 3);
    EXPECT_EQ(field->GetText(0), CString(L"Charlie")) << "entries without surrounding blanks";
    EXPECT_EQ(field->GetDlgCtrlID(), field->id);
    // Without SS_NOTIFY a static control lets mouse clicks through to its parent, and the field
    // would not open when clicked.
    EXPECT_EQ(field->GetStyle() & SS_NOTIFY, DWORD(SS_NOTIFY));
    EXPECT_EQ(field->m_listHeight, 60);
    auto* boxless = m_page->Item<CDropdownListItem>(L"LIST_GLOBALPROFILELIST");
    ASSERT_NE(boxless, nullptr);
    EXPECT_TRUE(boxless->GetWindowRect().IsRectEmpty()) << "a field without CBOX is empty";
    EXPECT_EQ(m_page->Item<CDropdownListItem>(L"LIST_GLOBAL_BASIC_COMMANDS"), nullptr) << "no CLIST: skipped";
    auto* menu = m_page->Item<CListPanelItem>(L"LISTPANEL_MACROOPTIONS");
    ASSERT_NE(menu, nullptr);
    // The panel has no window while its list is closed, unlike a drop-down field, which is a
    // control on the page.
    EXPECT_EQ(menu->window, nullptr);
    EXPECT_EQ(menu->GetWidth(), 120) << "left and top of a LISTPANEL have no effect";
    EXPECT_EQ(menu->GetHeight(), 60);
    EXPECT_EQ(menu->GetText(1), CString(L"$Delete"));
}

// A field disabled as a window keeps its own disabled look: the static control it is built on would
// paint itself over it in the system's way (white, the system font) when the window is disabled,
// and a field already marked disabled then never painted again.
TEST_F(DropdownTest, AFieldDisabledAsAWindowKeepsItsLook)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_DROPDOWN_POPUP");
    ASSERT_NE(field, nullptr);
    const HWND hwnd = field->m_hWnd;
    // Inside the border, above the text: the field's background.
    const int x = field->m_borderWidth + 1, y = field->m_borderWidth;
    field->SetDisabled(true);
    // The disabled look has to be on the screen before the loop starts, or the first reading could
    // catch the field before its own paint.
    ASSERT_TRUE(WaitForPixel(hwnd, x, y, field->m_disabledBackColour));
    // The second FALSE disables the field again after it was enabled, so both directions of the
    // change are covered.
    for (BOOL enable : {FALSE, TRUE, FALSE}) {
        field->EnableWindow(enable);
        // Read at once instead of waited for: a wait could be satisfied by a later repaint and
        // hide that the system had painted over the field.
        EXPECT_EQ(ClientPixel(hwnd, x, y), field->m_disabledBackColour) << "enabled " << enable;
    }
}

TEST_F(DropdownTest, ChoosingAnEntryStoresItAndNotifies)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_DROPDOWN_POPUP");
    ASSERT_NE(field, nullptr);
    CRect listRect;
    // Another program's window taking the focus closes an open list: such a round is tried again.
    for (int attempt = 0; attempt < 3 && m_page->Count(WM_DROPDOWN_SELCHANGE) == 0; ++attempt) {
        Open(field, [&] {
            // The list view sits in a frame window, and the frame, with its border, is what has to
            // line up with the field. It is measured here because it is gone once Open returns.
            GetWindowRect(GetParent(OpenList()), &listRect);
            ChooseRow(2);
        });
    }
    ASSERT_EQ(m_page->Count(WM_DROPDOWN_SELCHANGE), 1);
    EXPECT_EQ(Chosen(), 2u);
    EXPECT_EQ(field->GetCurSel(), 2);
    EXPECT_EQ(field->GetDisplayText(), CString(L"   Bravo"));
    const CRect fieldRect = field->GetWindowRect();
    EXPECT_EQ(listRect.left, fieldRect.left) << "the list opens right below the field";
    EXPECT_EQ(listRect.top, fieldRect.bottom);
    // Three rows of 18 and 2 for the border make 56, which stays below the skin's height of 60 for
    // this field, so the rows decide and not the limit.
    EXPECT_EQ(listRect.Height(), 3 * 18 + 2) << "no longer than its three rows and border need";
}

TEST_F(DropdownTest, SortedListReportsTheEntrysIndex)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_PROFILELIST");
    ASSERT_NE(field, nullptr);
    CString firstRow;
    for (int attempt = 0; attempt < 3 && m_page->Count(WM_DROPDOWN_SELCHANGE) == 0; ++attempt) {
        Open(field, [&] {
            WCHAR text[32] = {};
            // The row's text is read before the choice, since choosing closes the list.
            ListView_GetItemText(OpenList(), 0, 0, text, 32);
            firstRow = text;
            ChooseRow(0);
        });
    }
    EXPECT_EQ(firstRow, CString(L"alpha"));
    ASSERT_EQ(m_page->Count(WM_DROPDOWN_SELCHANGE), 1);
    // "alpha" stands in row 0 of the sorted list but is entry 1 of the field. The notification and
    // GetCurSel both give the entry's index, so callers need not know how the rows were sorted.
    EXPECT_EQ(Chosen(), 1u);
    EXPECT_EQ(field->GetCurSel(), 1);
}

TEST_F(DropdownTest, ClosingWithoutAChoiceChangesNothing)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_DROPDOWN_POPUP");
    ASSERT_NE(field, nullptr);
    // A known selection to start from: entry 0 is current while the cases light other rows, so a
    // choice taken by mistake would show.
    field->SetCurSel(0);
    struct Case
    {
        const char* how;
        std::function<void(HWND list)> act;
    };
    const Case cases[] = {
        {"right click", [](HWND list) { PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5)); }},
        {"right click, then a move onto a row before the list closes",
         [](HWND list) {
             // Both messages are queued together, so the move is still waiting when the right
             // click is handled and must not bring a choice back to life.
             PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
             const POINT p = RowCentre(list, 1);
             PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
         }},
        {"Escape", [](HWND list) { PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"focus loss", [](HWND list) { PostMessageW(list, WM_KILLFOCUS, 0, 0); }},
        {"click beside the list", [](HWND list) { PostMessageW(GetParent(list), WM_LBUTTONDOWN, MK_LBUTTON, 0); }},
    };
    for (const Case& c : cases) {
        Open(field, [&] {
            HWND list = OpenList();
            const POINT p = RowCentre(list, 2);
            // Row 2 is lit first, so that each way of closing has an entry it could wrongly take;
            // with nothing lit the cases would prove little.
            PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
            c.act(list);
        });
        EXPECT_EQ(m_page->Count(WM_DROPDOWN_SELCHANGE), 0) << c.how;
        EXPECT_EQ(field->GetCurSel(), 0) << c.how;
        EXPECT_TRUE(m_page->IsWindowEnabled()) << c.how << ": the list has closed";
    }
}

// Profile and macro names are shown as typed, in the field and in its open list: each ampersand
// is one.
TEST_F(DropdownTest, NamesShowTheirAmpersandsInTheFieldAndTheList)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_DROPDOWN_POPUP");
    ASSERT_NE(field, nullptr);
    // ResetContent also drops the selection, so the new entry has to be selected again for the
    // field to show it.
    auto show = [&](LPCWSTR text) {
        field->ResetContent();
        field->AddString(text);
        field->SetCurSel(0);
        field->Invalidate();
    };
    EXPECT_TRUE(ShowsEveryAmpersand(field->m_hWnd, show)) << "the field";

    auto listPicture = [&](LPCWSTR text) {
        show(text);
        std::vector<COLORREF> picture;
        Open(field, [&] {
            HWND list = OpenList();
            // Forces the list to paint now; the picture taken on the next line could otherwise
            // hold rows not drawn yet.
            RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            picture = ClientPicture(list);
            PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        return picture;
    };
    const std::vector<COLORREF> one = listPicture(L"&");
    // The picture stays empty when the list never opened, and comparing two empty pictures would
    // say nothing about ampersands.
    ASSERT_FALSE(one.empty()) << "the list opened";
    const std::vector<COLORREF> two = listPicture(L"&&");
    const std::vector<COLORREF> three = listPicture(L"&&&");
    // The usual prefix handling of Windows text drawing shows "&&" as a single ampersand and
    // swallows a lone one, so some of the three texts would look alike. They differ in each pair
    // only if no ampersand is taken as a prefix.
    EXPECT_TRUE(one != two && two != three && one != three) << "the list";
}

// By the keys alone: the arrows go on from the current entry and light the entry they reach,
// Enter takes the lit entry, whether the keys or the mouse lit it, and Escape takes none.
TEST_F(DropdownTest, TheKeysChooseTheLitEntry)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_DROPDOWN_POPUP");
    ASSERT_NE(field, nullptr);
    // The pointer away from where the list opens, so that only the case's own moves light a row.
    MoveMouse({0, 0});
    struct Case
    {
        const char* how;
        int current;
        std::function<void(HWND list)> act;
        int chosen; // -1: none
    };
    // The expected entries follow from the starting one: from 0 two steps down reach 2, from 2 one
    // step up reaches 1. In the Escape case entry 1 is lit, yet 0 stays current.
    const Case cases[] = {
        {"Down, Down, Enter", 0,
         [](HWND) {
             PressKey(VK_DOWN);
             PressKey(VK_DOWN);
             PressKey(VK_RETURN);
         },
         2},
        {"Up from the current entry, Enter", 2,
         [](HWND) {
             PressKey(VK_UP);
             PressKey(VK_RETURN);
         },
         1},
        {"pointed at with the mouse, Enter", 0,
         [](HWND list) {
             const POINT p = RowCentre(list, 2);
             PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
             PressKey(VK_RETURN);
         },
         2},
        {"Down, Escape", 0,
         [](HWND) {
             PressKey(VK_DOWN);
             PressKey(VK_ESCAPE);
         },
         -1},
    };
    for (const Case& c : cases) {
        const int before = m_page->Count(WM_DROPDOWN_SELCHANGE);
        // Another program's window taking the focus closes an open list: such a round is tried again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Set again in each attempt, because the arrows start from the current entry and an
            // earlier attempt may have moved it.
            field->SetCurSel(c.current);
            ASSERT_TRUE(Activate(m_page->m_hWnd));
            bool keysReachedIt = false;
            Open(field, [&] {
                HWND list = OpenList();
                // PressKey names no window: its keys go to whichever window has the focus. The
                // round counts only if the list had it before the keys were sent.
                keysReachedIt = Activate(GetParent(list)) && GetFocus() == list;
                c.act(list);
            });
            // A case that expects no choice has no notification to wait for, so the focus alone
            // decides whether its round was valid. The others also need a new selection change.
            if (keysReachedIt && (c.chosen < 0 || m_page->Count(WM_DROPDOWN_SELCHANGE) > before))
                break;
        }
        if (c.chosen < 0) {
            EXPECT_EQ(m_page->Count(WM_DROPDOWN_SELCHANGE), before) << c.how;
            EXPECT_EQ(field->GetCurSel(), c.current) << c.how;
        } else {
            ASSERT_EQ(m_page->Count(WM_DROPDOWN_SELCHANGE), before + 1) << c.how;
            EXPECT_EQ(Chosen(), WPARAM(c.chosen)) << c.how;
            EXPECT_EQ(field->GetCurSel(), c.chosen) << c.how;
        }
        EXPECT_TRUE(m_page->IsWindowEnabled()) << c.how << ": the list has closed";
    }
}

TEST_F(DropdownTest, EntryWithASubListShowsBothChoices)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_DROPDOWN_POPUP");
    auto* sub = m_page->Item<CListPanelItem>(L"LISTPANEL_ASSIGNSUBMENU_PR");
    ASSERT_TRUE(field && sub);
    // Entry 1 now leads to the sub-list, so choosing its row opens that list instead of completing
    // the choice.
    field->GetEntries()[1].subList = sub;
    CRect rowRect;
    CRect subRect;
    // Another program's window taking the focus closes an open list, as it should: such a round is
    // tried again.
    for (int attempt = 0; attempt < 3 && m_page->Count(WM_DROPDOWN_SELCHANGE) == 0; ++attempt) {
        Open(field, [&] {
            HWND list = OpenList();
            ListView_GetItemRect(list, 1, &rowRect, LVIR_BOUNDS);
            // The row's rectangle is in the list's client coordinates, while the sub-list's comes
            // from GetWindowRect in screen coordinates. The 2 converts both corners of the RECT as
            // two points.
            MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rowRect), 2);
            // Scheduled before row 1 is chosen, since that choice opens the sub-list. By the time
            // this runs, OpenList finds the sub-list, and row 3 is chosen there.
            RunLater(200, [&] {
                GetWindowRect(GetParent(OpenList()), &subRect);
                ChooseRow(3);
            });
            ChooseRow(1);
        });
    }
    ASSERT_EQ(m_page->Count(WM_DROPDOWN_SELCHANGE), 1);
    // The page is told the entry of the outer list, 1; the row taken in the sub-list shows only in
    // the display text.
    EXPECT_EQ(Chosen(), 1u);
    EXPECT_EQ(field->GetDisplayText(), CString(L"   alpha: Sub 3"));
    EXPECT_EQ(subRect.left, rowRect.right) << "the sub-list opens right of the row";
    EXPECT_EQ(subRect.top, rowRect.top);
    EXPECT_EQ(subRect.Height(), rowRect.Height() * 5) << "at most five rows high";

    // A sub-list closed without a choice leaves the field as it was.
    Open(field, [&] {
        RunLater(200, [] { PostMessageW(OpenList(), WM_KEYDOWN, VK_ESCAPE, 0); });
        ChooseRow(1);
    });
    EXPECT_EQ(m_page->Count(WM_DROPDOWN_SELCHANGE), 1);
    EXPECT_EQ(field->GetDisplayText(), CString(L"   alpha: Sub 3"));
}

TEST_F(DropdownTest, WheelScrollsAListWithAScrollBar)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_GLOBALMACROLIST");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->m_scrollBarWidth, 12);
    int top = -1;
    for (int attempt = 0; attempt < 3 && top != 2; ++attempt)
        Open(field, [&] {
            HWND list = OpenList();
            // The high word carries a signed delta: -240 scrolls two lines down. The 100 that
            // follows is less than a notch and must not scroll back, which leaves row 2 on top.
            PostMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-240)), 0);
            PostMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(100)), 0);
            // The list's handle is captured by value, because it is a local of the outer step,
            // which has returned when this one runs. The wait gives the two wheel messages time to
            // be handled.
            RunLater(300, [&, list] {
                top = ListView_GetTopIndex(list);
                PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
            });
        });
    EXPECT_EQ(top, 2);
}

// A list as long as its entries need, up to the skin's height, with a scroll bar only when its
// entries do not all show; the field's current entry is marked and in view.
TEST_F(DropdownTest, ListFitsItsEntriesAndMarksTheCurrentOne)
{
    auto* field = m_page->Item<CDropdownListItem>(L"LIST_GLOBALMACROLIST");
    ASSERT_NE(field, nullptr);
    // Four rows need 4 * 18 + 2 = 74 and fit. Five would need 92, more than the skin's 90, so from
    // there on the height stays at 90 and the scroll bar appears.
    const struct
    {
        int entries, current;
        bool scrollBar;
        int height;
    } cases[] = {{1, 0, false, 18 + 2}, {4, 2, false, 4 * 18 + 2}, {5, 3, true, 90}, {20, 17, true, 90}};
    for (const auto& c : cases) {
        field->ResetContent();
        for (int i = 0; i < c.entries; ++i)
            field->AddString(CString(L"Entry ") + CString(std::to_wstring(i).c_str()));
        field->SetCurSel(c.current);
        bool seen = false, scrollBar = false, currentShown = false;
        CRect listRect;
        COLORREF mark = 0, unmarked = 0;
        for (int attempt = 0; attempt < 3 && !seen; ++attempt)
            Open(field, [&] {
                HWND list = OpenList();
                seen = list != nullptr;
                GetWindowRect(GetParent(list), &listRect);
                // The scroll bar is a child of the frame beside the list, looked up by its control
                // ID, 0xFFFF.
                scrollBar = GetDlgItem(GetParent(list), 0xFFFF) != nullptr;
                RECT row{};
                RECT client{};
                GetClientRect(list, &client);
                // In view means the whole row, not part of it. With 20 entries the list shows
                // about four rows, so it has to scroll for entry 17 to pass.
                currentShown = ListView_GetItemRect(list, c.current, &row, LVIR_BOUNDS) && row.top >= 0
                    && row.bottom <= client.bottom;
                // A row to compare with: the first, or the second when the first is the current
                // one.
                const int other = c.current == 0 ? 1 : 0;
                RECT otherRow{};
                ListView_GetItemRect(list, other, &otherRow, LVIR_BOUNDS);
                mark = ClientPixel(list, 3, (row.top + row.bottom) / 2);
                // The other row may not exist, with a single entry, or may be scrolled out above,
                // as row 0 is when entry 17 is in view. Black is used then, so that the comparison
                // with the mark's colour still has a value.
                unmarked = c.entries > 1 && otherRow.top >= 0
                    ? ClientPixel(list, 3, (otherRow.top + otherRow.bottom) / 2)
                    : RGB(0, 0, 0);
                PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
            });
        ASSERT_TRUE(seen) << c.entries;
        EXPECT_EQ(scrollBar, c.scrollBar) << c.entries << " entries";
        EXPECT_EQ(listRect.Height(), c.height) << c.entries << " entries";
        EXPECT_TRUE(currentShown) << c.entries << " entries: the current entry is in view";
        EXPECT_EQ(mark, LookupColour(L"RED")) << c.entries << " entries: the current entry's mark";
        EXPECT_NE(unmarked, LookupColour(L"RED")) << c.entries << " entries: another entry";
    }
}

TEST_F(DropdownTest, MenuClosedWithEnterOrEscapeGivesNoChoice)
{
    auto* menu = m_page->Item<CListPanelItem>(L"LISTPANEL_MACROOPTIONS");
    ASSERT_NE(menu, nullptr);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        // ShowList returns only after the list has closed, so the key has to be scheduled before
        // the call.
        RunLater(150, [key] { PostMessageW(OpenList(), WM_KEYDOWN, key, 0); });
        // Nothing has been lit, so Enter has no entry to take and gives -1 just as Escape does.
        EXPECT_EQ(menu->ShowList(m_page.get(), 0, 10, 10), -1) << key;
    }
    int chosen = -1;
    for (int attempt = 0; attempt < 3 && chosen != 1; ++attempt) {
        RunLater(150, [] { ChooseRow(1); });
        chosen = menu->ShowList(m_page.get(), 0, 10, 10);
    }
    EXPECT_EQ(chosen, 1);
}

// An entry that stands apart has a hairline in the border colour above it; the others none.
TEST_F(DropdownTest, SeparatedEntryHasAHairlineAboveIt)
{
    auto* menu = m_page->Item<CListPanelItem>(L"LISTPANEL_MACROOPTIONS");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->GetEntries()[1].separated);
    ASSERT_FALSE(menu->GetEntries()[2].separated);
    COLORREF above[3] = {};
    RunLater(150, [&] {
        HWND list = OpenList();
        for (int row : {1, 2}) {
            RECT bounds{};
            ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
            // The hairline is drawn in the row's own top pixel line, not between two rows; the
            // middle of the row keeps the reading away from the side borders.
            above[row] = ClientPixel(list, (bounds.left + bounds.right) / 2, bounds.top);
        }
        PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    menu->ShowList(m_page.get(), 0, 10, 10);
    EXPECT_EQ(above[1], menu->m_borderColour);
    EXPECT_NE(above[2], menu->m_borderColour);
}

TEST_F(DropdownTest, ListPanelInsideAModalPopup)
{
    auto* menu = m_page->Item<CListPanelItem>(L"LISTPANEL_MACROOPTIONS");
    ASSERT_NE(menu, nullptr);
    // -2 is neither a row nor the -1 of a list closed without a choice, so it shows that ShowList
    // never returned a result.
    int chosen = -2;
    // Another program's window taking the focus closes an open list: such a round is tried again.
    for (int attempt = 0; attempt < 3 && chosen != 2; ++attempt) {
        CPopupBox popup(L"Popup.xml", kPopupTemplateId, m_page.get());
        // Three loops are nested: this step runs in the popup's loop, ShowList starts the list's
        // loop inside it, and the inner step runs there and chooses row 2. Enter is posted to the
        // popup only after the list has closed, and ends DoModal with IDOK.
        RunLater(150, [&] {
            RunLater(150, [] { ChooseRow(2); });
            chosen = menu->ShowList(&popup, 0, 10, 10);
            popup.PostMessage(WM_KEYDOWN, VK_RETURN);
        });
        EXPECT_EQ(popup.DoModal(), IDOK);
    }
    EXPECT_EQ(chosen, 2);
}

// The scroll bar linked to a plain report list of 50 rows.
class ScrollBarTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_host = std::make_unique<CHostWindow>();
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(10, 10, 200, 190),
                                  m_host.get(), 1));
        m_list.InsertColumn(0, L"", LVCFMT_LEFT, 150);
        for (int i = 0; i < 50; ++i)
            m_list.InsertItem(i, L"row");
        // The bar works on the list through this pointer, so the list must exist before it and
        // outlast it.
        m_bar = std::make_unique<CVScrollBar>(&m_list, 12);
        ASSERT_TRUE(m_bar->Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(200, 10, 212, 190), m_host.get()));
        VSCROLLBITMAPS parts;
        // Pairs each bitmap's name with the member it fills, so that one loop loads all six parts.
        for (auto [name, target] :
             {std::pair{L"vs_top.bmp", &parts.top}, std::pair{L"vs_bot.bmp", &parts.bottom},
              std::pair{L"vs_aup.bmp", &parts.arrowUp}, std::pair{L"vs_adn.bmp", &parts.arrowDown},
              std::pair{L"vs_spn.bmp", &parts.track}, std::pair{L"vs_tmb.bmp", &parts.thumb}})
            *target = BitmapFromText(name);
        m_bar->SetParts(parts);
        // Called once the rows and the parts are in place, since the thumb's position depends on
        // both.
        m_bar->Sync();
    }
    void TearDown() override
    {
        // The bar goes first because it holds a pointer to the list, and the host last because it
        // is the parent of both.
        m_bar.reset();
        m_list.DestroyWindow();
        m_host.reset();
        WidgetTest::TearDown();
    }
    // Coordinates are the bar's own: it is 180 high, and x = 5 lies within its width of 12.
    void Press(int y) { m_bar->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y)); }
    void Release(int y) { m_bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, y)); }
    void Settle()
    {
        WaitFor([] { return false; }, 150);
    }

    std::unique_ptr<CHostWindow> m_host;
    CListCtrl m_list;
    std::unique_ptr<CVScrollBar> m_bar;
};

TEST_F(ScrollBarTest, QuickClickOnAnArrowScrollsOneLine)
{
    // The middle of the down arrow: 180 less the 4 of the bottom piece and half the arrow's 10
    // gives 171. The up arrow's middle is likewise 4 + 5 = 9.
    const int downArrow = 180 - 4 - 5;
    Press(downArrow);
    Release(downArrow);
    Settle();
    EXPECT_EQ(m_list.GetTopIndex(), 1);
    // Long enough for a repeat timer left running after the release to show itself as a further
    // line.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(m_list.GetTopIndex(), 1) << "nothing repeats after the release";
    Press(4 + 5);
    Release(4 + 5);
    Settle();
    EXPECT_EQ(m_list.GetTopIndex(), 0);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeats)
{
    const int downArrow = 180 - 4 - 5;
    Press(downArrow);
    // One press moves a single line, so reaching row 4 shows that the held arrow repeats.
    EXPECT_TRUE(WaitFor([&] { return m_list.GetTopIndex() >= 4; }, 2000));
    Release(downArrow);
    Settle();
    const int top = m_list.GetTopIndex();
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(m_list.GetTopIndex(), top) << "the repeat stops on release";
}

TEST_F(ScrollBarTest, TrackClicksPageAndTheThumbFollowsTheList)
{
    const int page = m_list.GetCountPerPage();
    // The thumb starts at 14 and is 16 high, so 150 lies on the track below it and scrolls one
    // page down.
    Press(150);
    Release(150);
    Settle();
    EXPECT_EQ(m_list.GetTopIndex(), page);
    m_bar->Sync();
    EXPECT_GT(m_bar->GetThumbTop(), 14);
    // Sync has moved the thumb down by now, so 20 lies on the track above it and pages back up.
    // With the thumb still at the top, the same point would grab it.
    Press(20);
    Release(20);
    Settle();
    EXPECT_EQ(m_list.GetTopIndex(), 0);
    // The list's owner resynchronises the bar after scrolls the list applied later.
    m_bar->Sync();
    EXPECT_TRUE(WaitForPixel(m_bar->m_hWnd, 5, 14 + 2, kScrollThumbColour));
    EXPECT_TRUE(WaitForPixel(m_bar->m_hWnd, 5, 120, kScrollTrackColour));
}

TEST_F(ScrollBarTest, DraggingTheThumbToTheBottomScrollsToTheEnd)
{
    SCROLLINFO info{sizeof(info), SIF_ALL};
    GetScrollInfo(m_list.m_hWnd, SB_VERT, &info);
    // Takes the thumb at its middle, 8 below its top at 14. The drag keeps that distance between
    // pointer and thumb.
    Press(14 + 8);
    m_bar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 100));
    m_bar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 180));
    // The pointer's place for the thumb at its lowest: the thumb then ends at 180 - 4 - 10 = 166,
    // and its middle is 158. The move before went past that, to 180, which must not carry the
    // thumb further.
    Release(180 - 4 - 10 - 8);
    Settle();
    EXPECT_EQ(m_list.GetTopIndex() + m_list.GetCountPerPage(), 50) << "the list shows its last row";
    // The open list depends on the mouse capture to notice clicks beside it, so a drag must hand
    // the capture back instead of just releasing it.
    EXPECT_EQ(GetCapture(), m_list.m_hWnd) << "the capture goes back to the list";
}

// The thumb shows only when the list has more than a page; while dragged it takes the list's
// accent, and its own picture again once let go.
TEST_F(ScrollBarTest, TheThumbShowsWhatScrollsAndTakesTheAccentWhileDragged)
{
    const COLORREF accent = RGB(0xFF, 0x8A, 0x1F);
    // Set before the press, so that the colour is in place when the thumb is first painted as
    // dragged.
    m_bar->m_dragColour = accent;
    Press(14 + 8);
    EXPECT_TRUE(WaitForPixel(m_bar->m_hWnd, 5, 14 + 2, accent)) << "the dragged thumb";
    Release(14 + 8);
    EXPECT_TRUE(WaitForPixel(m_bar->m_hWnd, 5, 14 + 2, kScrollThumbColour)) << "the thumb let go";

    // Three rows fit on one page, so nothing is left to scroll and the track shows where the thumb
    // was.
    while (m_list.GetItemCount() > 3)
        m_list.DeleteItem(0);
    m_bar->Sync();
    EXPECT_TRUE(WaitForPixel(m_bar->m_hWnd, 5, 14 + 2, kScrollTrackColour)) << "a thumb where nothing scrolls";
    // Brings the list back to 50 rows; the thumb has to return once the bar is synchronised again.
    for (int i = 3; i < 50; ++i)
        m_list.InsertItem(i, L"row");
    m_bar->Sync();
    EXPECT_TRUE(WaitForPixel(m_bar->m_hWnd, 5, 14 + 2, kScrollThumbColour)) << "no thumb for a long list";
}

} // namespace
