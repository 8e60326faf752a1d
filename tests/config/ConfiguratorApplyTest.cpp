// Apply and every way out of the window: writes that fail or meet the keyboard changed from
// outside meanwhile, and the keyboard taken away during a write.
#include "ConfiguratorFixture.h"

#include "middleware/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A key and the active profile's name changed on the keyboard while the window is open (another
// program, an on-the-fly recording) survive an Apply of another change, and the key page then shows
// the key as the keyboard has it.
TEST_F(Configurator, AnApplyKeepsAndShowsWhatChangedOnTheKeyboardMeanwhile)
{
    const ULONG keyF1 = 0x3B;
    Start();
    HWND display = m_assign.FindItemWindow(m_window, L"BITMAPWIN_ASSIGNKEY");
    ASSERT_NE(display, nullptr);
    POINT f1 = {}, background = {};
    ASSERT_TRUE(m_keys.ItemScreenCentre(m_window, L"BUTTON_KB_F1", &f1));
    ASSERT_TRUE(m_assign.ItemScreenCentre(m_window, L"BUTTON_RESET", &background));
    background.y -= 40;
    ASSERT_TRUE(BringToForeground(m_window));
    MoveMouse(f1);
    ASSERT_TRUE(WaitFor([&] { return !WindowText(display).empty(); }, kStepMs));
    const std::wstring f1Default = WindowText(display);

    // F1 becomes C on the keyboard, so that its text differs from the B this test gives Q.
    ASSIGNMENT_RECORD outside = KeyRecord(L"Default", keyF1);
    SetRecordField(outside, kRecordMakeCode, 0x2E);
    SetKeyRecord(L"Default", outside);
    ASSERT_TRUE(SUCCEEDED(FindProfile(L"Default")->SetName(L"Home")));

    // The assignment leaves no key selected, so the display follows the pointer.
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor([&] { return GetRecordField(KeyRecord(L"Home", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
        << "Q is not B on the keyboard, or the profile's name was undone";
    EXPECT_EQ(GetRecordField(KeyRecord(L"Home", keyF1), kRecordMakeCode), 0x2E) << "F1 was undone";

    // The display shows nothing new while the write runs (it may still hold Q's B): the pointer goes
    // on and off F1 until it shows F1 as C.
    std::wstring shown;
    EXPECT_TRUE(WaitFor(
        [&] {
            MoveMouse(background);
            MoveMouse(f1);
            m_program.WaitUntilIdle(kStepMs);
            shown = WindowText(display);
            return shown.find(L'C') != std::wstring::npos;
        },
        kWriteMs))
        << "F1 shows " << std::string(shown.begin(), shown.end());
    EXPECT_NE(shown, f1Default);
    EXPECT_EQ(shown.find(L'B'), std::wstring::npos) << "F1 shows Q's B";
    EXPECT_EQ(ProfileNames(), (std::vector<std::wstring>{L"Home", L"Gaming", L"Office"}));
    EXPECT_TRUE(WaitFor([&] { return DropdownText(m_assign, L"LIST_GLOBALPROFILELIST") == L"Home"; }, kStepMs))
        << "the active profile's drop-down shows " << DropdownText(m_assign, L"LIST_GLOBALPROFILELIST");
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "nothing waits for Apply";
}

// A macro renamed and edited on the keyboard while the macro page shows it survives an Apply of
// another change, and the page then shows its new name and events.
TEST_F(Configurator, AnApplyShowsTheChosenMacroAsTheKeyboardChangedIt)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_EQ(DropdownText(m_macros, L"LIST_GLOBALMACROLIST"), L"Hello");
    ASSERT_GT(EventRows(), 2);

    CComRef<IMacro> hello = MacroNamed(Middleware(), L"Hello");
    ASSERT_TRUE(hello);
    {
        CTaskMem<MACRO_EVENTS> block;
        ASSERT_TRUE(SUCCEEDED(hello->GetEvents(block.Put())) && block);
        block->count = 2;
        ASSERT_TRUE(SUCCEEDED(hello->SetEvents(block.Get())));
        ASSERT_TRUE(SUCCEEDED(hello->SetName(L"Howdy")));
    }
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
        << "Q is not B on the keyboard";
    EXPECT_TRUE(WaitFor([&] { return DropdownText(m_macros, L"LIST_GLOBALMACROLIST") == L"Howdy"; }, kWriteMs))
        << "the page shows " << DropdownText(m_macros, L"LIST_GLOBALMACROLIST");
    EXPECT_TRUE(WaitFor([&] { return EventRows() == 2; }, kStepMs)) << EventRows() << " rows";
    EXPECT_EQ(EventsOf(hello.Get()).size(), 2u) << "the keyboard's events were undone";
}

// A macro recorded on the keyboard while the window is open (the tray's on-the-fly recording) and
// given to F1: after an Apply of another change the key page names it on F1, as it names any
// macro, and the macro page lists it.
TEST_F(Configurator, AnApplyShowsAMacroRecordedOnTheKeyboardMeanwhile)
{
    const ULONG keyF1 = 0x3B;
    Start();
    HWND display = m_assign.FindItemWindow(m_window, L"BITMAPWIN_ASSIGNKEY");
    ASSERT_NE(display, nullptr);
    CComRef<IMacroManager> macros;
    CComRef<IMacro> recorded;
    GUID id;
    ASSERT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IMacroManager), macros.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(macros->CreateMacro(recorded.Put())) && SUCCEEDED(recorded->SetName(L"Recorded"))
                && SUCCEEDED(recorded->GetId(&id)));
    ASSIGNMENT_RECORD plays = KeyRecord(L"Default", keyF1);
    plays.type = kRecordMacroRepeat;
    SetRecordField(plays, kRecordId, id);
    SetRecordField(plays, kRecordRepeatMode, BYTE(kRecordRepeatOnce));
    SetKeyRecord(L"Default", plays);

    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
        << "Q is not B on the keyboard";
    ASSERT_TRUE(SelectKeyOnceWritten(L"BUTTON_KB_F1", L"BUTTON_ASSIGNSELECT_DEFAULT"));
    std::wstring shown;
    EXPECT_TRUE(WaitFor(
        [&] {
            shown = WindowText(display);
            return shown.find(L"Recorded") != std::wstring::npos;
        },
        kStepMs))
        << "F1 shows \"" << std::string(shown.begin(), shown.end()) << "\"";

    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 1));
    EXPECT_EQ(DropdownText(m_macros, L"LIST_GLOBALMACROLIST"), L"Recorded");
}

// A profile the keyboard made active while the window was open (the tray, the keyboard's own
// profile key) stays active through an Apply of another change, and the key page then shows it: a
// key selected during the write shows its assignment in that profile without the pointer's help.
TEST_F(Configurator, AnApplyLeavesTheProfileTheKeyboardSwitchedTo)
{
    const ULONG keyW = 0x11;
    ASSIGNMENT_RECORD w = KeyRecord(L"Default", keyW);
    SetKeyRecord(L"Office", w);
    SetRecordField(w, kRecordMakeCode, 0x30);
    SetKeyRecord(L"Default", w);
    Start();
    ASSERT_EQ(DropdownText(m_assign, L"LIST_GLOBALPROFILELIST"), L"Default");
    HWND display = m_assign.FindItemWindow(m_window, L"BITMAPWIN_ASSIGNKEY");
    ASSERT_NE(display, nullptr);
    CComRef<IProfile> office = FindProfile(L"Office");
    CComRef<IProfileManager> profiles;
    ASSERT_TRUE(office && SUCCEEDED(Middleware()->GetFeature(__uuidof(IProfileManager), profiles.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(profiles->SetActiveProfile(office.Get())));
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_W"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT", true)) << "W is not selected";
    const std::wstring wAsB = WindowText(display);
    ASSERT_FALSE(wAsB.empty());
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
        << "Q is not B on the keyboard";
    std::wstring shown;
    EXPECT_TRUE(WaitFor(
        [&] {
            m_program.WaitUntilIdle(kStepMs);
            shown = WindowText(display);
            return !shown.empty() && shown != wAsB;
        },
        kWriteMs))
        << "selected W still shows " << std::string(shown.begin(), shown.end());
    // Keys are selected again once the write has ended.
    ASSERT_TRUE(SelectKeyOnceWritten(L"BUTTON_KB_E", L"BUTTON_ASSIGNSELECT_DEFAULT"));
    EXPECT_EQ(ActiveProfileName(), L"Office") << "the write undid the keyboard's switch";
    EXPECT_TRUE(WaitFor([&] { return DropdownText(m_assign, L"LIST_GLOBALPROFILELIST") == L"Office"; }, kStepMs))
        << DropdownText(m_assign, L"LIST_GLOBALPROFILELIST");
}

// How the dialog ends with a change waiting, and what reaches the keyboard: OK, Enter and Space
// apply it, Cancel and Escape do not; every way leaves the keyboard in its normal mode.
TEST_F(Configurator, EveryWayOutAppliesOrDropsTheChangeAsAsked)
{
    const struct
    {
        LPCWSTR how;
        LPCWSTR button; // or a key
        WORD key;
        bool applied;
    } cases[] = {
        {L"OK", L"BUTTON_OK", 0, true},         {L"Cancel", L"BUTTON_CANCEL", 0, false},
        {L"Enter", nullptr, VK_RETURN, true},   {L"Space", nullptr, VK_SPACE, true},
        {L"Escape", nullptr, VK_ESCAPE, false},
    };
    const ASSIGNMENT_RECORD original = KeyRecord(L"Default", KEY_Q);
    for (const auto& c : cases) {
        SetKeyRecord(L"Default", original);
        Start();
        ASSERT_NO_FATAL_FAILURE(AssignBToQ());
        if (c.button) {
            ASSERT_TRUE(Click(m_main, c.button)) << c.how;
        } else {
            ASSERT_TRUE(BringToForeground(m_window));
            PressKey(c.key);
        }
        ASSERT_TRUE(m_program.WaitForExit(kWriteMs)) << c.how;
        EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), c.applied ? 0x30 : KEY_Q) << c.how;
        EXPECT_EQ(DeviceMode(), 1) << c.how;
    }
}

// Closing while Apply's write still runs lets the write finish first.
TEST_F(Configurator, ClosingDuringAWriteLetsItFinish)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(Click(m_main, L"BUTTON_CANCEL"));
    ASSERT_TRUE(m_program.WaitForExit(kWriteMs));
    EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), 0x30);
    EXPECT_EQ(DeviceMode(), 1);
}

// A write the middleware refuses part of: the user is told, the changes stay waiting for Apply,
// OK does not close over them, and OK once the middleware takes them writes and closes.
TEST_F(Configurator, AFailedWriteIsReportedAndLosesNothing)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    Fail(L"IKeyAssignments::SetAssignments", 1);
    for (LPCWSTR button : {L"BUTTON_APPLY", L"BUTTON_OK"}) {
        ASSERT_TRUE(Click(m_main, button)) << button;
        HWND message = WaitForPopup(kWriteMs);
        ASSERT_NE(message, nullptr) << button << ": the failure is not reported";
        ASSERT_TRUE(BringToForeground(message));
        PressKey(VK_RETURN);
        ASSERT_TRUE(PopupGone(message));
        EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << button << ": the change is no longer marked";
        EXPECT_TRUE(m_program.IsRunning()) << button;
        Fail(L"IKeyAssignments::SetAssignments", 1);
    }
    Control()->ClearFaults();
    ASSERT_TRUE(Click(m_main, L"BUTTON_OK"));
    ASSERT_TRUE(m_program.WaitForExit(kWriteMs)) << "a clean write closes";
    EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), 0x30);
}

// An Apply that cannot reach the middleware at all says so, like one that fails part-way, and keeps
// the change for the next Apply.
TEST_F(Configurator, AnApplyWithoutTheMiddlewareIsReported)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(SUCCEEDED(Control()->SetMiddlewareAbsent(1)));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    HWND message = WaitForPopupTitled(L"Not applied");
    ASSERT_NE(message, nullptr) << "the failure is not reported";
    ASSERT_TRUE(ConfirmPopup(message, L"ApplyFailedPopup.xml"));
    EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the change is no longer marked";

    ASSERT_TRUE(SUCCEEDED(Control()->SetMiddlewareAbsent(0)));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    EXPECT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs));
}

// A click on a button that the click disables (Apply, an assignment button) leaves the keys their
// meaning: Enter and Space still apply and close, Escape still closes.
TEST_F(Configurator, TheKeysKeepTheirMeaningAfterTheClickedButtonIsDisabled)
{
    const struct
    {
        LPCWSTR how;
        LPCWSTR clicked;
        WORD key;
        ULONG makeCode; // Q's on the keyboard at the end
    } cases[] = {
        {L"Apply, then Enter", L"BUTTON_APPLY", VK_RETURN, 0x30},
        {L"Apply, then Space", L"BUTTON_APPLY", VK_SPACE, 0x30},
        {L"Apply, then Escape", L"BUTTON_APPLY", VK_ESCAPE, 0x30},
        {L"Default, then Enter", L"BUTTON_ASSIGNSELECT_DEFAULT", VK_RETURN, KEY_Q},
    };
    const ASSIGNMENT_RECORD original = KeyRecord(L"Default", KEY_Q);
    for (const auto& c : cases) {
        SetKeyRecord(L"Default", original);
        Start();
        ASSERT_NO_FATAL_FAILURE(AssignBToQ());
        ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY")) << c.how;
        ASSERT_TRUE(
            WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
            << c.how;
        if (std::wstring(c.clicked) != L"BUTTON_APPLY") {
            ASSERT_TRUE(SelectKeyOnceWritten(L"BUTTON_KB_Q", c.clicked)) << c.how;
            ASSERT_TRUE(Click(m_assign, c.clicked)) << c.how;
            ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << c.how;
        }
        ASSERT_TRUE(WaitFor([&] { return !Enabled(m_main, c.clicked) && !Enabled(m_assign, c.clicked); }, kWriteMs))
            << c.how;
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
        ASSERT_TRUE(BringToForeground(m_window));
        PressKey(c.key);
        ASSERT_TRUE(m_program.WaitForExit(kWriteMs)) << c.how << ": the key did nothing";
        EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), c.makeCode) << c.how;
    }
}

// The keyboard taken away while Apply writes: the user is told, the change stays waiting, and once
// the keyboard is back another Apply writes it.
TEST_F(Configurator, AKeyboardUnpluggedDuringAWriteLosesNothing)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    Control()->ClearCallLog();
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor([&] { return CountCalls(L"IKeyAssignments::SetAssignments") > 0; }, kWriteMs))
        << "the write does not start";
    Control()->SetDevicePresent(0, 0);
    HWND message = WaitForPopup(kWriteMs);
    ASSERT_NE(message, nullptr) << "the failed write is not reported";
    ASSERT_TRUE(BringToForeground(message));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PopupGone(message));
    EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the change is no longer marked";

    Control()->SetDevicePresent(0, 1);
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    // The write has ended once a key can be selected again (or its failure is shown).
    ASSERT_TRUE(WaitFor(
        [&] {
            Click(m_keys, L"BUTTON_KB_W");
            m_program.WaitUntilIdle(kStepMs);
            return WaitForPopup(0) != nullptr || Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT");
        },
        kWriteMs));
    EXPECT_EQ(WaitForPopup(0), nullptr) << "the second write failed too";
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY"));
    EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), 0x30);
}
