/*
 * Checks the sheet itself and its first two pages, Devices and Device Info, against the simulated
 * middleware. Each test runs its body inside CSheetSession::Run, mostly choosing a device on one
 * page and then reading what the sheet holds or the other page shows. Faults are switched on
 * either before the sheet opens, to cover its start, or between two choices, to show what remains
 * from the first. The order of those calls is therefore part of what is tested.
 */
#include "MwSimTest.h"
#include "PageDriver.h"
#include "SheetSession.h"

#include "tests/gui/GuiWindows.h"

#include "resources/VmMwTestAppRes.h"

#include <commctrl.h>

namespace {

using MwTestSheet = MwSimTest;

// Reads the texts from the tab control itself, from left to right, so the result shows what the
// user sees and not what the page objects hold. A text is cut after 63 characters.
std::vector<std::wstring> TabTexts(HWND sheet)
{
    HWND tabs = PropSheet_GetTabControl(sheet);
    std::vector<std::wstring> texts;
    for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        TabCtrl_GetItem(tabs, i, &item);
        texts.push_back(text);
    }
    return texts;
}

// The version lines of the Device Info page as shown, labels included.
struct VersionTexts
{
    std::wstring firmware, driver, longFirmware;
};

// Selects the page before reading it, because its controls do not exist until it is first shown.
// ChooseDevice leaves the Devices page in front, so after a choice this is a real change of page,
// and the page can take up the new device.
VersionTexts DeviceInfo(CSheetSession& session)
{
    CDeviceInfoPage& page = session.Pages().m_deviceInfo;
    session.Select(page);
    return {WindowText(session.Item(page, IDC_FIRMWARE_VERSION)), WindowText(session.Item(page, IDC_DRIVER_VERSION)),
            WindowText(session.Item(page, IDC_LONG_FIRMWARE_VERSION))};
}

} // namespace

// Comparing whole vectors catches a missing, added, renamed or moved tab alike. A page's window is
// created when its tab is first selected, so a valid handle after Select proves that the page
// opened.
TEST_F(MwTestSheet, EveryTabInItsOrderAndEveryOneOpens)
{
    CSheetSession::Run([&](CSheetSession& session) {
        EXPECT_EQ(WindowText(session.SheetWindow()), L"Velmo Middleware Test Application");
        const std::vector<std::wstring> expected = {L"Devices",
                                                    L"Device Info",
                                                    L"Profiles",
                                                    L"Buttons",
                                                    L"LED",
                                                    L"Keys",
                                                    L"DPI",
                                                    L"APM",
                                                    L"Mode",
                                                    L"Keyboard Redirector",
                                                    L"Acceleration",
                                                    L"OTFMacro",
                                                    L"Polling Rate",
                                                    L"Macros",
                                                    L"LED Callibration",
                                                    L"Settings",
                                                    L"VmApp",
                                                    L"Keyboard Layout",
                                                    L"Sensitivity Scaler"};
        EXPECT_EQ(TabTexts(session.SheetWindow()), expected);
        // Without a chosen device every page opens and shows nothing of a device.
        for (int i = 0; i < session.Sheet().GetPageCount(); ++i) {
            CPropertyPage* page = session.Sheet().GetPage(i);
            session.Select(*page);
            EXPECT_TRUE(page->GetSafeHwnd()) << "tab " << i;
        }
    });
}

TEST_F(MwTestSheet, DevicesAreListedOnceAndTheChoiceBecomesCurrent)
{
    CSheetSession::Run([&](CSheetSession& session) {
        HWND list = session.Item(session.Pages().m_devices, IDC_DEVICE_LIST);
        EXPECT_EQ(PageDriver::ComboEntries(list), (std::vector<std::wstring>{kKeyboardName, kMouseName}));
        // CB_ERR means that no entry is selected: the sheet opens without choosing a device for
        // the user.
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(session.Sheet().PeekCurrentDevice(), nullptr);

        // A device unplugged while the sheet runs stays listed: the list is read once.
        ASSERT_HRESULT_SUCCEEDED(Control()->SetDevicePresent(kMouse, 0));
        // Leaving the page and coming back gives it the occasion to read the devices again; both
        // entries must still be there.
        session.Select(session.Pages().m_deviceInfo);
        session.Select(session.Pages().m_devices);
        EXPECT_EQ(PageDriver::ComboEntries(list).size(), 2u);
        // Plugged in again before the choice below, which has to open the mouse.
        ASSERT_HRESULT_SUCCEEDED(Control()->SetDevicePresent(kMouse, 1));

        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        IDevice* mouse = session.Sheet().PeekCurrentDevice();
        // Choosing the device that is current keeps the very same reference.
        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        EXPECT_EQ(session.Sheet().PeekCurrentDevice(), mouse);
        ASSERT_TRUE(session.ChooseDevice(kKeyboardName));
        // The mouse pointer is a borrowed one and is only compared here, never called through, as
        // the sheet now holds another device.
        EXPECT_NE(session.Sheet().PeekCurrentDevice(), mouse);
    });
}

TEST_F(MwTestSheet, DeviceInfoShowsTheChosenDevicesVersions)
{
    CSheetSession::Run([&](CSheetSession& session) {
        // Before any choice the template's texts stay.
        VersionTexts texts = DeviceInfo(session);
        // The template has a space before this colon and the filled text has none, so an untouched
        // line can be told from a written one.
        EXPECT_EQ(texts.firmware, L"Firmware version :");
        EXPECT_EQ(texts.driver, L"Driver version:");
        EXPECT_EQ(texts.longFirmware, L"Long firmware version:");

        ASSERT_TRUE(session.ChooseDevice(kKeyboardName));
        texts = DeviceInfo(session);
        EXPECT_EQ(texts.firmware, L"Firmware version: 2.07");
        EXPECT_EQ(texts.driver, L"Driver version: 1.04");
        EXPECT_EQ(texts.longFirmware, L"Long Firmware version: 2.07.03.18");

        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        texts = DeviceInfo(session);
        EXPECT_EQ(texts.firmware, L"Firmware version: 1.12");
        EXPECT_EQ(texts.longFirmware, L"Long Firmware version: 1.12.00.4");
    });
}

// Covers two different outcomes. A missing long version interface gives a version of zeros beside
// the normal firmware text, while a failed GetDeviceInfo leaves the lines as they were.
TEST_F(MwTestSheet, DeviceInfoWithoutTheLongVersionOrTheInformation)
{
    Absent(L"ILongFirmwareVersion");
    CSheetSession::Run([&](CSheetSession& session) {
        ASSERT_TRUE(session.ChooseDevice(kKeyboardName));
        VersionTexts texts = DeviceInfo(session);
        EXPECT_EQ(texts.firmware, L"Firmware version: 2.07");
        EXPECT_EQ(texts.longFirmware, L"Long Firmware version: 0.00.00.0");

        // A failed read keeps what the page showed.
        Fail(L"IDevice::GetDeviceInfo");
        // The mouse does open, so the choice succeeds, yet the page goes on showing the keyboard's
        // 2.07 and not the mouse's 1.12.
        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        texts = DeviceInfo(session);
        EXPECT_EQ(texts.firmware, L"Firmware version: 2.07");
        EXPECT_EQ(texts.driver, L"Driver version: 1.04");
    });
}

TEST_F(MwTestSheet, FailedOpenKeepsTheCurrentDevice)
{
    CSheetSession::Run([&](CSheetSession& session) {
        ASSERT_TRUE(session.ChooseDevice(kKeyboardName));
        IDevice* keyboard = session.Sheet().PeekCurrentDevice();
        Fail(L"IDeviceManager::OpenDevice");
        // The result is not checked, since it is true whenever any device is current, and the
        // keyboard still is. The pointer comparison below is the real test.
        session.ChooseDevice(kMouseName);
        EXPECT_EQ(session.Sheet().PeekCurrentDevice(), keyboard);
    });
}

TEST_F(MwTestSheet, WithoutMiddlewareTheSheetStillOpensAndCloses)
{
    // Set before the sheet opens and taken back after it has closed, so that opening, every page
    // and closing all go without the middleware.
    ASSERT_HRESULT_SUCCEEDED(Control()->SetMiddlewareAbsent(1));
    const INT_PTR result = CSheetSession::Run([&](CSheetSession& session) {
        EXPECT_EQ(session.Sheet().GetPageCount(), 19);
        EXPECT_TRUE(PageDriver::ComboEntries(session.Item(session.Pages().m_devices, IDC_DEVICE_LIST)).empty());
        for (int i = 0; i < session.Sheet().GetPageCount(); ++i)
            session.Select(*session.Sheet().GetPage(i));
    });
    Control()->SetMiddlewareAbsent(0);
    // IDCANCEL comes from the Cancel that Start presses after the body, so the sheet got through
    // all 19 pages and ended in the usual way.
    EXPECT_EQ(result, IDCANCEL);
}
