// The DPI and sensitivity scaler pages of the real sheet against the simulated mouse.
#include "MwSimTest.h"
#include "PageDriver.h"
#include "SheetSession.h"

#include "middleware/TaskMem.h"
#include "resources/VmMwTestApp2Res.h"

#include <commctrl.h>

#include <functional>

using namespace PageDriver;

namespace {

// Works the controls of the two pages as a user would, then compares three things: what the
// controls show, what the device holds, and which calls reached it. The fixture's read helpers
// fetch the feature from the mouse's active profile on each call, so a check sees the device's
// state and not the page's copy. Tests that need one page go through OnStagePage, while those that
// change tabs run a whole session and pick pages with PageOf. The expected texts rest on the
// simulated mouse's starting state: four DPI stages and three scaler stages, the second active in
// both.
class StagePages : public MwSimTest
{
protected:
    CComRef<IDPI> Feature(bool scaler) const
    {
        CComRef<IDPI> feature;
        // The scaler is asked for by its own IID but held as an IDPI pointer, so the helpers below
        // can serve both pages. That holds only while ISensitivityScaler's method table begins
        // with the methods of IDPI. Without an active profile the result is null, which the
        // callers test for.
        if (CComRef<IProfile> profile = ActiveProfile(kMouse))
            profile->GetFeature(scaler ? IID_ISensitivityScaler : IID_IDPI, feature.PutVoid());
        return feature;
    }
    std::vector<DPI_XY> Stages(bool scaler) const
    {
        // A failed read gives an empty vector, the same as a table with no stages, so check the
        // size before indexing the result.
        ULONG count = 0;
        CTaskMem<DPI_XY> table;
        std::vector<DPI_XY> stages;
        if (CComRef<IDPI> feature = Feature(scaler))
            if (SUCCEEDED(feature->GetStages(&count, table.Put())))
                stages.assign(table.Get(), table.Get() + count);
        return stages;
    }
    DPI_XY Current(bool scaler) const
    {
        // No test writes -1, so a read that fails cannot pass for an expected value.
        DPI_XY current{-1, -1};
        if (CComRef<IDPI> feature = Feature(scaler))
            feature->GetCurrentDPI(&current);
        return current;
    }
    ULONG ActiveStage() const
    {
        // Stages are numbered from 1 on the device, so 0 is free to mean that the read failed.
        ULONG stage = 0;
        if (CComRef<IDPI> feature = Feature(false))
            feature->GetActiveStage(&stage);
        return stage;
    }
    LONG SinkCount(REFIID events) const
    {
        // Starts at -1 because 0 is a real answer here: a failed call must not look like a page
        // that has disconnected its sinks.
        LONG count = -1;
        Control()->GetSinkCount(events, &count);
        return count;
    }
    // Runs body on the mouse's DPI page, or on its sensitivity scaler's, selected.
    static void OnStagePage(bool scaler, const std::function<void(CSheetSession&, CStageTablePage&)>& body)
    {
        if (scaler)
            CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_sensitivityScaler, body);
        else
            CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_dpi, body);
    }
};

// Both pages, which share their controls and routines.
struct Kind
{
    bool scaler;
    const char* name;
    // Used in order: 0 and 1 are X and Y unpaired, 2 is a paired drag of X, 3 a paired move of Y,
    // and 4 the last X, which is applied. As they differ, a value left from one step cannot
    // satisfy the check of the next.
    LONG values[5]; // inside the feature's range, all different
};
const Kind kKinds[] = {{false, "DPI", {1200, 1600, 2000, 2400, 3000}}, {true, "Sensitivity Scaler", {3, 4, 6, 9, 7}}};

// For tests that visit both pages in one session, where OnStagePage would give them just one.
CStageTablePage& PageOf(CSheetSession& session, bool scaler)
{
    if (scaler)
        return session.Pages().m_sensitivityScaler;
    return session.Pages().m_dpi;
}

bool SameXY(const DPI_XY& a, const DPI_XY& b)
{
    return a.x == b.x && a.y == b.y;
}

// The index counts from 0, so Stage 2 is 1; with nothing selected it is LB_ERR.
int Selection(HWND page)
{
    return static_cast<int>(SendDlgItemMessageW(page, IDC_STAGE_LIST, LB_GETCURSEL, 0, 0));
}

} // namespace

TEST_F(StagePages, ShowTheCurrentValueAndTheStagesWithTheActiveOneMarked)
{
    CSheetSession::Run([&](CSheetSession& session) {
        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        {
            CStageTablePage& page = PageOf(session, false);
            ASSERT_TRUE(session.Select(page));
            const HWND p = page.m_hWnd;
            EXPECT_EQ(ListBoxEntries(GetDlgItem(p, IDC_STAGE_LIST)),
                      (std::vector<std::wstring>{L"Stage 1", L">Stage 2", L"Stage 3", L"Stage 4"}));
            // The active stage is also the selected one when the page opens, so the stage sliders
            // start with its values, here 800.
            EXPECT_EQ(Selection(p), 1);
            EXPECT_EQ(ItemText(p, IDC_CURRENT_X_TEXT), L"800");
            EXPECT_EQ(ItemText(p, IDC_CURRENT_Y_TEXT), L"800");
            EXPECT_EQ(ItemText(p, IDC_STAGE_X_TEXT), L"800");
            EXPECT_EQ(ItemText(p, IDC_STAGE_COUNT), L"4");
            EXPECT_EQ(SendDlgItemMessageW(p, IDC_CURRENT_X, TBM_GETRANGEMIN, 0, 0), 100);
            EXPECT_EQ(SendDlgItemMessageW(p, IDC_STAGE_Y, TBM_GETRANGEMAX, 0, 0), 8200);
        }
        CStageTablePage& page = PageOf(session, true);
        ASSERT_TRUE(session.Select(page));
        EXPECT_EQ(ListBoxEntries(page.GetDlgItem(IDC_STAGE_LIST)),
                  (std::vector<std::wstring>{L"Stage 1", L">Stage 2", L"Stage 3"}));
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_CURRENT_X_TEXT), L"5");
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_STAGE_COUNT), L"3");
        // The same texts as the DPI page.
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_CURRENT_PAIRED), L"Move both sliders at the same time");
    });
}

TEST_F(StagePages, ApplyWritesTheCurrentValueAndReportsARefusal)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The pass before ends with its SetCurrentDPI fault still set.
        Control()->ClearFaults();
        // Declared outside the page's run, as the texts are compared after the page's body has
        // ended.
        std::vector<std::wstring> messages;
        OnStagePage(kind.scaler, [&](CSheetSession&, CStageTablePage& page) {
            const HWND p = page.m_hWnd;
            const LONG* v = kind.values;
            // TB_THUMBTRACK is a drag still under way and TB_ENDTRACK a finished move; the text
            // beside the slider has to follow during the drag as well.
            MoveTrackBar(p, IDC_CURRENT_X, v[0], TB_THUMBTRACK);
            MoveTrackBar(p, IDC_CURRENT_Y, v[1], TB_ENDTRACK);
            EXPECT_EQ(ItemText(p, IDC_CURRENT_X_TEXT), std::to_wstring(v[0]));
            Click(p, IDC_STAGE_APPLY_CURRENT);
            EXPECT_TRUE(SameXY(Current(kind.scaler), DPI_XY{v[0], v[1]}));

            // Paired, the partner follows and both axes get X.
            Click(p, IDC_CURRENT_PAIRED);
            MoveTrackBar(p, IDC_CURRENT_X, v[2], TB_THUMBTRACK);
            EXPECT_EQ(TrackBarPosition(p, IDC_CURRENT_Y), v[2]);
            EXPECT_EQ(ItemText(p, IDC_CURRENT_Y_TEXT), std::to_wstring(v[2]));
            // Y moves to v[3] first and X to v[4] after it. For DPI that is 2400 and then 3000,
            // and Apply must write 3000 for both axes.
            MoveTrackBar(p, IDC_CURRENT_Y, v[3], TB_ENDTRACK);
            MoveTrackBar(p, IDC_CURRENT_X, v[4], TB_ENDTRACK);
            Click(p, IDC_STAGE_APPLY_CURRENT);
            EXPECT_TRUE(SameXY(Current(kind.scaler), DPI_XY{v[4], v[4]}));

            Control()->InjectFault(kind.scaler ? L"ISensitivityScaler::SetCurrentDPI" : L"IDPI::SetCurrentDPI", 0,
                                   E_FAIL);
            // The script has to be ready before the click, since a message box is modal and Click
            // would not return until something closed it. One entry is queued for each of the two
            // refused applies.
            CDialogScript script;
            ThenMessageBox(script, &messages);
            ThenMessageBox(script, &messages);
            Click(p, IDC_STAGE_APPLY_CURRENT);
            // Turns pairing off again, so that the refusal is seen once paired and once unpaired.
            Click(p, IDC_CURRENT_PAIRED);
            Click(p, IDC_STAGE_APPLY_CURRENT);
            EXPECT_TRUE(script.Done());
        });
        // The wording depends on the pairing as well as the page. The scaler page says "level"
        // when paired but "Dpi level" when unpaired, while the DPI page says "Dpi level" both
        // times.
        EXPECT_EQ(
            messages,
            (std::vector<std::wstring>{kind.scaler ? L"Cannot set active level!!!" : L"Cannot set active Dpi level!!!",
                                       L"Cannot set active Dpi level!!!"}));
    }
}

TEST_F(StagePages, StageApplyChangesTheSelectedStageOnly)
{
    OnStagePage(false, [&](CSheetSession&, CStageTablePage& page) {
        const HWND p = page.m_hWnd;
        // Index 2 is Stage 3, which is not the active stage: selecting a stage to edit it is
        // separate from making it active.
        ChooseListEntry(p, IDC_STAGE_LIST, 2);
        EXPECT_EQ(ItemText(p, IDC_STAGE_X_TEXT), L"1600");
        MoveTrackBar(p, IDC_STAGE_X, 2000, TB_ENDTRACK);
        MoveTrackBar(p, IDC_STAGE_Y, 2400, TB_ENDTRACK);
        // Moving the sliders alone must not write to the device; that waits for the Apply button.
        EXPECT_EQ(CountCalls(L"IDPI::SetStages"), 0);
        Click(p, IDC_STAGE_APPLY_STAGE);
        std::vector<DPI_XY> stages = Stages(false);
        ASSERT_EQ(stages.size(), 4u);
        EXPECT_TRUE(SameXY(stages[2], DPI_XY{2000, 2400}));
        EXPECT_TRUE(SameXY(stages[1], DPI_XY{800, 800}));

        // The stage sliders have a pairing box of their own. With it ticked, moving X to 500 is
        // enough to store 500 by 500.
        Click(p, IDC_STAGE_PAIRED);
        ChooseListEntry(p, IDC_STAGE_LIST, 0);
        MoveTrackBar(p, IDC_STAGE_X, 500, TB_ENDTRACK);
        Click(p, IDC_STAGE_APPLY_STAGE);
        EXPECT_TRUE(SameXY(Stages(false)[0], DPI_XY{500, 500}));

        // With no stage selected there is nothing to change.
        Control()->ClearCallLog();
        // LB_SETCURSEL sends the page no selection notice, so the page has to ask the list when
        // Apply is clicked.
        SendDlgItemMessageW(p, IDC_STAGE_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        Click(p, IDC_STAGE_APPLY_STAGE);
        EXPECT_EQ(CountCalls(L"IDPI::SetStages"), 0);
    });
}

TEST_F(StagePages, TheNumberOfStagesGrowsWithCopiesShrinksAndStaysWhenRefused)
{
    OnStagePage(false, [&](CSheetSession&, CStageTablePage& page) {
        const HWND p = page.m_hWnd;
        SpinTo(p, IDC_STAGE_COUNT_SPIN, 5);
        std::vector<DPI_XY> stages = Stages(false);
        ASSERT_EQ(stages.size(), 5u);
        // The added fifth stage takes the values of the fourth, the last one before it.
        EXPECT_TRUE(SameXY(stages[4], DPI_XY{3200, 3200}));
        EXPECT_EQ(ItemText(p, IDC_STAGE_COUNT), L"5");
        EXPECT_EQ(ListBoxEntries(GetDlgItem(p, IDC_STAGE_LIST)).size(), 5u);

        SpinTo(p, IDC_STAGE_COUNT_SPIN, 3);
        EXPECT_EQ(Stages(false).size(), 3u);
        EXPECT_EQ(ItemText(p, IDC_STAGE_COUNT), L"3");

        // A refused change leaves the device's number everywhere, whichever way it went.
        Fail(L"IDPI::SetStages", 0, E_ACCESSDENIED);
        // The device holds 3, so 4 is a refused growth and 2 a refused shrink.
        for (LONG refused : {4, 2}) {
            SpinTo(p, IDC_STAGE_COUNT_SPIN, refused);
            EXPECT_EQ(SendDlgItemMessageW(p, IDC_STAGE_COUNT_SPIN, UDM_GETPOS32, 0, 0), 3) << refused;
            EXPECT_EQ(ItemText(p, IDC_STAGE_COUNT), L"3");
            EXPECT_EQ(ListBoxEntries(GetDlgItem(p, IDC_STAGE_LIST)).size(), 3u);
        }
    });
}

// A change that fails for any reason leaves the up-down control at the device's number too: the
// next click then counts from the number the device holds, not from one that was never written.
TEST_F(StagePages, AFailedChangeOfTheNumberOfStagesPutsTheUpDownControlBack)
{
    OnStagePage(false, [&](CSheetSession&, CStageTablePage& page) {
        const HWND p = page.m_hWnd;
        SpinTo(p, IDC_STAGE_COUNT_SPIN, 5);
        ASSERT_EQ(Stages(false).size(), 5u);
        Fail(L"IDPI::SetStages", 0, E_FAIL);
        // Both are tried from 5. The second attempt also shows that the control was put back after
        // the first, rather than left at 4.
        for (LONG failed : {4, 3}) {
            SpinTo(p, IDC_STAGE_COUNT_SPIN, failed);
            EXPECT_EQ(SendDlgItemMessageW(p, IDC_STAGE_COUNT_SPIN, UDM_GETPOS32, 0, 0), 5) << failed;
            EXPECT_EQ(ItemText(p, IDC_STAGE_COUNT), L"5");
            EXPECT_EQ(ListBoxEntries(GetDlgItem(p, IDC_STAGE_LIST)).size(), 5u);
        }
        EXPECT_EQ(Stages(false).size(), 5u);
    });
}

TEST_F(StagePages, MoreThanNineStagesKeepTheirOrder)
{
    // Raises the mouse's limit from 5 stages to 12 before the page is opened. The search starts at
    // the mouse's entry, so that the attribute changed is the mouse's.
    StateEdit edit(Control(), [](std::wstring& xml) {
        ReplaceAfter(xml, L"kind=\"mouse\"", L"maxStages=\"5\"", L"maxStages=\"12\"");
    });
    ASSERT_TRUE(edit.Loaded());
    OnStagePage(false, [&](CSheetSession&, CStageTablePage& page) {
        const HWND p = page.m_hWnd;
        SpinTo(p, IDC_STAGE_COUNT_SPIN, 10);
        const std::vector<std::wstring> entries = ListBoxEntries(GetDlgItem(p, IDC_STAGE_LIST));
        ASSERT_EQ(entries.size(), 10u);
        EXPECT_EQ(entries[1], L">Stage 2");
        // In a list sorted by text, "Stage 10" would come before "Stage 2", and a list index would
        // no longer match its place in the device's table.
        EXPECT_EQ(entries[9], L"Stage 10");
        ChooseListEntry(p, IDC_STAGE_LIST, 9);
        MoveTrackBar(p, IDC_STAGE_X, 5000, TB_ENDTRACK);
        Click(p, IDC_STAGE_APPLY_STAGE);
        const std::vector<DPI_XY> stages = Stages(false);
        ASSERT_EQ(stages.size(), 10u);
        // Entry 9 must write the tenth stage and leave the second at 800, which ties the list
        // order to the table order.
        EXPECT_EQ(stages[9].x, 5000);
        EXPECT_EQ(stages[1].x, 800);
    });
}

TEST_F(StagePages, DoubleClickMakesAStageActiveAndAFailedReadMarksNone)
{
    OnStagePage(false, [&](CSheetSession& session, CStageTablePage& page) {
        const HWND p = page.m_hWnd;
        DoubleClickListEntry(p, IDC_STAGE_LIST, 2);
        // List index 2 becomes stage number 3 on the device.
        EXPECT_EQ(ActiveStage(), 3u);
        EXPECT_EQ(ListBoxEntries(GetDlgItem(p, IDC_STAGE_LIST)),
                  (std::vector<std::wstring>{L"Stage 1", L"Stage 2", L">Stage 3", L"Stage 4"}));
        EXPECT_EQ(Selection(p), 2);

        Fail(L"IDPI::GetActiveStage");
        // Leaving the page and coming back makes it read the active stage again, this time with
        // the fault in place.
        ASSERT_TRUE(session.Select(session.Pages().m_settings));
        ASSERT_TRUE(session.Select(page));
        EXPECT_EQ(ListBoxEntries(GetDlgItem(p, IDC_STAGE_LIST)),
                  (std::vector<std::wstring>{L"Stage 1", L"Stage 2", L"Stage 3", L"Stage 4"}));
        EXPECT_EQ(Selection(p), LB_ERR);
    });
}

TEST_F(StagePages, EventsOfTheMouseAreShownAsTheyArriveWhileTheTabIsSelected)
{
    CSheetSession::Run([&](CSheetSession& session) {
        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        CStageTablePage& dpi = PageOf(session, false);
        ASSERT_TRUE(session.Select(dpi));
        // The DPI page listens on two event interfaces, and each must have exactly one sink while
        // the tab is selected.
        EXPECT_EQ(SinkCount(IID__IDPIEvents), 1);
        EXPECT_EQ(SinkCount(IID__IDPIEvents2), 1);
        ASSERT_HRESULT_SUCCEEDED(Control()->ChangeDpi(1000, 1100));
        // The event reaches the page some time after the call returns, so the texts are polled for
        // up to five seconds.
        EXPECT_TRUE(WaitFor(
            [&] {
                return ItemText(dpi.m_hWnd, IDC_CURRENT_X_TEXT) == L"1000"
                    && ItemText(dpi.m_hWnd, IDC_CURRENT_Y_TEXT) == L"1100";
            },
            5000));
        ASSERT_HRESULT_SUCCEEDED(Control()->ChangeStage(4));
        EXPECT_TRUE(WaitFor(
            [&] {
                const std::vector<std::wstring> entries = ListBoxEntries(dpi.GetDlgItem(IDC_STAGE_LIST));
                return entries.size() == 4 && entries[3] == L">Stage 4" && entries[1] == L"Stage 2";
            },
            5000));
        // The selection moves with the active stage, so the stage sliders now show Stage 4's 3200.
        EXPECT_EQ(ItemText(dpi.m_hWnd, IDC_STAGE_X_TEXT), L"3200");

        CStageTablePage& scaler = PageOf(session, true);
        // Several visits, because a sink left connected on leaving the tab would add up and show
        // in the counts below.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(session.Select(scaler));
            ASSERT_TRUE(session.Select(session.Pages().m_settings));
        }
        EXPECT_EQ(SinkCount(IID__ISensitivityScalerEvents), 0);
        EXPECT_EQ(SinkCount(IID__IDPIEvents), 0);
        EXPECT_EQ(SinkCount(IID__IDPIEvents2), 0);
        ASSERT_TRUE(session.Select(scaler));
        EXPECT_EQ(SinkCount(IID__ISensitivityScalerEvents), 1);
        ASSERT_HRESULT_SUCCEEDED(Control()->ChangeScale(7, 3));
        EXPECT_TRUE(WaitFor(
            [&] {
                return ItemText(scaler.m_hWnd, IDC_CURRENT_X_TEXT) == L"7"
                    && ItemText(scaler.m_hWnd, IDC_CURRENT_Y_TEXT) == L"3";
            },
            5000));
    });
}

TEST_F(StagePages, AStageEventOutsideTheListIsReadAfreshFromTheDevice)
{
    OnStagePage(false, [&](CSheetSession&, CStageTablePage& page) {
        const HWND p = page.m_hWnd;
        // The device's active stage stays at 2 throughout, so a page that reads it again must show
        // this same list after each event.
        const std::vector<std::wstring> shown = {L"Stage 1", L">Stage 2", L"Stage 3", L"Stage 4"};
        // A stage past the table, none at all, and both flags in one event.
        const struct
        {
            WPARAM flags;
            LPARAM value;
        } events[] = {
            {CDPIPage::kFlagStage, 9}, {CDPIPage::kFlagStage, 0}, {CDPIPage::kFlagStage | CDPIPage::kFlagCurrent, 3}};
        for (const auto& event : events) {
            // SendMessageW returns once the page has handled the message, so the checks need no
            // WaitFor. In the last event 3 would be a valid stage number, yet with both flags set
            // it must not be taken for one: the mark stays on Stage 2.
            SendMessageW(p, CDPIPage::kStageChangedMessage, event.flags, event.value);
            EXPECT_EQ(ListBoxEntries(GetDlgItem(p, IDC_STAGE_LIST)), shown) << event.flags << " " << event.value;
            EXPECT_EQ(ItemText(p, IDC_STAGE_X_TEXT), L"800");
        }
    });
}
