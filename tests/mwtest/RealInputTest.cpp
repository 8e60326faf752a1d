#include "DialogScript.h"
#include "MwSimTest.h"
#include "SheetSession.h"

#include "resources/VmMwTestAppRes.h"
#include "tests/gui/GuiInput.h"
#include "tests/gui/GuiWait.h"
#include "tests/gui/GuiWindows.h"

#include <commctrl.h>

namespace {

using MwTestRealInput = MwSimTest;

constexpr DWORD kInputWait = 5000;

} // namespace

// Keys typed while the Macro dialog records become its events; meanwhile they reach no window.
TEST_F(MwTestRealInput, AMacroIsRecordedFromTheKeyboard)
{
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_macros, IDC_MACRO_LIST, [&](CSheetSession&, HWND list) {
        CDialogScript script;
        script.Then(CDialogScript::DialogWith(IDC_MACRO_RECORD), [&](HWND dialog) {
            HWND events = GetDlgItem(dialog, IDC_MACRO_EVENTS);
            HWND name = GetDlgItem(dialog, IDC_MACRO_NAME);
            ASSERT_TRUE(BringToForeground(dialog));
            CDialogScript::Click(dialog, IDC_MACRO_RECORD);
            SetFocus(name);
            PressKey('B');
            EXPECT_TRUE(WaitFor([&] { return CSheetSession::RowCount(events) == 3; }, kInputWait));
            EXPECT_EQ(CSheetSession::ListText(events, 0, 1), L"Key Make");
            EXPECT_EQ(CSheetSession::ListText(events, 0, 2), L"0030,0000");
            EXPECT_EQ(CSheetSession::ListText(events, 1, 1), L"Delay");
            EXPECT_EQ(CSheetSession::ListText(events, 2, 1), L"Key Break");
            EXPECT_EQ(WindowText(name), L"Hello");
            CDialogScript::Click(dialog, IDC_MACRO_STOP);

            // Stopped: the keyboard types again.
            SetFocus(name);
            SendMessageW(name, EM_SETSEL, 0, -1);
            PressKey('X');
            EXPECT_TRUE(WaitFor([&] { return WindowText(name) == L"x"; }, kInputWait));
            CDialogScript::PostOk(dialog);
        });
        CSheetSession::NotifyList(list, NM_DBLCLK, 0);
        EXPECT_TRUE(script.Done());
    });
    const std::vector<MACRO_EVENT> events = MacroEvents(Macro(kKeyboard, 0).Get());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, 2u);
    EXPECT_EQ(events[0].data, 0x30u);
    EXPECT_EQ(events[1].type, 3u);
    EXPECT_EQ(events[2].data, 0x10030u);
}

TEST_F(MwTestRealInput, TheModePageShowsWhatTheKeyboardSends)
{
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_mode, IDC_MODE_KEY, [&](CSheetSession& session, HWND key) {
        ASSERT_TRUE(BringToForeground(session.SheetWindow()));
        KeyDown('A');
        EXPECT_TRUE(WaitFor([&] { return WindowText(key) == L"Key : Flags-0x0000 MakeCode-0x001e"; }, kInputWait));
        KeyUp('A');
        EXPECT_TRUE(WaitFor([&] { return WindowText(key) == L"Key : Flags-0x0001 MakeCode-0x001e"; }, kInputWait));
    });
}

// Modifiers are not keys of their own: Ctrl+A in New Key Mapping shows as Shift+A and maps A.
TEST_F(MwTestRealInput, NewKeyMappingTakesTheKeyWithoutItsModifiers)
{
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_keys, IDC_KEY_LIST, [&](CSheetSession&, HWND list) {
        WORD shown = 0;
        CDialogScript script;
        script
            .Then(CDialogScript::DialogWith(IDC_NEWKEY_HOTKEY),
                  [&](HWND dialog) {
                      HWND hotKey = GetDlgItem(dialog, IDC_NEWKEY_HOTKEY);
                      ASSERT_TRUE(BringToForeground(dialog));
                      SetFocus(hotKey);
                      PressKey('A', false, true);
                      WaitFor([&] { return LOBYTE(SendMessageW(hotKey, HKM_GETHOTKEY, 0, 0)) == 'A'; }, kInputWait);
                      shown = static_cast<WORD>(SendMessageW(hotKey, HKM_GETHOTKEY, 0, 0));
                      CDialogScript::PostOk(dialog);
                  })
            .Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS), CDialogScript::PostCancel);
        CSheetSession::NotifyList(list, NM_DBLCLK, -1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(shown, MAKEWORD('A', HOTKEYF_SHIFT));
    });
    EXPECT_EQ(CountCalls(L"IKeyAssignments::SetAssignments"), 0);
}
