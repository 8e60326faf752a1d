// The APM page of the real sheet against the simulated mouse and keyboard.
#include "MwSimTest.h"
#include "PageDriver.h"
#include "SheetSession.h"

#include "resources/VmMwTestApp2Res.h"

#include <commctrl.h>

using namespace PageDriver;

namespace {

// The tests set up and check the device through its own interfaces with these helpers, and set the
// result beside what the page's controls show.
class ApmPage : public MwSimTest
{
protected:
    // GetFeature belongs to both the mouse and the keyboard interface, so the device is asked for
    // IMouse first and for IKeyboard if it has no IMouse. The result of GetFeature is not checked
    // here. A device that offers neither interface gives an empty reference, so callers test it
    // before use.
    CComRef<IAPMManager> Manager(LONG device) const
    {
        CComRef<IAPMManager> manager;
        CComRef<IMouse> mouse;
        CComRef<IKeyboard> keyboard;
        CComRef<IDevice> d = Device(device);
        if (d && SUCCEEDED(d->QueryInterface(IID_IMouse, mouse.PutVoid())))
            mouse->GetFeature(IID_IAPMManager, manager.PutVoid());
        else if (d && SUCCEEDED(d->QueryInterface(IID_IKeyboard, keyboard.PutVoid())))
            keyboard->GetFeature(IID_IAPMManager, manager.PutVoid());
        return manager;
    }
    // The alerts are a second interface of the APM manager, not a feature asked of the device.
    // Without a manager the reference stays empty.
    CComRef<IAPMAlerts> Alerts(LONG device) const
    {
        CComRef<IAPMAlerts> alerts;
        if (CComRef<IAPMManager> manager = Manager(device))
            manager->QueryInterface(IID_IAPMAlerts, alerts.PutVoid());
        return alerts;
    }
    // A copy of a level's two values, so a list taken before a change can still be compared with
    // one taken after it.
    struct Level
    {
        LONG threshold;
        COLORREF colour;
    };
    std::vector<Level> Levels(LONG device) const
    {
        std::vector<Level> levels;
        CComRef<IAPMManager> manager = Manager(device);
        CComRef<IAPMLevel> level;
        // The number of levels is never asked for: the loop ends at the first index GetLevel
        // refuses. Without a manager the result is an empty vector, so tests that index into it
        // check its size first or rely on the simulated mouse's two levels.
        for (LONG i = 0; manager && SUCCEEDED(manager->GetLevel(i, level.Put())); ++i) {
            // If a getter fails without writing, -1 or CLR_NONE remains, which no test here
            // expects as a threshold or colour.
            Level value{-1, CLR_NONE};
            level->GetThreshold(&value.threshold);
            level->GetColor(&value.colour);
            levels.push_back(value);
        }
        return levels;
    }
};

// A header's notification as the levels or events list passes it on to the page.
LRESULT NotifyHeader(HWND page, int listId, UINT code, int item, int width = -1)
{
    // The real header is named as the sender, but the message goes straight to the page. The
    // header itself is not touched, so a column width changes only if the page sets it.
    HWND header = ListView_GetHeader(GetDlgItem(page, listId));
    HDITEMW changed{};
    NMHEADERW notice{};
    notice.hdr.hwndFrom = header;
    // Both lists' headers send this same identifier, which leaves the sender's window handle to
    // tell them apart.
    notice.hdr.idFrom = 0;
    notice.hdr.code = code;
    notice.iItem = item;
    // A click or the start of a drag carries no width: the default of -1 leaves pitem null. 0
    // would count as a real width.
    if (width >= 0) {
        changed.mask = HDI_WIDTH;
        changed.cxy = width;
        notice.pitem = &changed;
    }
    // Sent, not posted: the page has handled the notification on return, and the two local
    // structures stay valid for as long as it reads them.
    return SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

std::vector<int> ColumnWidths(HWND list)
{
    // The length of the result is the number of columns, so comparing it with an expected vector
    // checks the number of levels as well as their widths.
    std::vector<int> widths;
    const int count = Header_GetItemCount(ListView_GetHeader(list));
    for (int i = 0; i < count; ++i)
        widths.push_back(ListView_GetColumnWidth(list, i));
    return widths;
}

// An empty cell of the repeat columns.
const std::wstring kBlank;

// Columns 1 to 4 are the repeat columns, between the event's name in column 0 and its colour in
// column 5. Comparing the four cells together also shows that no second cell says "On".
std::vector<std::wstring> RepeatCells(HWND list, int row)
{
    std::vector<std::wstring> cells;
    for (int column = 1; column <= 4; ++column)
        cells.push_back(CSheetSession::ListText(list, row, column));
    return cells;
}

// Switches the box in the list first and then posts the page's own message for a clicked box. The
// page handles a posted message later, so callers wait for the outcome instead of checking it at
// once.
void ToggleCheck(CAPMPage& page, int row)
{
    HWND list = page.GetDlgItem(IDC_APM_EVENTS);
    ListView_SetCheckState(list, row, !CSheetSession::IsChecked(list, row));
    page.PostMessage(CAPMPage::kCheckClickedMessage, static_cast<WPARAM>(row), 0);
}

} // namespace

TEST(ApmPageRules, RepeatCountsAndColoursAsTheListsShowThem)
{
    // Counts 2, 3 and 5 give the column count - 1. 0, 1 and 6 give column 0, which holds the
    // event's name, so no repeat cell is marked. 7 and -1 lie outside the range and give -1.
    const struct
    {
        LONG count;
        int column;
    } repeats[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 4}, {6, 0}, {7, -1}, {-1, -1}};
    for (const auto& repeat : repeats)
        EXPECT_EQ(CAPMPage::RepeatColumn(repeat.count), repeat.column) << repeat.count;
    EXPECT_EQ(CAPMPage::InvertColour(RGB(255, 0, 0)), RGB(0, 255, 255));
    // The top byte is dropped and the other three are inverted: 0x34, 0x56, 0x78 become 0xCB,
    // 0xA9, 0x87. The result is thus a plain RGB value.
    EXPECT_EQ(CAPMPage::InvertColour(0x12345678), 0x00CBA987u);
    EXPECT_STREQ(CAPMPage::EventName(0), L"OwnBaseUnderAttackEvent");
    EXPECT_STREQ(CAPMPage::EventName(15), L"MothershipCompletedEvent");
    // Indexes run from 0 to 15, and the first one past the end gives null instead of a name. The
    // device counts its events from 1, so index 0 belongs to event 1.
    EXPECT_EQ(CAPMPage::EventName(16), nullptr);
}

TEST_F(ApmPage, LevelsAreColumnsAsWideAsTheirBandsEditedThroughTheirHeaders)
{
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_apm, [&](CSheetSession& session, CAPMPage& page) {
        const HWND p = page.m_hWnd;
        HWND levels = GetDlgItem(p, IDC_APM_LEVELS);
        // A column is as wide as its threshold less the one before it: 100 - 0 = 100 and 250 - 100
        // = 150.
        EXPECT_EQ(ColumnWidths(levels), (std::vector<int>{100, 150}));
        EXPECT_EQ(CSheetSession::ListText(levels, 0, 0), L"100");
        EXPECT_EQ(CSheetSession::ListText(levels, 0, 1), L"250");
        // The page opens with the first band's limits in the boxes, but that level does not count
        // as chosen yet: Apply writes nothing until a header has been clicked.
        EXPECT_EQ(ItemText(p, IDC_APM_LOWER), L"0");
        EXPECT_EQ(ItemText(p, IDC_APM_UPPER), L"100");
        // Each band is drawn in its level's colour (beside its right-aligned number).
        RECT cell{};
        // The list paints when its messages are handled, so the pixel is polled for up to five
        // seconds instead of being read once.
        ListView_GetSubItemRect(levels, 0, 1, LVIR_BOUNDS, &cell);
        EXPECT_TRUE(WaitFor(
            [&] {
                return PixelAt(levels, {cell.left + 4, (cell.top + cell.bottom) / 2}) == RGB(255, 128, 0);
            },
            5000));

        // A click on a header chooses that level and loads its band: the lower limit is the
        // threshold before it, the upper limit its own.
        NotifyHeader(p, IDC_APM_LEVELS, HDN_ITEMCLICKW, 1);
        EXPECT_EQ(ItemText(p, IDC_APM_LOWER), L"100");
        EXPECT_EQ(ItemText(p, IDC_APM_UPPER), L"250");

        // A drag of the second divider shows the new upper limit and makes it the threshold.
        NotifyHeader(p, IDC_APM_LEVELS, HDN_BEGINTRACKW, 1);
        // The new upper limit is the band's lower limit plus the dragged width: 100 + 40 = 140.
        NotifyHeader(p, IDC_APM_LEVELS, HDN_ITEMCHANGINGW, 1, 40);
        EXPECT_EQ(ItemText(p, IDC_APM_UPPER), L"140");
        NotifyHeader(p, IDC_APM_LEVELS, HDN_ENDTRACKW, 1, 40);
        EXPECT_EQ(Levels(kMouse)[1].threshold, 140);
        // The widths are polled because the page may set its columns anew after the notification
        // has returned.
        EXPECT_TRUE(WaitFor([&] { return ColumnWidths(levels) == std::vector<int>{100, 40}; }, 5000));

        // The events list's header has the same identifier but edits no level.
        Control()->ClearCallLog();
        // The call log was emptied just before, so the count below covers these four notifications
        // alone and not the SetThreshold call of the drag above.
        NotifyHeader(p, IDC_APM_EVENTS, HDN_ITEMCLICKW, 0);
        NotifyHeader(p, IDC_APM_EVENTS, HDN_BEGINTRACKW, 0);
        NotifyHeader(p, IDC_APM_EVENTS, HDN_ITEMCHANGINGW, 0, 60);
        NotifyHeader(p, IDC_APM_EVENTS, HDN_ENDTRACKW, 0, 60);
        EXPECT_EQ(ItemText(p, IDC_APM_UPPER), L"140");
        EXPECT_EQ(CountCalls(L"IAPMLevel::SetThreshold"), 0);

        // Apply writes both limits of the chosen level with its colour.
        Type(p, IDC_APM_LOWER, L"120");
        // The second level is still chosen. Its lower limit is the first level's threshold, so one
        // Apply changes two levels: 120 goes to level 0 and 300 to level 1, and the widths become
        // 120 and 300 - 120 = 180.
        Type(p, IDC_APM_UPPER, L"300");
        Click(p, IDC_APM_APPLY);
        std::vector<Level> now = Levels(kMouse);
        ASSERT_EQ(now.size(), 2u);
        EXPECT_EQ(now[0].threshold, 120);
        EXPECT_EQ(now[1].threshold, 300);
        EXPECT_EQ(now[1].colour, RGB(255, 128, 0));
        EXPECT_EQ(ColumnWidths(levels), (std::vector<int>{120, 180}));

        // The script has to stand ready before the click: the colour dialog is modal, and the
        // script is what answers it while the click is being handled.
        CDialogScript script;
        ThenPickColour(script, RGB(9, 8, 7));
        Click(p, IDC_APM_COLOR);
        EXPECT_TRUE(script.Done());
        // The picked colour reaches the device without a click on Apply, and the button then shows
        // it as well.
        EXPECT_EQ(Levels(kMouse)[1].colour, RGB(9, 8, 7));
        EXPECT_TRUE(WaitFor([&] { return CentrePixel(GetDlgItem(p, IDC_APM_COLOR)) == RGB(9, 8, 7); }, 5000));
    });
}

// The list paints itself while its columns are made: after each change every band is still drawn
// in its own level's colour, as the device holds it.
TEST_F(ApmPage, EveryBandKeepsItsLevelsColourAfterAddAndApply)
{
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_apm, [&](CSheetSession& session, CAPMPage& page) {
        const HWND p = page.m_hWnd;
        HWND levels = GetDlgItem(p, IDC_APM_LEVELS);
        // Reads the levels from the device on each call, so it follows Add and Apply without being
        // told. An empty list counts as a failure, since the loop would otherwise pass without
        // having compared a pixel.
        const auto bandsShowTheirColours = [&] {
            const std::vector<Level> held = Levels(kKeyboard);
            for (size_t i = 0; i < held.size(); ++i) {
                RECT cell{};
                ListView_GetSubItemRect(levels, 0, static_cast<int>(i), LVIR_BOUNDS, &cell);
                // For column 0 the bounds are those of the whole row, but a point 3 pixels from
                // the left edge still lies in the first band and clear of its right-aligned
                // number.
                if (PixelAt(levels, {cell.left + 3, (cell.top + cell.bottom) / 2}) != held[i].colour)
                    return false;
            }
            return !held.empty();
        };
        EXPECT_TRUE(WaitFor(bandsShowTheirColours, 5000));

        Type(p, IDC_APM_UPPER, L"400");
        Click(p, IDC_APM_ADD);
        // The simulated keyboard starts with three levels, at 60, 150 and 300, so 400 is added
        // behind them as the fourth.
        ASSERT_EQ(Levels(kKeyboard).size(), 4u);
        EXPECT_TRUE(WaitFor(bandsShowTheirColours, 5000)) << "after Add";

        NotifyHeader(p, IDC_APM_LEVELS, HDN_ITEMCLICKW, 1);
        // 200 lies between the neighbouring thresholds 60 and 300, so the level keeps its index 1
        // after Apply.
        Type(p, IDC_APM_UPPER, L"200");
        Click(p, IDC_APM_APPLY);
        ASSERT_EQ(Levels(kKeyboard)[1].threshold, 200);
        EXPECT_TRUE(WaitFor(bandsShowTheirColours, 5000)) << "after Apply";
    });
}

// A limit that is not a whole number from 0 to 2147483647 is refused with a message, by Add and
// by Apply alike, and nothing is written: never a number cut to fit or read as 0.
TEST_F(ApmPage, ALimitThatIsNotAWholeNumberIsRefused)
{
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_apm, [&](CSheetSession& session, CAPMPage& page) {
        const HWND p = page.m_hWnd;
        const std::vector<Level> before = Levels(kMouse);
        // Reduced to plain numbers because Level has no comparison operator, while vectors of LONG
        // can be compared directly.
        const auto thresholds = [&] {
            std::vector<LONG> held;
            for (const Level& level : Levels(kMouse))
                held.push_back(level.threshold);
            return held;
        };
        const std::vector<LONG> held = thresholds();
        // Apply does nothing without a chosen level. Choosing one here makes sure that it gets as
        // far as checking the limit.
        NotifyHeader(p, IDC_APM_LEVELS, HDN_ITEMCLICKW, 1);
        // Two numbers far beyond 32 bits, the first one above the largest LONG, a negative number,
        // digits with a letter behind them, and no digits at all.
        for (LPCWSTR typed : {L"99999999999", L"-99999999999", L"2147483648", L"-5", L"12x", L"x"}) {
            for (UINT button : {IDC_APM_ADD, IDC_APM_APPLY}) {
                std::vector<std::wstring> texts;
                CDialogScript script;
                ThenMessageBox(script, &texts);
                Type(p, IDC_APM_UPPER, typed);
                Click(p, button);
                EXPECT_TRUE(script.Done()) << typed;
                // One message per click: a second box would mean that the same text had been
                // refused twice.
                EXPECT_EQ(texts.size(), 1u) << typed;
                EXPECT_EQ(thresholds(), held) << typed;
            }
        }
        // The largest LONG is still accepted, and blanks around the number do not count against
        // it.
        Type(p, IDC_APM_UPPER, L" 2147483647 ");
        Click(p, IDC_APM_ADD);
        EXPECT_EQ(Levels(kMouse).size(), before.size() + 1);
        EXPECT_EQ(Levels(kMouse).back().threshold, 2147483647);
    });
}

TEST_F(ApmPage, LevelsAreAddedAndDeletedAndApplyNeedsAChosenLevel)
{
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_apm, [&](CSheetSession& session, CAPMPage& page) {
        const HWND p = page.m_hWnd;
        // No header has been clicked yet, so Apply has no level to write to, although the limit
        // boxes are filled.
        Click(p, IDC_APM_APPLY);
        EXPECT_EQ(CountCalls(L"IAPMLevel::SetThreshold"), 0);

        Type(p, IDC_APM_UPPER, L"400");
        Click(p, IDC_APM_ADD);
        ASSERT_EQ(Levels(kMouse).size(), 3u);
        EXPECT_EQ(Levels(kMouse)[2].threshold, 400);
        // The new band reaches from 250 to 400 and is therefore 150 wide.
        EXPECT_EQ(ColumnWidths(GetDlgItem(p, IDC_APM_LEVELS)), (std::vector<int>{100, 150, 150}));

        NotifyHeader(p, IDC_APM_LEVELS, HDN_ITEMCLICKW, 0);
        // Delete removes the chosen level, here the one at 100. The level at 250 moves up to index
        // 0, and its band now starts at 0.
        Click(p, IDC_APM_DELETE);
        std::vector<Level> now = Levels(kMouse);
        ASSERT_EQ(now.size(), 2u);
        EXPECT_EQ(now[0].threshold, 250);
        EXPECT_EQ(CSheetSession::ListText(GetDlgItem(p, IDC_APM_LEVELS), 0, 0), L"250");
    });
}

TEST_F(ApmPage, EventsShowTheirAlertsAndDoubleClicksSwitchRepeats)
{
    CComRef<IAPMAlerts> alerts = Alerts(kMouse);
    ASSERT_TRUE(alerts);
    // Events count from 1 and rows from 0, so event 3 is row 2. The values are set before the page
    // opens, so its first filling of the list must already show them.
    ASSERT_HRESULT_SUCCEEDED(alerts->SetEnabled(3, 1));
    ASSERT_HRESULT_SUCCEEDED(alerts->SetRepeat(3, 3));
    ASSERT_HRESULT_SUCCEEDED(alerts->SetAlertColor(3, RGB(255, 0, 0)));
    ASSERT_HRESULT_SUCCEEDED(alerts->SetRepeat(4, 6));
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_apm, [&](CSheetSession& session, CAPMPage& page) {
        HWND events = page.GetDlgItem(IDC_APM_EVENTS);
        ASSERT_EQ(CSheetSession::RowCount(events), CAPMPage::kEventCount);
        EXPECT_EQ(CSheetSession::ListText(events, 2, 0), L"OwnUnitUnderAttackEvent");
        EXPECT_TRUE(CSheetSession::IsChecked(events, 2));
        EXPECT_FALSE(CSheetSession::IsChecked(events, 0));
        // Event 3 repeats 3 times, which belongs to column 2, the second of the four cells. Event
        // 4 has the count 6, which has no cell of its own, so its row stays blank.
        EXPECT_EQ(RepeatCells(events, 2), (std::vector<std::wstring>{kBlank, L"On", kBlank, kBlank}));
        EXPECT_EQ(RepeatCells(events, 3), (std::vector<std::wstring>{kBlank, kBlank, kBlank, kBlank}));
        LVITEMW item{};
        // The row's item data carries the alert's colour, where the drawing can find it.
        item.mask = LVIF_PARAM;
        item.iItem = 2;
        ListView_GetItem(events, &item);
        EXPECT_EQ(static_cast<COLORREF>(item.lParam), RGB(255, 0, 0));

        LONG repeat = -1;
        // A double click on the cell that says "On" sets the count to 0. On a blank cell it sets
        // the column number plus 1: column 2 gives 3 and column 4 gives 5, and the earlier mark
        // goes.
        CSheetSession::NotifyList(events, NM_DBLCLK, 2, 2);
        alerts->GetRepeat(3, &repeat);
        EXPECT_EQ(repeat, 0);
        EXPECT_EQ(RepeatCells(events, 2), (std::vector<std::wstring>{kBlank, kBlank, kBlank, kBlank}));
        CSheetSession::NotifyList(events, NM_DBLCLK, 2, 2);
        alerts->GetRepeat(3, &repeat);
        EXPECT_EQ(repeat, 3);
        CSheetSession::NotifyList(events, NM_DBLCLK, 2, 4);
        alerts->GetRepeat(3, &repeat);
        EXPECT_EQ(repeat, 5);
        EXPECT_EQ(RepeatCells(events, 2), (std::vector<std::wstring>{kBlank, kBlank, kBlank, L"On"}));

        // The colour cell of the row of the selection mark, from black.
        SendMessageW(events, LVM_SETSELECTIONMARK, 0, 4);
        CDialogScript script;
        ThenPickColour(script, RGB(0, 0, 200));
        CSheetSession::NotifyList(events, NM_DBLCLK, 4, 5);
        EXPECT_TRUE(script.Done());
        COLORREF colour = 0;
        alerts->GetAlertColor(5, &colour);
        EXPECT_EQ(colour, RGB(0, 0, 200));
        // The colour cell is a plain swatch of the alert's colour.
        RECT cell{};
        ListView_GetSubItemRect(events, 4, 5, LVIR_BOUNDS, &cell);
        EXPECT_TRUE(WaitFor(
            [&] {
                return PixelAt(events, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}) == RGB(0, 0, 200);
            },
            5000));
    });
}

TEST_F(ApmPage, AnAlertTheDeviceRefusesIsNotShownAsSwitched)
{
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_apm, [&](CSheetSession& session, CAPMPage& page) {
        HWND events = page.GetDlgItem(IDC_APM_EVENTS);
        CComRef<IAPMAlerts> alerts = Alerts(kMouse);
        BYTE enabled = 0;

        ToggleCheck(page, 0);
        // The first switch succeeds, which leaves row 0 on. The failing writes below can then be
        // tried in both directions.
        EXPECT_TRUE(WaitFor([&] { return SUCCEEDED(alerts->GetEnabled(1, &enabled)) && enabled; }, 5000));
        EXPECT_TRUE(CSheetSession::IsChecked(events, 0));

        Fail(L"IAPMAlerts::SetEnabled");
        // Row 1 is ticked in the list, the device refuses, and the page has to take the tick away
        // again. Row 0 goes the other way: its removed tick has to come back.
        ToggleCheck(page, 1);
        EXPECT_TRUE(WaitFor([&] { return !CSheetSession::IsChecked(events, 1); }, 5000));
        ToggleCheck(page, 0);
        EXPECT_TRUE(WaitFor([&] { return CSheetSession::IsChecked(events, 0); }, 5000));
        Control()->ClearFaults();
        // The variable still holds the nonzero value read for event 1, so the 0 expected here can
        // come only from the device.
        alerts->GetEnabled(2, &enabled);
        EXPECT_EQ(enabled, 0);
    });
}

// A box switched with the space bar is written as one clicked; a refresh then shows what the
// device holds, and a box whose state cannot be read is left as it is.
TEST_F(ApmPage, AlertsSwitchedByKeyOrClickAreWrittenAndARefreshKeepsThem)
{
    CComRef<IAPMAlerts> alerts = Alerts(kKeyboard);
    ASSERT_TRUE(alerts);
    // 0xFF is neither on nor off, so a failed read cannot pass for either answer.
    const auto enabled = [&](LONG event) {
        BYTE value = 0xFF;
        alerts->GetEnabled(event, &value);
        return value;
    };
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_apm, [&](CSheetSession& session, CAPMPage& page) {
        HWND events = page.GetDlgItem(IDC_APM_EVENTS);
        // The clicks and keys below are real input, which Windows gives to the window in front.
        ASSERT_TRUE(BringToForeground(session.SheetWindow()));
        RECT row{};
        // A click on the label gives the row the focus without touching its check box. The space
        // bar is then what switches it.
        ListView_GetItemRect(events, 1, &row, LVIR_LABEL);
        ClickClientPoint(events, {row.left + 20, (row.top + row.bottom) / 2});
        PressKey(VK_SPACE);
        EXPECT_TRUE(WaitFor([&] { return enabled(2) == 1; }, 5000));
        EXPECT_TRUE(CSheetSession::IsChecked(events, 1));

        // Measured from the edge of the whole row, 8 pixels in is the check box itself, so this
        // click alone switches event 3.
        ListView_GetItemRect(events, 2, &row, LVIR_BOUNDS);
        ClickClientPoint(events, {row.left + 8, (row.top + row.bottom) / 2});
        EXPECT_TRUE(WaitFor([&] { return enabled(3) == 1; }, 5000));
        EXPECT_TRUE(CSheetSession::IsChecked(events, 2));

        // The last click was on row 2, so row 1 gets the focus back before the space bar is
        // pressed again.
        ListView_GetItemRect(events, 1, &row, LVIR_LABEL);
        ClickClientPoint(events, {row.left + 20, (row.top + row.bottom) / 2});
        PressKey(VK_SPACE);
        EXPECT_TRUE(WaitFor([&] { return enabled(2) == 0; }, 5000));

        // A double click on a repeat cell refreshes the list.
        CSheetSession::NotifyList(events, NM_DBLCLK, 4, 2);
        EXPECT_FALSE(CSheetSession::IsChecked(events, 1));
        EXPECT_TRUE(CSheetSession::IsChecked(events, 2));
        // With the state unreadable, the refresh must leave the tick of row 2 alone instead of
        // showing the alert as off.
        Fail(L"IAPMAlerts::GetEnabled");
        CSheetSession::NotifyList(events, NM_DBLCLK, 4, 2);
        EXPECT_TRUE(CSheetSession::IsChecked(events, 2));
        Control()->ClearFaults();
    });
    // Asked again after the page has closed: the device still holds both switches as they were
    // last made.
    EXPECT_EQ(enabled(2), 0);
    EXPECT_EQ(enabled(3), 1);
}

TEST_F(ApmPage, AnotherDevicesAlertsReplaceTheMarksShown)
{
    // Only the keyboard gets an alert that is on, so a tick or an "On" still shown for the mouse
    // would be left over from it.
    ASSERT_HRESULT_SUCCEEDED(Alerts(kKeyboard)->SetEnabled(1, 1));
    ASSERT_HRESULT_SUCCEEDED(Alerts(kKeyboard)->SetRepeat(1, 4));
    CSheetSession::Run([&](CSheetSession& session) {
        CAPMPage& page = session.Pages().m_apm;
        HWND events = nullptr;
        ASSERT_TRUE(session.ChooseDevice(kKeyboardName));
        ASSERT_TRUE(session.Select(page));
        // The list's handle is taken after the page has been selected, and it serves for the mouse
        // too: the same list is filled again for the second device.
        events = page.GetDlgItem(IDC_APM_EVENTS);
        EXPECT_TRUE(CSheetSession::IsChecked(events, 0));
        // The keyboard's levels at 60, 150 and 300 give these widths. The mouse has one level
        // fewer, so a column has to go as well.
        EXPECT_EQ(ColumnWidths(page.GetDlgItem(IDC_APM_LEVELS)), (std::vector<int>{60, 90, 150}));
        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        ASSERT_TRUE(session.Select(page));
        EXPECT_FALSE(CSheetSession::IsChecked(events, 0));
        EXPECT_EQ(RepeatCells(events, 0), (std::vector<std::wstring>{kBlank, kBlank, kBlank, kBlank}));
        EXPECT_EQ(ColumnWidths(page.GetDlgItem(IDC_APM_LEVELS)), (std::vector<int>{100, 150}));
    });
}

TEST_F(ApmPage, ADeviceWithoutTheFeatureRefusesTheTab)
{
    // The feature is taken away before the sheet opens, so the page finds no manager when its tab
    // is chosen and Select reports that the tab did not open.
    Absent(L"IAPMManager");
    CSheetSession::Run([&](CSheetSession& session) {
        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        EXPECT_FALSE(session.Select(session.Pages().m_apm));
    });
}
