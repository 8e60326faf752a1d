#include "DialogScript.h"
#include "MwSimTest.h"
#include "SheetSession.h"

#include "mwtest/AssignmentText.h"
#include "resources/VmMwTestAppRes.h"
#include "tests/gui/GuiInput.h"
#include "tests/gui/GuiWait.h"
#include "tests/gui/GuiWindows.h"

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kInputWait = 5000;

// The Macro dialog of the keyboard's first macro, as the Macros page opens it.
struct MacroDialog
{
    HWND window;
    HWND events;
    HWND record;
    HWND stop;

    // Waits for the dialog's list to show that many events.
    bool Rows(int count) const
    {
        return WaitFor([&] { return CSheetSession::RowCount(events) == count; }, kInputWait);
    }
};

class MwTestRealInput : public MwSimTest
{
protected:
    // Runs body in the Macro dialog of the keyboard's first macro, opened by a double click on its
    // row, and then presses the dialog's OK.
    static void InMacroDialog(const std::function<void(const MacroDialog&)>& body)
    {
        CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_macros, IDC_MACRO_LIST, [&](CSheetSession&, HWND list) {
            CDialogScript script;
            script.Then(CDialogScript::DialogWith(IDC_MACRO_RECORD), [&](HWND dialog) {
                body({dialog, GetDlgItem(dialog, IDC_MACRO_EVENTS), GetDlgItem(dialog, IDC_MACRO_RECORD),
                      GetDlgItem(dialog, IDC_MACRO_STOP)});
                CDialogScript::PostOk(dialog);
            });
            CSheetSession::NotifyList(list, NM_DBLCLK, 0);
            EXPECT_TRUE(script.Done());
        });
    }

    // The keyboard's first macro as the middleware holds it: each event's type and data.
    std::vector<std::pair<ULONG, ULONG>> FirstMacroEvents() const
    {
        std::vector<std::pair<ULONG, ULONG>> events;
        for (const MACRO_EVENT& event : MacroEvents(Macro(kKeyboard, 0).Get()))
            events.push_back({event.type, event.data});
        return events;
    }
};

} // namespace

// Keys typed while the Macro dialog records become its events; meanwhile they reach no window.
TEST_F(MwTestRealInput, AMacroIsRecordedFromTheKeyboard)
{
    InMacroDialog([&](const MacroDialog& dialog) {
        HWND name = GetDlgItem(dialog.window, IDC_MACRO_NAME);
        ASSERT_TRUE(BringToForeground(dialog.window));
        CDialogScript::Click(dialog.window, IDC_MACRO_RECORD);
        SetFocus(name);
        PressKey('B');
        EXPECT_TRUE(dialog.Rows(3));
        EXPECT_EQ(CSheetSession::ListText(dialog.events, 0, 1), L"Key Make");
        EXPECT_EQ(CSheetSession::ListText(dialog.events, 0, 2), L"0030,0000");
        EXPECT_EQ(CSheetSession::ListText(dialog.events, 1, 1), L"Delay");
        EXPECT_EQ(CSheetSession::ListText(dialog.events, 2, 1), L"Key Break");
        EXPECT_EQ(WindowText(name), L"Hello");
        CDialogScript::Click(dialog.window, IDC_MACRO_STOP);

        // Stopped: the keyboard types again.
        SetFocus(name);
        SendMessageW(name, EM_SETSEL, 0, -1);
        PressKey('X');
        EXPECT_TRUE(WaitFor([&] { return WindowText(name) == L"x"; }, kInputWait));
    });
    const std::vector<MACRO_EVENT> events = MacroEvents(Macro(kKeyboard, 0).Get());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, 2u);
    EXPECT_EQ(events[0].data, 0x30u);
    EXPECT_EQ(events[1].type, 3u);
    EXPECT_EQ(events[2].data, 0x10030u);
}

// A recording catches every key and click from Record to Stop, whatever holds the focus and
// whichever window is in front, and never the click on Stop: Record and Stop are clicked as the
// user clicks them, and nothing is given the focus in between.
TEST_F(MwTestRealInput, ARecordingCatchesEveryKeyAndClickButNotTheStopClick)
{
    InMacroDialog([&](const MacroDialog& dialog) {
        ASSERT_TRUE(BringToForeground(dialog.window));
        // Without delays the rows are the input's own.
        ClickWindow(GetDlgItem(dialog.window, IDC_MACRO_RECORD_DELAY));
        ClickWindow(dialog.record);
        ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(dialog.stop) != FALSE; }, kInputWait));
        PressKey('A');
        PressKey('B');
        TapKey(VK_RIGHT, 0x4D, true);
        PressKey(VK_SHIFT);
        EXPECT_TRUE(dialog.Rows(8)) << CSheetSession::RowCount(dialog.events);
        ClickWindow(dialog.events);
        EXPECT_TRUE(dialog.Rows(10)) << CSheetSession::RowCount(dialog.events);

        // Keys typed into another window.
        HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 200, 100, nullptr,
                                     nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(BringToForeground(other));
        PressKey('C');
        EXPECT_TRUE(dialog.Rows(12)) << CSheetSession::RowCount(dialog.events);

        ClickWindow(dialog.stop);
        EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(dialog.record) != FALSE; }, kInputWait));
        DestroyWindow(other);
        PumpPending();
        EXPECT_EQ(CSheetSession::RowCount(dialog.events), 12);
    });
    EXPECT_EQ(FirstMacroEvents(),
              (std::vector<std::pair<ULONG, ULONG>>{{2, 0x1E},
                                                    {2, 0x1001E},
                                                    {2, 0x30},
                                                    {2, 0x10030},
                                                    {2, 0x2004D},
                                                    {2, 0x3004D},
                                                    {2, 0x2A},
                                                    {2, 0x1002A},
                                                    {1, 0x0001},
                                                    {1, 0x0002},
                                                    {2, 0x2E},
                                                    {2, 0x1002E}}));
}

// A key still held when Stop is clicked and released afterwards is pressed anew in the next
// recording: that press is recorded, not dropped as an auto-repeat of the key.
TEST_F(MwTestRealInput, AKeyReleasedAfterStopIsRecordedWhenPressedAgain)
{
    InMacroDialog([&](const MacroDialog& dialog) {
        const auto recordAndStop = [&](const auto& input, int count) {
            ClickWindow(dialog.record);
            ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(dialog.stop) != FALSE; }, kInputWait));
            input();
            EXPECT_TRUE(dialog.Rows(count)) << CSheetSession::RowCount(dialog.events);
            ClickWindow(dialog.stop);
            ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(dialog.record) != FALSE; }, kInputWait));
        };
        ASSERT_TRUE(BringToForeground(dialog.window));
        ClickWindow(GetDlgItem(dialog.window, IDC_MACRO_RECORD_DELAY));
        recordAndStop([] { KeyDown(VK_SHIFT); }, 1);
        KeyUp(VK_SHIFT);
        PumpPending();
        recordAndStop([] { PressKey(VK_SHIFT); }, 2);
    });
    EXPECT_EQ(FirstMacroEvents(), (std::vector<std::pair<ULONG, ULONG>>{{2, 0x2A}, {2, 0x1002A}}));
}

// A profile's box switched with the space bar activates the profile as a click on it does, and
// the boxes show the one active profile.
TEST_F(MwTestRealInput, TheSpaceBarOnAProfilesBoxActivatesIt)
{
    CSheetSession::RunOnPage(
        kKeyboardName, &CSheetPages::m_profiles, IDC_PROFILE_LIST, [&](CSheetSession& session, HWND list) {
            const auto checks = [&] {
                std::vector<bool> checked;
                for (int row = 0; row < CSheetSession::RowCount(list); ++row)
                    checked.push_back(CSheetSession::IsChecked(list, row));
                return checked;
            };
            const auto pressSpaceOn = [&](int row) {
                RECT label{};
                ListView_GetItemRect(list, row, &label, LVIR_LABEL);
                ClickClientPoint(list, {label.left + 20, (label.top + label.bottom) / 2});
                PressKey(VK_SPACE);
            };
            ASSERT_TRUE(BringToForeground(session.SheetWindow()));
            pressSpaceOn(1);
            EXPECT_TRUE(WaitFor([&] { return ActiveProfileName(kKeyboard) == L"Gaming"; }, kInputWait));
            EXPECT_TRUE(WaitFor([&] { return checks() == std::vector<bool>{false, true, false}; }, kInputWait));

            // Clearing the active profile's box leaves it active and checked.
            pressSpaceOn(1);
            EXPECT_TRUE(WaitFor([&] { return checks() == std::vector<bool>{false, true, false}; }, kInputWait));
            EXPECT_EQ(ActiveProfileName(kKeyboard), L"Gaming");

            RECT box{};
            ListView_GetItemRect(list, 2, &box, LVIR_BOUNDS);
            ClickClientPoint(list, {box.left + 8, (box.top + box.bottom) / 2});
            EXPECT_TRUE(WaitFor([&] { return ActiveProfileName(kKeyboard) == L"Office"; }, kInputWait));
            EXPECT_TRUE(WaitFor([&] { return checks() == std::vector<bool>{false, false, true}; }, kInputWait));
        });
}

// Enable and Disable each hand the focus to the other as they are clicked and disabled, so the
// keyboard goes on working: the space bar then switches redirection back.
TEST_F(MwTestRealInput, TheKeyboardWorksOnAfterRedirectionIsSwitched)
{
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_keyboardRedirector, IDC_REDIRECT_ENABLE,
                             [&](CSheetSession& session, HWND enable) {
                                 const auto redirecting = [&] {
                                     CComRef<IKeyboardRedirector> redirector;
                                     LONG active = 0;
                                     Device(kKeyboard)->GetFeature(IID_IKeyboardRedirector, redirector.PutVoid());
                                     return redirector && SUCCEEDED(redirector->IsActive(&active)) && active != 0;
                                 };
                                 ASSERT_TRUE(BringToForeground(session.SheetWindow()));
                                 ClickWindow(enable);
                                 ASSERT_TRUE(WaitFor(redirecting, kInputWait));
                                 PressKey(VK_SPACE);
                                 EXPECT_TRUE(WaitFor([&] { return !redirecting(); }, kInputWait));
                                 PressKey(VK_SPACE);
                                 EXPECT_TRUE(WaitFor(redirecting, kInputWait));
                             });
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

// Extended keys pressed into a key field are written as themselves, not as the keypad's keys
// with the same scan code, whether or not the field's control reports their extended flag.
TEST_F(MwTestRealInput, ExtendedKeysPressedIntoAKeyFieldAreWrittenAsThemselves)
{
    const ASSIGNMENT_RECORD keypadSix = KeyRecord(0x4D);
    CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_keys, IDC_KEY_LIST, [&](CSheetSession&, HWND list) {
        // A new mapping of the Right arrow.
        CDialogScript script;
        script
            .Then(CDialogScript::DialogWith(IDC_NEWKEY_HOTKEY),
                  [&](HWND dialog) {
                      HWND hotKey = GetDlgItem(dialog, IDC_NEWKEY_HOTKEY);
                      ASSERT_TRUE(BringToForeground(dialog));
                      SetFocus(hotKey);
                      TapKey(VK_RIGHT, 0x4D, true);
                      EXPECT_TRUE(WaitFor([&] { return LOBYTE(SendMessageW(hotKey, HKM_GETHOTKEY, 0, 0)) == VK_RIGHT; },
                                          kInputWait));
                      CDialogScript::PostOk(dialog);
                  })
            .Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS), [](HWND dialog) {
                // Proposed as mapped to itself, the arrow and not the keypad's 6.
                EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MAP_HOTKEY, HKM_GETHOTKEY, 0, 0),
                          MAKEWORD(VK_RIGHT, HOTKEYF_EXT));
                CDialogScript::Click(dialog, IDC_MAP_BUTTONS);
                CDialogScript::SelectByData(dialog, IDC_MAP_BUTTON_FUNCTION, 1);
                CDialogScript::PostOk(dialog);
            });
        CSheetSession::NotifyList(list, NM_DBLCLK, -1);
        EXPECT_TRUE(script.Done());

        // F3 becomes Alt+Home.
        wchar_t code[16] = {};
        swprintf(code, 16, L"%08x", 0x3Du);
        const int f3 = CSheetSession::FindRow(list, 0, code);
        ASSERT_GE(f3, 0);
        script.Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS), [&](HWND dialog) {
            CDialogScript::Click(dialog, IDC_MAP_SINGLEKEY);
            HWND hotKey = GetDlgItem(dialog, IDC_MAP_HOTKEY);
            ASSERT_TRUE(BringToForeground(dialog));
            SetFocus(hotKey);
            TapKey(VK_HOME, 0x47, true);
            EXPECT_TRUE(
                WaitFor([&] { return LOBYTE(SendMessageW(hotKey, HKM_GETHOTKEY, 0, 0)) == VK_HOME; }, kInputWait));
            CDialogScript::Click(dialog, IDC_MAP_ALT);
            CDialogScript::PostOk(dialog);
        });
        CSheetSession::NotifyList(list, NM_DBLCLK, f3);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::ListText(list, f3, 2),
                  L"Single Key: ALT EXT " + std::wstring(SingleKeyName(0x47, true)));
    });
    const ASSIGNMENT_RECORD right = KeyRecord(0x2004D);
    EXPECT_EQ(right.type, kRecordMouse);
    EXPECT_EQ(GetRecordField(right, kRecordAction), 1u);
    const ASSIGNMENT_RECORD keypadSixAfter = KeyRecord(0x4D);
    EXPECT_EQ(memcmp(&keypadSixAfter, &keypadSix, sizeof(ASSIGNMENT_RECORD)), 0);
    const ASSIGNMENT_RECORD f3 = KeyRecord(0x3D);
    EXPECT_EQ(f3.type, kRecordSingleKey);
    EXPECT_EQ(GetRecordField(f3, kRecordMakeCode), 0x47);
    EXPECT_EQ(GetRecordField(f3, kRecordKeyFlags), kRecordFlagExtended | kRecordFlagAlt);
}
