// The macro page: macros recorded, edited, replayed, deleted, and what a recording or a replay
// refuses.
#include "ConfiguratorFixture.h"

#include "middleware/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A macro recorded from keys and mouse buttons, with the keyboard in plain keys
// only while it records, edited (a delay inserted, a predefined command added),
// replayed and applied: the keyboard has its events.
TEST_F(Configurator, AMacroIsRecordedEditedPlayedAndApplied)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    // Each command drop-down shows the command its Insert button would add.
    for (LPCWSTR list : {L"LIST_GLOBAL_BASIC_COMMANDS", L"LIST_GLOBAL_ADDITIONAL_COMMANDS"})
        EXPECT_TRUE(WaitFor([&] { return !WindowText(m_macros.FindItemWindow(m_window, list)).empty(); }, kStepMs))
            << list;
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"Burst"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY", true)) << "the new macro is chosen";

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", true));
    EXPECT_EQ(DeviceMode(), 2) << "plain keys while recording";
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "no write during a recording";
    ASSERT_TRUE(BringToForeground(m_window));
    PressKey('A');
    ClickWindow(MacroEvents());
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 7; }, kStepMs)) << EventRows() << " rows";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", false));
    EXPECT_EQ(EventRows(), 7) << "the stop button's click is not recorded";
    EXPECT_EQ(DeviceMode(), 1);
    EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));

    // A delay of 250 ms after the first event, edited to 4321 ms in the list, and the first basic
    // command at the end.
    ASSERT_TRUE(ClickEventRow(0));
    ASSERT_TRUE(TypeInto(L"EDITCTRL_DELAY", L"250"));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_INSERT_DELAY"));
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 8; }, kStepMs));
    ASSERT_TRUE(EditDelayRow(1, L"4321"));
    EXPECT_EQ(EventRows(), 8);
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_FORWARD"));
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBAL_BASIC_COMMANDS", 0));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_ADD_BASIC_MACRO_CMDS"));
    ASSERT_TRUE(WaitFor([&] { return EventRows() > 8; }, kStepMs));
    const int rows = EventRows();

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_PLAY"));
    HWND replay = m_macros.FindItemWindow(m_window, L"MACRO_DISPLAY_READONLY");
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(replay); }, kStepMs));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(replay) && IsWindowVisible(MacroEvents()); }, kWriteMs))
        << "the replay ends";
    EXPECT_EQ(EventRows(), rows);

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<std::wstring> names = MacroNames();
            return std::find(names.begin(), names.end(), L"Burst") != names.end();
        },
        kWriteMs));
    const std::wstring state = State();
    const size_t macro = state.find(L"name=\"Burst\"");
    ASSERT_NE(macro, std::wstring::npos);
    const std::wstring events = state.substr(macro, state.find(L"</Macro>", macro) - macro);
    // The keyboard's events: 1 a mouse button, 2 a key, 3 a delay.
    EXPECT_NE(events.find(L"type=\"3\" data=\"4321\""), std::wstring::npos) << "the edited delay: " << events;
    EXPECT_NE(events.find(L"type=\"2\""), std::wstring::npos) << "the recorded key: " << events;
    EXPECT_NE(events.find(L"type=\"1\""), std::wstring::npos) << "the recorded mouse button: " << events;
}

// Deleting the last macro empties the macro field and the event list.
TEST_F(Configurator, DeletingTheLastMacroEmptiesItsField)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_EQ(MacroNames().size(), 1u) << "the simulator's one macro";
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(WaitFor([&] { return DropdownText(m_macros, L"LIST_GLOBALMACROLIST") == L"Hello"; }, kStepMs));
    ASSERT_TRUE(WaitFor([&] { return EventRows() > 0; }, kStepMs));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_DELETE"));
    HWND question = WaitForPopup();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(ConfirmPopup(question, L"ConfirmDeleteMacroPopup.xml"));
    EXPECT_TRUE(WaitFor([&] { return EventRows() == 0; }, kStepMs));
    EXPECT_EQ(DropdownText(m_macros, L"LIST_GLOBALMACROLIST"), L"") << "the deleted macro's name stays";
    EXPECT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY")) << "the page is not back to no macro";
}

// Deleting a macro that another profile's key plays resets that key there; the keys go on showing
// the active profile, whose key keeps its own assignment and its mark.
TEST_F(Configurator, DeletingAMacroOfAnotherProfilesKeyLeavesTheShownMarks)
{
    Start();
    HWND q = m_keys.FindItemWindow(m_window, L"BUTTON_KB_Q");
    ASSERT_NE(q, nullptr);
    // The key's bottom strip, below its label, where the assigned mark shows, with the pointer
    // off the window, which would light the key.
    auto qMark = [&] {
        const RECT window = ScreenRect(m_window);
        MoveMouse({window.left + 2, window.bottom + 20});
        m_program.WaitUntilIdle(kStepMs);
        RECT strip = ScreenRect(q);
        strip.top = strip.bottom - 6;
        return ScreenPixels(strip);
    };
    const std::vector<COLORREF> unmarked = qMark();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());

    // Gaming's Q plays the macro; then Default is active again.
    ASSERT_TRUE(ChooseDropdownEntry(m_assign, L"LIST_GLOBALPROFILELIST", 1));
    ASSERT_TRUE(WaitFor([&] { return DropdownText(m_assign, L"LIST_GLOBALPROFILELIST") == L"Gaming"; }, kStepMs));
    ASSERT_TRUE(SelectKeyOnceWritten(L"BUTTON_KB_Q", L"BUTTON_ASSIGNSELECT_MACRO"));
    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_MACRO"));
    HWND choice = WaitForPopup();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ConfirmPopup(choice, L"SelectMacroPopup.xml"));
    ASSERT_TRUE(ChooseDropdownEntry(m_assign, L"LIST_GLOBALPROFILELIST", 0));
    ASSERT_TRUE(WaitFor([&] { return DropdownText(m_assign, L"LIST_GLOBALPROFILELIST") == L"Default"; }, kStepMs));
    // The selected key let go; a click the window did not take yet is given again.
    ASSERT_TRUE(WaitFor(
        [&] {
            if (Enabled(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY"))
                Click(m_keys, L"BUTTON_KB_Q");
            m_program.WaitUntilIdle(kStepMs);
            return !Enabled(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY");
        },
        kStepMs));
    const std::vector<COLORREF> marked = qMark();
    ASSERT_NE(marked, unmarked) << "Q shows no mark of its assignment";

    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(WaitFor([&] { return DropdownText(m_macros, L"LIST_GLOBALMACROLIST") == L"Hello"; }, kStepMs));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_DELETE"));
    HWND question = WaitForPopup();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(ConfirmPopup(question, L"ConfirmDeleteMacroPopup.xml"));
    ASSERT_TRUE(Click(m_main, L"BUTTON_ASSIGNKEYS"));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(q); }, kStepMs));
    EXPECT_EQ(qMark(), marked) << "Q of the active profile lost its mark";

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    EXPECT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
        << "Default's Q is not B on the keyboard";
    EXPECT_NE(KeyRecord(L"Gaming", KEY_Q).type, kRecordMacroRepeat) << "Gaming's Q plays the deleted macro";
}

// A close from outside while recording (the system menu's, the taskbar's) is refused as Escape
// is: the window stays, the recording goes on with the keyboard in plain keys, and Stop keeps what
// was recorded for Apply.
TEST_F(Configurator, ClosingWhileRecordingKeepsTheWindowAndTheRecording)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_START", true));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", true));
    const struct
    {
        const char* how;
        UINT message;
        WPARAM w;
    } closes[] = {
        {"the system menu's Close", WM_SYSCOMMAND, SC_CLOSE},
        {"a close request", WM_CLOSE, 0},
    };
    for (const auto& c : closes) {
        // Sent, so that it has been handled when the call returns.
        DWORD_PTR result = 0;
        ASSERT_TRUE(SendMessageTimeoutW(m_window, c.message, c.w, 0, SMTO_NORMAL, kStepMs, &result)) << c.how;
        EXPECT_EQ(DeviceMode(), 2) << c.how << ": plain keys while recording";
    }
    ASSERT_TRUE(BringToForeground(m_window));
    PressKey('A');
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 3; }, kStepMs)) << "still recording: " << EventRows() << " rows";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", false));
    EXPECT_EQ(EventRows(), 3);
    EXPECT_EQ(DeviceMode(), 1);
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY")) << "the recording waits for Apply";
    EXPECT_TRUE(m_program.IsRunning());
}

// A running replay refuses every way out, as a recording does: Alt+F4, Escape, a close request.
TEST_F(Configurator, ARunningReplayRefusesEveryClose)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY", true));
    // A long delay first, so that the replay outlasts the test's keys.
    const int rows = EventRows();
    ASSERT_TRUE(ClickEventRow(0));
    ASSERT_TRUE(TypeInto(L"EDITCTRL_DELAY", L"60000"));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_INSERT_DELAY"));
    ASSERT_TRUE(WaitFor([&] { return EventRows() == rows + 1; }, kStepMs));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_PLAY"));
    HWND replay = m_macros.FindItemWindow(m_window, L"MACRO_DISPLAY_READONLY");
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(replay); }, kStepMs));
    const struct
    {
        const char* how;
        WORD key;
        bool alt;
    } closes[] = {{"Alt+F4", VK_F4, true}, {"Escape", VK_ESCAPE, false}, {"Enter", VK_RETURN, false}};
    for (const auto& c : closes) {
        ASSERT_TRUE(BringToForeground(m_window)) << c.how;
        PressKey(c.key, false, false, c.alt);
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs)) << c.how;
        ASSERT_TRUE(m_program.IsRunning()) << c.how << " closed the window";
        EXPECT_TRUE(IsWindowVisible(replay)) << c.how << " ended the replay";
    }
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(m_window, WM_CLOSE, 0, 0, SMTO_NORMAL, kStepMs, &result));
    ASSERT_TRUE(m_program.IsRunning()) << "a close request closed the window";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(replay) && IsWindowVisible(MacroEvents()); }, kStepMs));
    EXPECT_TRUE(m_program.IsRunning());
}

// Recording for a game: the keys go to another program's window, and the click on Stop that ends
// the recording comes to a window that was not the active one, so Stop had no hover capture when
// the press came. The click is not part of the macro.
TEST_F(Configurator, TheStopClickIsNotRecordedAfterTypingIntoAnotherWindow)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"Game"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY", true));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", true));

    // The game: a window of the test's own, in a corner away from the Stop button.
    POINT stop = {};
    ASSERT_TRUE(m_macros.ItemScreenCentre(m_window, L"BUTTON_MACRO_RECORD_STOP", &stop));
    const int size = 60;
    const int x = stop.x < GetSystemMetrics(SM_CXSCREEN) / 2 ? GetSystemMetrics(SM_CXSCREEN) - size : 0;
    const std::unique_ptr<HWND__, BOOL (*)(HWND)> game(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"Game",
                                                                       WS_POPUP | WS_VISIBLE, x, 0, size, size, nullptr,
                                                                       nullptr, nullptr, nullptr),
                                                       [](HWND window) { return DestroyWindow(window); });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(BringToForeground(game.get()));
    PressKey('A');
    EXPECT_TRUE(WaitFor([&] { return EventRows() == 3; }, kStepMs)) << EventRows() << " rows";
    // The click that activates the window may now and then lose its release to the window manager's
    // focus change: it is given again until the recording stops. No click on Stop is recorded, so
    // the rows tell the same however many it takes.
    for (int attempt = 0; attempt < 3 && Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP"); ++attempt) {
        ASSERT_TRUE(ClickItem(m_window, m_macros, L"BUTTON_MACRO_RECORD_STOP"));
        WaitFor([&] { return !Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP"); }, 3000);
    }
    ASSERT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP")) << "the recording has stopped";
    EXPECT_EQ(EventRows(), 3) << "the key's press, a delay and its release, and no click";
}

// The default-delay option without a delay refuses to record and leaves the
// keyboard alone.
TEST_F(Configurator, RecordingWithoutItsDefaultDelayIsRefused)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_INSERTDEFAULT_DELAY"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"EDITCTRL_DEFAULT_DELAY", true));
    ASSERT_TRUE(TypeInto(L"EDITCTRL_DEFAULT_DELAY", L"0"));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    EXPECT_TRUE(AcknowledgeWarning(L"No delay set"));
    EXPECT_EQ(DeviceMode(), 1) << "the refusal left plain keys";
    EXPECT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
}

// While a macro records or replays the window stays on the macro page and open: the tabs, OK,
// Cancel, Help, Exit and Update are greyed until Stop. Apply is offered for the changes during a
// replay, but not during a recording, whose macro a write would meet half made.
TEST_F(Configurator, ARecordingOrAReplayKeepsTheWindowOnTheMacroPage)
{
    // The frame's buttons that leave the macro page or close the window.
    static const LPCWSTR kWaysOut[]
        = {L"BUTTON_ASSIGNKEYS", L"BUTTON_MANAGEPROFILES", L"BUTTON_MANAGEMACROS", L"BUTTON_OK",
           L"BUTTON_CANCEL",     L"BUTTON_HELP",           L"BUTTON_EXIT",         L"BUTTON_UPDATE"};
    const auto enabledWaysOut = [&] {
        std::vector<std::wstring> enabled;
        for (LPCWSTR name : kWaysOut)
            if (Enabled(m_main, name))
                enabled.push_back(name);
        return enabled;
    };
    // The stop button is offered while a recording or a replay runs; the frame's buttons follow in
    // the same step, which has ended once the program is idle.
    const auto waitForStop = [&](bool offered) {
        return WaitFor([&] { return Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP") == offered; }, kStepMs)
            && m_program.WaitUntilIdle(kStepMs);
    };
    const std::vector<std::wstring> all(std::begin(kWaysOut), std::end(kWaysOut)), none;
    Start();
    ASSERT_TRUE(ShowMacros());
    EXPECT_EQ(enabledWaysOut(), all);
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "nothing to apply";

    // Record start with no macro chosen makes one, named in a popup.
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"Long"));
    ASSERT_TRUE(WaitFor([&] { return Enabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY"); }, kStepMs)) << "no macro made";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY")) << "the new macro waits for Apply";

    // A default delay of a minute between the recorded events, so that the replay outlasts the test.
    ASSERT_TRUE(Click(m_macros, L"BUTTON_INSERTDEFAULT_DELAY"));
    HWND delay = m_macros.FindItemWindow(m_window, L"EDITCTRL_DEFAULT_DELAY");
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(delay); }, kStepMs));
    SendMessageW(delay, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"60000"));

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(waitForStop(true)) << "no recording";
    EXPECT_EQ(enabledWaysOut(), none) << "recording";
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "no write during a recording";
    ASSERT_TRUE(BringToForeground(m_window));
    PressKey('A');
    ASSERT_TRUE(WaitFor([&] { return EventRows() >= 3; }, kStepMs)) << EventRows() << " rows";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_TRUE(waitForStop(false)) << "the recording goes on";
    EXPECT_EQ(enabledWaysOut(), all) << "after the recording";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY"));

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_PLAY"));
    ASSERT_TRUE(waitForStop(true)) << "no replay";
    EXPECT_EQ(enabledWaysOut(), none) << "replaying";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY")) << "the changes may be applied during a replay";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_TRUE(waitForStop(false)) << "the replay goes on";
    EXPECT_EQ(enabledWaysOut(), all) << "after the replay";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY"));
}
