/*
 * Runs the built program and works it from outside with window messages, the way a user would go
 * through it once. The sheet is found by class and title, its tabs are counted, a device is
 * chosen, its firmware version is read, and the close must give exit code 0. Each step needs the
 * one before it: without a chosen device the version text would not appear.
 */
#include "MwSimTest.h"

#include "framework/CPropertySheet.h"
#include "mwtest/CSheetPages.h"
#include "resources/VmMwTestAppRes.h"
#include "tests/gui/GuiWait.h"
#include "tests/gui/TestProgram.h"

#include <commctrl.h>

namespace {

using MwTestProgram = MwSimTest;

constexpr DWORD kStartWait = 30000;

} // namespace

// The program itself, from the program folder: its sheet, its devices, and a clean end.
TEST_F(MwTestProgram, StartsShowsTheDevicesAndEndsWithTheSheet)
{
    CTestProgram program;
    ASSERT_TRUE(program.StartFromDist(L"VmMwTestApp.exe"));
    HWND sheet = program.WaitForTopLevel({L"#32770", L"Velmo Middleware Test Application", WindowQuery::kAnyId, true},
                                         kStartWait);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(program.WaitUntilIdle(kStartWait));
    HWND tabs = FindDescendant(sheet, {L"SysTabControl32"});
    // A tab for each page of the sheet (their names and order: SheetTest).
    CSheetPages pages;
    // Filled by the program's own AddTo but never shown; it serves for the count alone.
    CPropertySheet listed(L"");
    pages.AddTo(listed);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), listed.GetPageCount());

    HWND devices = FindDescendant(sheet, {L"ComboBox", std::wstring(), IDC_DEVICE_LIST});
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(SendMessageW(devices, CB_GETCOUNT, 0, 0), 2);
    // CB_SETCURSEL sends no notification, so the CBN_SELENDOK of a user's choice follows by hand.
    SendMessageW(devices, CB_SETCURSEL, 0, 0);
    SendMessageW(GetParent(devices), WM_COMMAND, MAKEWPARAM(IDC_DEVICE_LIST, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(devices));
    PropSheet_SetCurSel(sheet, nullptr, 1);
    HWND firmware = nullptr;
    EXPECT_TRUE(WaitFor(
        [&] {
            firmware = FindDescendant(sheet, {L"Static", std::wstring(), IDC_FIRMWARE_VERSION, true});
            return firmware && WindowText(firmware) == L"Firmware version: 2.07";
        },
        5000));

    // Starts at 1, so an exit code that is never written fails the check.
    DWORD exitCode = 1;
    EXPECT_TRUE(program.Close(10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}
