/*
 * Runs the sheet's event-driven pages against a simulated device: the control raises an event or a
 * page command is run, and the test then reads the page's windows and the simulator's own state.
 * The tests share one pattern: a page holds its event sink or raw input registration only while it
 * is selected, so they switch to the devices page and back and count again. Checks placed after
 * RunOnPage see what is left once the sheet is gone. Commands that open a file dialog need their
 * script step queued first.
 */
#include "DialogScript.h"
#include "MwSimTest.h"
#include "RawInputRecords.h"
#include "SheetSession.h"

#include "mwtest/AssignmentText.h"
#include "resources/VmMwTestAppRes.h"
#include "tests/gui/GuiWait.h"
#include "tests/gui/GuiWindows.h"

#include <commctrl.h>

namespace {

using MwTestEventPages = MwSimTest;

constexpr DWORD kEventWait = 5000;

LONG SinkCount(IVmMwSimControl* control, REFIID events)
{
    // Starts at -1, so a call that writes nothing cannot pass for a count of zero.
    LONG count = -1;
    control->GetSinkCount(events, &count);
    return count;
}

// Reads the control's text afresh at each evaluation, because an event may reach the page only
// after the call that raised it has returned.
bool ShowsText(HWND control, const std::wstring& text)
{
    return WaitFor([&] { return WindowText(control) == text; }, kEventWait);
}

} // namespace

TEST_F(MwTestEventPages, OnTheFlyEventsShowWhileThePageIsSelected)
{
    CSheetSession::RunOnPage(
        kKeyboardName, &CSheetPages::m_otfMacro, IDC_OTF_STATUS, [&](CSheetSession& session, HWND status) {
            EXPECT_EQ(WindowText(status), L"Status: Waiting for callback");
            EXPECT_EQ(SinkCount(Control(), IID__IOTFMacroRecordingEvents), 1);
            Control()->RecordOnTheFly(1, 0);
            EXPECT_TRUE(ShowsText(status, L"Status: Record Start"));
            Control()->RecordOnTheFly(2, 0);
            EXPECT_TRUE(ShowsText(status, L"Status: Record End"));
            // The key's name in a buffer of ten characters: nine at most.
            Control()->RecordOnTheFly(3, 0x1E);
            // The shift puts the scan code in bits 16 to 23, where a key message's lParam carries
            // it: 0x1E becomes 0x1E0000.
            const std::wstring name = static_cast<LPCWSTR>(KeyNameText(0x1E << 16, 10));
            EXPECT_TRUE(ShowsText(status, L"Status: Button Assigment - Key: " + name));
            Control()->RecordOnTheFly(3, 0x3A);
            EXPECT_TRUE(
                ShowsText(status, L"Status: Button Assigment - Key: " + std::wstring(KeyNameText(0x3A << 16, 10))));
            EXPECT_LE(KeyNameText(0x3A << 16, 10).GetLength(), 9);
            Control()->RecordOnTheFly(4, 0);
            EXPECT_TRUE(ShowsText(status, L"Status: Record Cancel"));

            // Away from the page nothing is subscribed and the last text stays; back, one sink again.
            session.Select(session.Pages().m_devices);
            EXPECT_EQ(SinkCount(Control(), IID__IOTFMacroRecordingEvents), 0);
            // Raised with no sink: had it reached the page, the text below would read Record Start
            // instead of Record Cancel.
            Control()->RecordOnTheFly(1, 0);
            session.Select(session.Pages().m_otfMacro);
            EXPECT_EQ(WindowText(status), L"Status: Record Cancel");
            EXPECT_EQ(SinkCount(Control(), IID__IOTFMacroRecordingEvents), 1);
        });
    // The page was selected when the sheet closed, so closing has to unsubscribe just as leaving
    // the page does.
    EXPECT_EQ(SinkCount(Control(), IID__IOTFMacroRecordingEvents), 0);
}

TEST_F(MwTestEventPages, WithoutTheFeatureTheOnTheFlyPageWaits)
{
    // Set before the sheet opens, so that the page already meets the missing feature when it is
    // first selected.
    Absent(L"IOTFMacroRecording");
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_otfMacro, IDC_OTF_STATUS, [&](CSheetSession&, HWND status) {
        EXPECT_EQ(SinkCount(Control(), IID__IOTFMacroRecordingEvents), 0);
        EXPECT_EQ(WindowText(status), L"Status: Waiting for callback");
    });
}

TEST_F(MwTestEventPages, ProgramListAndItsEvents)
{
    const std::wstring file = TempPath(L"program.vmm");
    // Removes what an earlier run may have left, so the import below can only read what this run
    // exported.
    DeleteFileW(file.c_str());
    CSheetSession::RunOnPage(
        kKeyboardName, &CSheetPages::m_vmApp, IDC_APP_LIST, [&](CSheetSession& session, HWND list) {
            CVmAppPage& page = session.Pages().m_vmApp;
            HWND status = session.Item(page, IDC_APP_STATUS);
            EXPECT_EQ(CSheetSession::RowCount(list), 0);
            // The second argument is the list row the command works on; -1 stands for no row.
            page.RunMenuCommand(ID_MENU_NEW, -1);
            page.RunMenuCommand(ID_MENU_NEW, -1);
            // The rows are read next, so a wrong count stops here. ASSERT leaves only this lambda:
            // the checks after RunOnPage still run.
            ASSERT_EQ(CSheetSession::RowCount(list), 2);
            EXPECT_EQ(CSheetSession::ListText(list, 1, 0), L"1");
            EXPECT_EQ(CSheetSession::ListText(list, 1, 1), L"New");

            CDialogScript script;
            // Queued before the command, which stays inside the modal file dialog until this step
            // has answered it.
            script.Then(CDialogScript::FileDialog(), [&](HWND dialog) { CDialogScript::ChooseFile(dialog, file); });
            page.RunMenuCommand(ID_MENU_EXPORT, 0);
            EXPECT_TRUE(script.Done());
            // Going down to one row first lets the import show itself as the second row.
            page.RunMenuCommand(ID_MENU_DELETE, 1);
            EXPECT_EQ(CSheetSession::RowCount(list), 1);
            // The queue is empty again after the export, so the same script can take a further
            // step.
            script.Then(CDialogScript::FileDialog(), [&](HWND dialog) { CDialogScript::ChooseFile(dialog, file); });
            page.RunMenuCommand(ID_MENU_IMPORT, -1);
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(CSheetSession::RowCount(list), 2);

            Control()->RaiseApplicationEvent(1, L"C:\\Games\\game.exe");
            EXPECT_TRUE(ShowsText(status, L"C:\\Games\\game.exe"));
            // A path is a path: an ampersand in it is drawn, not taken for a mnemonic.
            Control()->RaiseApplicationEvent(1, L"C:\\Tom & Jerry\\R&D.exe");
            EXPECT_TRUE(ShowsText(status, L"C:\\Tom & Jerry\\R&D.exe"));
            // The text check alone would not catch this: a static control returns its full text
            // even when it draws an ampersand as an underline.
            EXPECT_NE(GetWindowLongW(status, GWL_STYLE) & SS_NOPREFIX, 0);
            // An event with 0 and no path empties the status text.
            Control()->RaiseApplicationEvent(0, nullptr);
            EXPECT_TRUE(ShowsText(status, std::wstring()));

            // Entries added elsewhere show at the next activation, without any left over.
            CComRef<IApplicationManager> manager;
            Device(kKeyboard)->GetFeature(IID_IApplicationManager, manager.PutVoid());
            CComRef<IApplication> added;
            manager->CreateApplication(added.Put());
            // The list is not live: it still has its two rows, is emptied when the page is left,
            // and is read again with three on return.
            EXPECT_EQ(CSheetSession::RowCount(list), 2);
            session.Select(session.Pages().m_devices);
            EXPECT_EQ(CSheetSession::RowCount(list), 0);
            EXPECT_EQ(SinkCount(Control(), IID__IApplicationEvent), 0);
            session.Select(page);
            EXPECT_EQ(CSheetSession::RowCount(list), 3);
        });
    // Read from the device after the sheet has closed: the entry that was kept, the imported one,
    // and the one created directly, which was never given a name.
    EXPECT_EQ(AppNames(kKeyboard), (std::vector<std::wstring>{L"New", L"New", std::wstring()}));
    DeleteFileW(file.c_str());
}

TEST_F(MwTestEventPages, ModeIsShownAndSet)
{
    CSheetSession::RunOnPage(
        kKeyboardName, &CSheetPages::m_mode, IDC_MODE_NORMAL, [&](CSheetSession& session, HWND normal) {
            EXPECT_EQ(SendMessageW(normal, BM_GETCHECK, 0, 0), BST_CHECKED);
            HWND page = session.Pages().m_mode.GetSafeHwnd();
            CDialogScript::Click(page, IDC_MODE_DRIVER);
            // The click is sent, not posted, so the device's mode can be read at once.
            EXPECT_EQ(KeyboardMode(), 3);
            CDialogScript::Click(page, IDC_MODE_DEFAULT);
            EXPECT_EQ(KeyboardMode(), 2);

            // Raw input while the page is shown; the program's keyboard comes back when it is left.
            EXPECT_EQ(RegisteredInputDevices(), 2u);
            session.Pages().m_mode.ShowInput(KeyInput(0x1E, RI_KEY_BREAK));
            EXPECT_EQ(WindowText(session.Item(session.Pages().m_mode, IDC_MODE_KEY)),
                      L"Key : Flags-0x0001 MakeCode-0x001e");
            // Mouse input without button flags leaves the bare label.
            session.Pages().m_mode.ShowInput(MouseInput(0, 0));
            EXPECT_EQ(WindowText(session.Item(session.Pages().m_mode, IDC_MODE_BUTTON)), L"Button :");
            // 0xFF88 is -120 as a signed 16-bit value, one wheel notch towards the user; the page
            // prints the raw word, not the signed number.
            session.Pages().m_mode.ShowInput(MouseInput(0x0400, 0xFF88));
            EXPECT_EQ(WindowText(session.Item(session.Pages().m_mode, IDC_MODE_BUTTON)),
                      L"Button : Flags-0x0400 ButtonData-0xff88");
            session.Select(session.Pages().m_devices);
            EXPECT_EQ(RegisteredInputDevices(), 0u);

            session.Select(session.Pages().m_mode);
            // The check mark has to follow the mode set last, the 2 from the Default button, and
            // not the Normal state the page first opened with.
            EXPECT_EQ(SendMessageW(session.Item(session.Pages().m_mode, IDC_MODE_DEFAULT), BM_GETCHECK, 0, 0),
                      BST_CHECKED);
            EXPECT_EQ(SendMessageW(normal, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        });
    // Cancel closes the sheet on the Mode page: the registration goes with it.
    EXPECT_EQ(RegisteredInputDevices(), 0u);
}

TEST_F(MwTestEventPages, RedirectedKeysTypeIntoTheEditBoxUntilThePageIsLeft)
{
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_keyboardRedirector, IDC_REDIRECT_EDIT,
                             [&](CSheetSession& session, HWND edit) {
                                 CKeyboardRedirectorPage& page = session.Pages().m_keyboardRedirector;
                                 HWND enable = session.Item(page, IDC_REDIRECT_ENABLE);
                                 HWND disable = session.Item(page, IDC_REDIRECT_DISABLE);
                                 // The two buttons are each other's opposite, so their enabled
                                 // state tells whether redirection is on.
                                 EXPECT_TRUE(IsWindowEnabled(enable));
                                 EXPECT_FALSE(IsWindowEnabled(disable));
                                 CDialogScript::Click(page.GetSafeHwnd(), IDC_REDIRECT_ENABLE);
                                 EXPECT_FALSE(IsWindowEnabled(enable));
                                 EXPECT_TRUE(IsWindowEnabled(disable));
                                 EXPECT_EQ(SinkCount(Control(), IID__IKeyboardRedirectorEvents), 1);

                                 Control()->RedirectKey(WM_CHAR, L'h', 1);
                                 Control()->RedirectKey(WM_CHAR, L'i', 1);
                                 EXPECT_TRUE(ShowsText(edit, L"hi"));
                                 // Only keyboard messages reach the edit box.
                                 Control()->RedirectKey(WM_CLEAR, 0, 0);
                                 Control()->RedirectKey(WM_CHAR, L'!', 1);
                                 EXPECT_TRUE(ShowsText(edit, L"hi!"));

                                 session.Select(session.Pages().m_devices);
                                 EXPECT_EQ(SinkCount(Control(), IID__IKeyboardRedirectorEvents), 0);
                                 // With no sink to take the key, the simulator answers S_FALSE,
                                 // which shows that the key went nowhere.
                                 EXPECT_EQ(Control()->RedirectKey(WM_CHAR, L'x', 1), S_FALSE);
                                 session.Select(page);
                                 // Coming back does not resume redirection: Enable is on offer
                                 // again.
                                 EXPECT_TRUE(IsWindowEnabled(enable));
                             });
}
