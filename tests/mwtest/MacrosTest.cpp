/*
 * Drives the macro page of the keyboard's sheet against the simulated middleware, through menu
 * commands, list notifications and the macro dialog. The simulated keyboard starts with a single
 * macro, "Hello", and the expected row counts build on that. Steps that open a modal window are
 * answered by a CDialogScript, which has to be armed before the step because the call comes back
 * only once the window has closed. Checks inside the lambda look at the list, while those after it
 * read the macros back from the middleware.
 */
#include "DialogScript.h"
#include "MwSimTest.h"
#include "RawInputRecords.h"
#include "SheetSession.h"

#include "tests/gui/GuiWindows.h"

#include "mwtest/CMacroDlg.h"
#include "resources/VmMwTestAppRes.h"

#include <commctrl.h>

#include <functional>

namespace {

class MwTestMacros : public MwSimTest
{
protected:
    // Opens the keyboard's sheet at the macro page and hands body the session and the list's
    // window. Both belong to the session, so body must not keep them past its own return.
    void OnMacrosPage(const std::function<void(CSheetSession&, HWND)>& body)
    {
        CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_macros, IDC_MACRO_LIST, body);
    }
};

} // namespace

TEST_F(MwTestMacros, ListsTheMacrosFromZero)
{
    OnMacrosPage([&](CSheetSession&, HWND list) {
        // A wrong count ends the lambda here, before cells of a missing row are read. The
        // assertion returns from the lambda only, not from the test around it.
        ASSERT_EQ(CSheetSession::RowCount(list), 1);
        EXPECT_EQ(CSheetSession::ListText(list, 0, 0), L"0");
        EXPECT_EQ(CSheetSession::ListText(list, 0, 1), L"Hello");
    });
}

TEST_F(MwTestMacros, MenuCreatesDeletesExportsAndImports)
{
    const std::wstring file = TempPath(L"macro.vmm");
    // A file left by an earlier run would make the existence check after the export pass without
    // any export.
    DeleteFileW(file.c_str());
    OnMacrosPage([&](CSheetSession& session, HWND list) {
        CMacrosPage& page = session.Pages().m_macros;
        // The second argument is the row the command applies to, and -1 means no row. New needs
        // none and appends its macro as row 1.
        page.RunMenuCommand(ID_MENU_NEW, -1);
        ASSERT_EQ(CSheetSession::RowCount(list), 2);
        EXPECT_EQ(CSheetSession::ListText(list, 1, 1), L"Added by test application");

        // Delete and Export need a row.
        page.RunMenuCommand(ID_MENU_DELETE, -1);
        EXPECT_EQ(CSheetSession::RowCount(list), 2);
        page.RunMenuCommand(ID_MENU_DELETE, 1);
        // Asks the middleware as well as the list, so a row that vanished only from the display
        // would not pass.
        EXPECT_EQ(MacroNames(kKeyboard), std::vector<std::wstring>{L"Hello"});
        EXPECT_EQ(CSheetSession::RowCount(list), 1);

        // Queued before the export, since RunMenuCommand does not return while the file dialog is
        // open. Done then tells whether the dialog really appeared and was answered.
        CDialogScript script;
        script.Then(CDialogScript::FileDialog(), [&](HWND dialog) { CDialogScript::ChooseFile(dialog, file); });
        page.RunMenuCommand(ID_MENU_EXPORT, 0);
        EXPECT_TRUE(script.Done());
        EXPECT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);

        script.Then(CDialogScript::FileDialog(), [&](HWND dialog) { CDialogScript::ChooseFile(dialog, file); });
        page.RunMenuCommand(ID_MENU_IMPORT, -1);
        EXPECT_TRUE(script.Done());
        // Importing the exported "Hello" adds a macro instead of replacing the one with the same
        // name, so the list goes from one row to two and the name appears twice.
        EXPECT_EQ(CSheetSession::RowCount(list), 2);
        EXPECT_EQ(CSheetSession::ListText(list, 1, 1), L"Hello");

        std::wstring shown;
        script.Then(CDialogScript::MessageBox(), [&](HWND box) {
            shown = CDialogScript::MessageText(box);
            CDialogScript::PostOk(box);
        });
        // Edit opens only a message box, so the macros stay as the import left them.
        page.RunMenuCommand(ID_MENU_EDIT, 0);
        EXPECT_EQ(shown, L"Edit your head ah! Not done yet!!!");
    });
    EXPECT_EQ(MacroNames(kKeyboard), (std::vector<std::wstring>{L"Hello", L"Hello"}));
    DeleteFileW(file.c_str());
}

TEST_F(MwTestMacros, TheContextMenuRunsTheChosenCommand)
{
    OnMacrosPage([&](CSheetSession&, HWND list) {
        CDialogScript script;
        // 32768 is the class atom of the system's popup menu windows, which have no dialog
        // controls to be recognised by.
        script.Then([](HWND window) { return GetClassLongW(window, GCW_ATOM) == 32768; },
                    [](HWND menu) {
                        // The first Down selects "&New".
                        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                        // Both keys are posted, so they wait in the queue for the menu's own
                        // message loop and arrive in order: Down highlights the entry, Return runs
                        // it.
                        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
                    });
        // Row -1 is a right click below the rows. The menu runs inside this notification, so the
        // new row can be counted as soon as it returns.
        CSheetSession::NotifyList(list, NM_RCLICK, -1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::RowCount(list), 2);
    });
    EXPECT_EQ(MacroNames(kKeyboard), (std::vector<std::wstring>{L"Hello", L"Added by test application"}));
}

TEST_F(MwTestMacros, TheDialogShowsRenamesAndRecords)
{
    OnMacrosPage([&](CSheetSession&, HWND list) {
        CDialogScript script;
        // The dialog is recognised by its record button. The lambda runs while the double click
        // further down is still being handled.
        script.Then(CDialogScript::DialogWith(IDC_MACRO_RECORD), [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_MACRO_NAME)), L"Hello");
            HWND events = GetDlgItem(dialog, IDC_MACRO_EVENTS);
            EXPECT_EQ(CSheetSession::RowCount(events), 15);
            EXPECT_EQ(CSheetSession::ListText(events, 0, 1), L"Key Make");
            EXPECT_EQ(CSheetSession::ListText(events, 0, 2), L"0023,0000");
            EXPECT_EQ(CSheetSession::ListText(events, 1, 1), L"Delay");
            EXPECT_EQ(CSheetSession::ListText(events, 1, 2), L"40 ms");
            EXPECT_EQ(CSheetSession::ListText(events, 2, 1), L"Key Break");
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_MACRO_STOP)));
            // Delays are recorded by default, which is why the click on this box below switches
            // them off.
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MACRO_RECORD_DELAY), BST_CHECKED);

            SetDlgItemTextW(dialog, IDC_MACRO_NAME, L"Greeting");
            CDialogScript::Click(dialog, IDC_MACRO_SET_NAME);

            // A recording without delays, from raw input as WM_INPUT delivers it.
            CDialogScript::Click(dialog, IDC_MACRO_RECORD_DELAY);
            CDialogScript::Click(dialog, IDC_MACRO_RECORD);
            // Recording holds two raw input registrations, and Stop must bring the count back to
            // 0.
            EXPECT_EQ(RegisteredInputDevices(), 2u);
            // OK is disabled during a recording, so Stop has to be clicked before the dialog can
            // be confirmed.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
            // FromHandle gives back the dialog's own object only when the window is attached to
            // one in this thread. Otherwise it makes a temporary CWnd, for which the cast yields
            // null.
            auto* macroDialog = dynamic_cast<CMacroDlg*>(CWnd::FromHandle(dialog));
            ASSERT_NE(macroDialog, nullptr);
            // Five inputs give three events: the key press, its release and the wheel turn down.
            // The repeated press of 0x1E adds no row, and neither does the horizontal wheel input,
            // 0x0800.
            for (const RAWINPUT& input : {KeyInput(0x1E, 0), KeyInput(0x1E, 0), KeyInput(0x1E, RI_KEY_BREAK),
                                          MouseInput(0x0400, static_cast<USHORT>(-120)), MouseInput(0x0800, 120)})
                macroDialog->ProcessInput(input);
            EXPECT_EQ(CSheetSession::RowCount(events), 3);
            EXPECT_EQ(CSheetSession::ListText(events, 2, 1), L"Button Down");
            EXPECT_EQ(CSheetSession::ListText(events, 2, 2), L"SCROLL_DOWN");
            CDialogScript::Click(dialog, IDC_MACRO_STOP);
            EXPECT_EQ(RegisteredInputDevices(), 0u);
            CDialogScript::PostOk(dialog);
        });
        CSheetSession::NotifyList(list, NM_DBLCLK, 0);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::ListText(list, 0, 1), L"Greeting");
    });
    // Read after the page is done, so this proves that OK wrote the recording over the 15 earlier
    // events.
    const std::vector<MACRO_EVENT> events = MacroEvents(Macro(kKeyboard, 0).Get());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].data, 0x1Eu);
    // The low word is the scan code and the high word the key flags: 0x1E with RI_KEY_BREAK, which
    // is 1, gives 0x1001E.
    EXPECT_EQ(events[1].data, 0x1001Eu);
    EXPECT_EQ(events[2].type, 1u);
    // The low word is the button flag 0x0400 and the high word the wheel delta: -120 as 16 bits is
    // 0xFF88, so the whole is 0xFF880400.
    EXPECT_EQ(events[2].data, 0xFF880400u);
}

TEST_F(MwTestMacros, ClosingWhileRecordingGivesTheKeyboardBackAndWritesNothing)
{
    OnMacrosPage([&](CSheetSession&, HWND list) {
        CDialogScript script;
        script.Then(CDialogScript::DialogWith(IDC_MACRO_RECORD), [&](HWND dialog) {
            CDialogScript::Click(dialog, IDC_MACRO_RECORD);
            // Puts one event into the unfinished recording, so that there is something that
            // cancelling has to drop.
            dynamic_cast<CMacroDlg*>(CWnd::FromHandle(dialog))->ProcessInput(KeyInput(0x10, 0));
            // The close box.
            CDialogScript::PostCancel(dialog);
        });
        CSheetSession::NotifyList(list, NM_DBLCLK, 0);
        EXPECT_TRUE(script.Done());
        // Stop was never clicked, so closing the dialog itself must end the registration.
        EXPECT_EQ(RegisteredInputDevices(), 0u);
    });
    // 15 is the number of events "Hello" starts with. A written recording would have left one.
    EXPECT_EQ(MacroEvents(Macro(kKeyboard, 0).Get()).size(), 15u);
}

TEST_F(MwTestMacros, ADoubleClickBelowTheRowsCreatesAMacroThatStays)
{
    OnMacrosPage([&](CSheetSession&, HWND list) {
        CDialogScript script;
        script.Then(CDialogScript::DialogWith(IDC_MACRO_RECORD), [](HWND dialog) {
            EXPECT_EQ(CSheetSession::RowCount(GetDlgItem(dialog, IDC_MACRO_EVENTS)), 0);
            CDialogScript::PostOk(dialog);
        });
        // With row -1 there is no macro to open, so the page creates one and shows it in the
        // dialog without events. Confirming the empty macro keeps it.
        CSheetSession::NotifyList(list, NM_DBLCLK, -1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::RowCount(list), 2);
    });
    EXPECT_EQ(MacroNames(kKeyboard).size(), 2u);
}

TEST_F(MwTestMacros, WithoutTheFeatureTheListStaysEmpty)
{
    // Must come before the page opens, so that the page finds no macro manager when it fills its
    // list.
    Absent(L"IMacroManager");
    OnMacrosPage([&](CSheetSession& session, HWND list) {
        EXPECT_EQ(CSheetSession::RowCount(list), 0);
        // New has to do nothing here. No script is armed, so no message box is expected either.
        session.Pages().m_macros.RunMenuCommand(ID_MENU_NEW, -1);
        EXPECT_EQ(CSheetSession::RowCount(list), 0);
    });
}
