// The test program itself, started from the program folder and used with the mouse as a user
// would: the APM page's alert check boxes and the DPI page's track bar and Apply.
#include "MwSimTest.h"

#include "resources/VmMwTestApp2Res.h"
#include "tests/gui/GuiHarness.h"

#include <commctrl.h>

namespace {

const int kDeviceList = 1000;
const int kDpiTab = 6;
const int kApmTab = 7;

class DevicePagesEndToEnd : public MwSimTest
{
protected:
    void SetUp() override
    {
        MwSimTest::SetUp();
        ASSERT_TRUE(m_program.StartFromDist(L"VmMwTestApp.exe"));
        WindowQuery query;
        query.title = L"Velmo Middleware Test Application";
        query.visibleOnly = true;
        m_sheet = m_program.WaitForTopLevel(query, 15000);
        ASSERT_NE(m_sheet, nullptr);
        ASSERT_TRUE(m_program.WaitUntilIdle(5000));
        ASSERT_TRUE(BringToForeground(m_sheet));
    }
    void TearDown() override
    {
        m_program.Close(5000);
        MwSimTest::TearDown();
    }

    // The page of that tab text, once it has been shown.
    HWND Page(LPCWSTR title) const
    {
        WindowQuery query;
        query.className = L"#32770";
        query.title = title;
        return FindDescendant(m_sheet, query);
    }
    void SelectTab(int index)
    {
        SendMessageW(m_sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        m_program.WaitUntilIdle(5000);
    }
    void ChooseMouse()
    {
        HWND devices = Page(L"Devices");
        ASSERT_NE(devices, nullptr);
        HWND list = GetDlgItem(devices, kDeviceList);
        SendMessageW(list, CB_SETCURSEL, 1, 0);
        // Sent, not posted: the choice is made before the next tab is asked for.
        SendMessageW(devices, WM_COMMAND, MAKEWPARAM(kDeviceList, CBN_SELENDOK), reinterpret_cast<LPARAM>(list));
    }

    // A click at a point of control, once the sheet is in front and shows the control there.
    void ClickOn(HWND control, POINT screen)
    {
        ASSERT_TRUE(BringToForeground(m_sheet));
        ASSERT_TRUE(WaitFor(
            [&] {
                const RECT rect = ScreenRect(control);
                return PtInRect(&rect, screen) && GetAncestor(WindowFromPoint(screen), GA_ROOT) == m_sheet;
            },
            3000));
        ClickAt(screen);
    }

    CTestProgram m_program;
    HWND m_sheet = nullptr;
};

} // namespace

TEST_F(DevicePagesEndToEnd, AClickOnAnAlertsBoxSwitchesTheAlert)
{
    ChooseMouse();
    SelectTab(kApmTab);
    HWND apm = Page(L"APM");
    ASSERT_NE(apm, nullptr);
    HWND events = GetDlgItem(apm, IDC_APM_EVENTS);
    HWND header = ListView_GetHeader(events);
    // The first row lies under the header; its box at the row's left end.
    const LRESULT one = SendMessageW(events, LVM_APPROXIMATEVIEWRECT, 1, MAKELPARAM(-1, -1));
    const LRESULT two = SendMessageW(events, LVM_APPROXIMATEVIEWRECT, 2, MAKELPARAM(-1, -1));
    const int rowHeight = HIWORD(two) - HIWORD(one);
    const RECT headerRect = ScreenRect(header);
    const POINT box = {ClientScreenRect(events).left + 9, headerRect.bottom + rowHeight / 2};

    CComRef<IAPMManager> manager;
    CComRef<IMouse> mouse;
    CComRef<IAPMAlerts> alerts;
    ASSERT_HRESULT_SUCCEEDED(Device(kMouse)->QueryInterface(IID_IMouse, mouse.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(mouse->GetFeature(IID_IAPMManager, manager.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(manager->QueryInterface(IID_IAPMAlerts, alerts.PutVoid()));
    BYTE enabled = 0;
    ClickOn(events, box);
    EXPECT_TRUE(WaitFor([&] { return SUCCEEDED(alerts->GetEnabled(1, &enabled)) && enabled == 1; }, 5000));
    EXPECT_EQ(SendMessageW(events, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    ClickOn(events, box);
    EXPECT_TRUE(WaitFor([&] { return SUCCEEDED(alerts->GetEnabled(1, &enabled)) && enabled == 0; }, 5000));
}

TEST_F(DevicePagesEndToEnd, AClickOnTheTrackBarAndApplySetTheResolution)
{
    ChooseMouse();
    SelectTab(kDpiTab);
    HWND dpi = Page(L"DPI");
    ASSERT_NE(dpi, nullptr);
    HWND bar = GetDlgItem(dpi, IDC_CURRENT_X);
    ASSERT_TRUE(WaitFor([&] { return SendMessageW(bar, TBM_GETPOS, 0, 0) == 800; }, 5000));
    const RECT channel = ClientScreenRect(bar);
    ClickOn(bar, {channel.right - 10, (channel.top + channel.bottom) / 2});
    m_program.WaitUntilIdle(5000);
    const LRESULT x = SendMessageW(bar, TBM_GETPOS, 0, 0);
    EXPECT_GT(x, 800);
    EXPECT_EQ(WindowText(GetDlgItem(dpi, IDC_CURRENT_X_TEXT)), std::to_wstring(x));

    HWND apply = GetDlgItem(dpi, IDC_STAGE_APPLY_CURRENT);
    ClickOn(apply, RectCentre(ScreenRect(apply)));
    CComRef<IDPI> feature;
    ASSERT_HRESULT_SUCCEEDED(ActiveProfile(kMouse)->GetFeature(IID_IDPI, feature.PutVoid()));
    DPI_XY current{};
    EXPECT_TRUE(WaitFor([&] { return SUCCEEDED(feature->GetCurrentDPI(&current)) && current.x == x; }, 5000));
    EXPECT_EQ(current.y, 800);
}
