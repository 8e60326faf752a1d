/*
 * Drives real property sheets from inside, by scripts that their pages run. A test stores a script
 * in a RecordingPage; the page's first activation posts a message, whose handler runs the script
 * while DoModal is still on the stack, and the script has to press a button that closes the sheet.
 * The pages count their callbacks, and the tests compare the counts once DoModal has returned.
 */
#include "framework/CPropertySheet.h"

#include "TestResources.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const UINT kRunScript = WM_APP + 2;

class RecordingPage : public CPropertyPage
{
public:
    RecordingPage(UINT templateId, bool allowActivation = true)
        : CPropertyPage(templateId), m_allowActivation(allowActivation)
    {}

    int created = 0, initialised = 0, setActive = 0, killActive = 0, ok = 0, cancel = 0;
    bool keepOnKill = false;
    std::function<void()> script; // run once, from the page's first activation

    BOOL OnSetActive() override
    {
        ++setActive;
        // Posted, so that the script runs after this activation is complete and not in the middle
        // of it. A page that refuses activation never runs its script.
        if (script && m_allowActivation)
            PostMessage(kRunScript);
        return m_allowActivation;
    }
    BOOL OnKillActive() override
    {
        ++killActive;
        // FALSE keeps the page active and so stops OK from closing the sheet.
        return !keepOnKill;
    }
    void OnOK() override { ++ok; }
    void OnCancel() override { ++cancel; }

protected:
    BOOL OnInitDialog() override
    {
        ++initialised;
        return CPropertyPage::OnInitDialog();
    }
    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            MapMessage(WM_CREATE, &RecordingPage::OnCreate),
            MapMessage(kRunScript, &RecordingPage::OnRunScript),
        };
        static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
        return &map;
    }

private:
    LRESULT OnCreate(WPARAM, LPARAM)
    {
        ++created;
        // WM_CREATE is only counted here and still gets its normal handling.
        return Default();
    }
    LRESULT OnRunScript(WPARAM, LPARAM)
    {
        // Taken out of the member before it runs, so that an activation caused by the script
        // itself cannot start it again.
        auto run = std::move(script);
        script = nullptr;
        if (run)
            run();
        return 0;
    }

    bool m_allowActivation;
};

class FrameworkCPropertySheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sheet and its tabs are common controls, whose classes must be registered before one
        // is created.
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
    }

    RecordingPage one{IDD_PAGE1};
    // Refuses each activation, for the test that tries to select it.
    RecordingPage two{IDD_PAGE2, false};
    RecordingPage three{IDD_PAGE3};
};

} // namespace

TEST_F(FrameworkCPropertySheet, OkRunsKillActiveAndCancelDoesNot)
{
    struct Case
    {
        int button;
        INT_PTR result;
        int killActive, ok, cancel;
    } cases[] = {
        {PSBTN_OK, IDOK, 1, 1, 0},
        {PSBTN_CANCEL, IDCANCEL, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A new page for each row, so its counts start at zero. The third page is shared by both
        // rows and must stay uncreated through both.
        RecordingPage page(IDD_PAGE1);
        CPropertySheet sheet(L"Sheet");
        sheet.AddPage(&page);
        sheet.AddPage(&three);
        page.script = [&] { PropSheet_PressButton(sheet.m_hWnd, c.button); };
        EXPECT_EQ(c.result, sheet.DoModal());
        EXPECT_EQ(1, page.created);
        EXPECT_EQ(1, page.initialised);
        EXPECT_EQ(c.killActive, page.killActive);
        EXPECT_EQ(c.ok, page.ok);
        EXPECT_EQ(c.cancel, page.cancel);
        EXPECT_EQ(0, three.created); // never shown, never created
        EXPECT_EQ(nullptr, page.m_hWnd);
        EXPECT_EQ(nullptr, sheet.m_hWnd);
    }
}

TEST_F(FrameworkCPropertySheet, KillActiveCanKeepThePageOpen)
{
    CPropertySheet sheet(L"Sheet");
    sheet.AddPage(&one);
    one.keepOnKill = true;
    bool stillOpen = false;
    // OK is refused by OnKillActive, so the sheet is still there for the second press. Cancel does
    // not ask OnKillActive, which is why it can close the sheet even with keepOnKill set.
    one.script = [&] {
        PropSheet_PressButton(sheet.m_hWnd, PSBTN_OK);
        stillOpen = PropSheet_GetCurrentPageHwnd(sheet.m_hWnd) == one.m_hWnd;
        PropSheet_PressButton(sheet.m_hWnd, PSBTN_CANCEL);
    };
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(0, one.ok);
    EXPECT_EQ(1, one.cancel);
}

TEST_F(FrameworkCPropertySheet, RefusedActivationLeavesThePageUnselected)
{
    CPropertySheet sheet(L"Sheet");
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.AddPage(&three);
    EXPECT_EQ(&two, sheet.GetPage(1));
    EXPECT_EQ(nullptr, sheet.GetPage(3));
    CPropertyPage* activeAfter = nullptr;
    // The second page is asked once and says no. The test leaves open which other page is then
    // active and requires only that there is one.
    one.script = [&] {
        PropSheet_SetCurSel(sheet.m_hWnd, nullptr, 1);
        activeAfter = sheet.GetActivePage();
        PropSheet_PressButton(sheet.m_hWnd, PSBTN_CANCEL);
    };
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_EQ(1, two.setActive);
    EXPECT_NE(nullptr, activeAfter);
    EXPECT_NE(&two, activeAfter);
    EXPECT_EQ(nullptr, sheet.GetActivePage());
}

TEST_F(FrameworkCPropertySheet, PagesOutliveTheirWindowsAndSeeTheirSheet)
{
    struct SheetWithInit : CPropertySheet
    {
        using CPropertySheet::CPropertySheet;
        bool initialisedBeforePages = false;
        RecordingPage* first = nullptr;
        BOOL OnInitDialog() override
        {
            // The page is created after the sheet's own initialisation has begun, so its count
            // must still be 0 here.
            initialisedBeforePages = first->initialised == 0;
            return CPropertySheet::OnInitDialog();
        }
    };
    // One page object serves two sheets in turn and gets a new window each time, so its count
    // equals the run. The script is set again because each run uses it up.
    for (int run = 1; run <= 2; ++run) {
        SheetWithInit sheet(L"Sheet");
        sheet.first = &one;
        sheet.AddPage(&one);
        CWnd* parentObject = nullptr;
        one.script = [&] {
            parentObject = CWnd::FromHandle(one.GetParent());
            PropSheet_PressButton(sheet.m_hWnd, PSBTN_CANCEL);
        };
        EXPECT_EQ(IDCANCEL, sheet.DoModal());
        // Checked in the first run only: in the second, the page's count is already 1 from before.
        EXPECT_TRUE(run > 1 || sheet.initialisedBeforePages);
        EXPECT_EQ(&sheet, parentObject);
        EXPECT_EQ(run, one.created);
        EXPECT_EQ(nullptr, one.m_hWnd);
    }
    // A sheet without pages does not open, and adding a null page leaves it empty.
    CPropertySheet empty(L"Empty");
    EXPECT_EQ(-1, empty.DoModal());
    empty.AddPage(nullptr);
    EXPECT_EQ(0, empty.GetPageCount());
}
