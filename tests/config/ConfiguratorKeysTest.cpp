// The key page: keys assigned through its popups and applied, the key display, the active-profile
// drop-down, and a long session of it.
#include "ConfiguratorFixture.h"

#include "middleware/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

TEST_F(Configurator, ADefaultAndASingleKeyAreAssignedAppliedAndReadBack)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    EXPECT_EQ(DeviceMode(), 1) << "the capture's plain-key mode is left";
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", false));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
        << "Q is not B on the keyboard";

    // Back to its default, once the write lets the key be selected.
    ASSERT_TRUE(SelectKeyOnceWritten(L"BUTTON_KB_Q", L"BUTTON_ASSIGNSELECT_DEFAULT"));
    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT"));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == KEY_Q; }, kWriteMs));
}

// The reset question: its OK and Enter restore the keys, its Cancel and Escape leave them.
TEST_F(Configurator, TheResetQuestionAnswersByButtonsAndKeys)
{
    ASSIGNMENT_RECORD custom = KeyRecord(L"Default", KEY_Q);
    SetRecordField(custom, kRecordMakeCode, 0x30);
    SetKeyRecord(L"Default", custom);
    const struct
    {
        LPCWSTR how;
        LPCWSTR button;
        WORD key;
        bool restored;
    } cases[] = {
        {L"Cancel", L"BUTTON_POPUP_CANCEL", 0, false},
        {L"Escape", nullptr, VK_ESCAPE, false},
        {L"OK", L"BUTTON_POPUP_OK", 0, true},
    };
    Start();
    for (const auto& c : cases) {
        ASSERT_TRUE(Click(m_assign, L"BUTTON_RESET")) << c.how;
        HWND question = WaitForPopup();
        ASSERT_NE(question, nullptr) << c.how;
        if (c.button) {
            ASSERT_TRUE(ConfirmPopup(question, L"RestorePopup.xml", c.button)) << c.how;
        } else {
            ASSERT_TRUE(BringToForeground(question));
            PressKey(c.key);
            ASSERT_TRUE(PopupGone(question)) << c.how;
        }
        EXPECT_EQ(WaitEnabled(m_main, L"BUTTON_APPLY", c.restored), true) << c.how;
    }
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == KEY_Q; }, kWriteMs));
}

// A macro played a number of times: the number popup refuses 300 with a message, takes 3, and
// the keyboard gets the macro with its count.
TEST_F(Configurator, AMacroPlayedNTimesTakesOnlyCountsItCanKeep)
{
    Start();
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_MACRO", true)) << "the simulator has a macro";
    HWND count = nullptr, field = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRepeatCount(&count, &field));
    TypeText(L"300");
    ASSERT_TRUE(WaitFor([&] { return WindowText(field) == L"300"; }, kStepMs));
    CSkinPage countPage;
    ASSERT_TRUE(countPage.Load(L"MacroRepeatEntryPopup.xml"));
    ASSERT_TRUE(ClickItem(count, countPage, L"BUTTON_POPUP_OK"));

    // The refusal: a popup of the skin over the number popup, which stays, headed by the range.
    HWND message = WaitForPopupTitled(L"Allowed numbers: 1\u2013255");
    ASSERT_NE(message, nullptr) << "300 was taken, or refused without the range";
    ASSERT_TRUE(ConfirmPopup(message, L"NumberRangePopup.xml"));
    EXPECT_TRUE(IsWindowVisible(count));

    ASSERT_TRUE(BringToForeground(count));
    ClickWindow(field);
    // Wherever the click left the caret in "300", three keys each way empty the field.
    for (int i = 0; i < 3; ++i) {
        PressKey(VK_BACK);
        PressKey(VK_DELETE);
    }
    TypeText(L"3");
    ASSERT_TRUE(WaitFor([&] { return WindowText(field) == L"3"; }, kStepMs));
    ASSERT_TRUE(ConfirmPopup(count, L"MacroRepeatEntryPopup.xml"));

    ASSERT_NO_FATAL_FAILURE(ApplyQRepeated(3));
}

// A profile switch offers the other profiles and writes the chosen one's identity.
TEST_F(Configurator, AProfileSwitchIsWrittenByTheProfilesIdentity)
{
    Start();
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_PROFILE", true)) << "the simulator has three profiles";
    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_PROFILE"));
    HWND choice = WaitForPopup();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ConfirmPopup(choice, L"SelectProfilePopup.xml"));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor([&] { return KeyRecord(L"Default", KEY_Q).type == kRecordProfile; }, kWriteMs));
    const ASSIGNMENT_RECORD record = KeyRecord(L"Default", KEY_Q);
    EXPECT_NE(GetRecordField(record, kRecordProfileId), GUID_NULL);
}

// The active-profile drop-down of the key page shows the active profile from the start and makes
// the chosen one active, by its place in the list where two profiles have one name.
TEST_F(Configurator, TheProfileDropDownShowsAndChoosesTheActiveProfile)
{
    CComRef<IProfile> first = FindProfile(L"Gaming");
    CComRef<IProfile> second = FindProfile(L"Office");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(SUCCEEDED(second->SetName(L"Gaming")));
    CComRef<IProfileManager> profiles;
    ASSERT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IProfileManager), profiles.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(profiles->SetActiveProfile(second.Get())));
    GUID firstId = {};
    first->GetId(&firstId);

    Start();
    EXPECT_EQ(DropdownText(m_assign, L"LIST_GLOBALPROFILELIST"), L"Gaming (2)");
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY"));

    ASSERT_TRUE(ChooseDropdownEntry(m_assign, L"LIST_GLOBALPROFILELIST", 1));
    EXPECT_TRUE(WaitFor([&] { return DropdownText(m_assign, L"LIST_GLOBALPROFILELIST") == L"Gaming (1)"; }, kStepMs))
        << DropdownText(m_assign, L"LIST_GLOBALPROFILELIST");
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the choice is not marked as a change";
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor(
        [&] {
            CComRef<IProfile> active;
            GUID id = {};
            return SUCCEEDED(profiles->GetActiveProfile(active.Put())) && active && SUCCEEDED(active->GetId(&id))
                && id == firstId;
        },
        kWriteMs))
        << "the first of the two is not active on the keyboard";
    EXPECT_EQ(DropdownText(m_assign, L"LIST_GLOBALPROFILELIST"), L"Gaming (1)");
}

// The display of the key-assignment page follows the pointer: a key released by a second click is
// shown while the pointer stays on it, a key comes back when the pointer returns to it from the
// background, and once a popup or a drop-down's list closes the key under the pointer is shown
// without the mouse moving.
TEST_F(Configurator, TheKeyDisplayFollowsThePointer)
{
    Start();
    HWND display = m_assign.FindItemWindow(m_window, L"BITMAPWIN_ASSIGNKEY");
    ASSERT_NE(display, nullptr);
    auto shows
        = [&](const std::wstring& text) { return WaitFor([&] { return WindowText(display) == text; }, kStepMs); };
    POINT esc = {}, background = {};
    ASSERT_TRUE(m_keys.ItemScreenCentre(m_window, L"BUTTON_KB_ESC", &esc));
    ASSERT_TRUE(m_assign.ItemScreenCentre(m_window, L"BUTTON_RESET", &background));
    // Beside the reset button: the page's own ground, no item.
    background.y -= 40;
    ASSERT_TRUE(BringToForeground(m_window));
    ASSERT_EQ(WindowFromPoint(background), m_window) << "no background where the test expected it";
    MoveMouse(esc);
    ASSERT_TRUE(WaitFor([&] { return !WindowText(display).empty(); }, kStepMs)) << "hovering Esc shows nothing";
    const std::wstring escText = WindowText(display);

    MoveMouse(background);
    ASSERT_TRUE(shows(std::wstring())) << "the background clears the display";
    MoveMouse(esc);
    EXPECT_TRUE(shows(escText)) << "blank on coming back to Esc";

    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_W"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT", true));
    const std::wstring wText = WindowText(display);
    EXPECT_FALSE(wText.empty());
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_W"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT", false)) << "W is still selected";
    EXPECT_TRUE(shows(wText)) << "blank on the released W";

    // The macro popup, confirmed by Enter with the pointer on Esc: Q plays the macro, and the
    // display shows Esc at once.
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_MACRO", true));
    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_MACRO"));
    HWND popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    MoveMouse(esc);
    ASSERT_NE(GetAncestor(WindowFromPoint(esc), GA_ROOT), popup) << "the popup covers Esc";
    ASSERT_TRUE(BringToForeground(popup));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PopupGone(popup));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    EXPECT_TRUE(shows(escText)) << "after the popup: " << WindowText(display);

    // The active profile chosen by the keys in its drop-down's list, the pointer again on Esc.
    const std::wstring profile = DropdownText(m_assign, L"LIST_GLOBALPROFILELIST");
    HWND field = m_assign.FindItemWindow(m_window, L"LIST_GLOBALPROFILELIST");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(BringToForeground(m_window));
    PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    HWND list = WaitForPanelList();
    ASSERT_NE(list, nullptr);
    MoveMouse(esc);
    ASSERT_TRUE(BringToForeground(GetAncestor(list, GA_ROOT)));
    PressKey(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return SelectedRow(list) >= 0; }, kStepMs)) << "Down lights no entry";
    PressKey(VK_RETURN);
    ASSERT_TRUE(PopupGone(GetAncestor(list, GA_ROOT)));
    EXPECT_TRUE(WaitFor([&] { return DropdownText(m_assign, L"LIST_GLOBALPROFILELIST") != profile; }, kStepMs))
        << "Enter chose nothing";
    EXPECT_TRUE(shows(escText)) << "after the list: " << WindowText(display);
}

// The assignment popups take Enter as OK and Escape as Cancel; Escape changes nothing and keeps the
// key selected. The single-key popup captures Enter and Escape as keys, so neither closes it; the
// number popup's digits-only field leaves both to the popup.
TEST_F(Configurator, ThePopupsAnswerEnterAndEscape)
{
    Start();
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_MACRO", true));
    for (LPCWSTR flow : {L"BUTTON_ASSIGNSELECT_MACRO", L"BUTTON_ASSIGNSELECT_PROFILE"}) {
        ASSERT_TRUE(Click(m_assign, flow)) << flow;
        HWND popup = WaitForPopup();
        ASSERT_NE(popup, nullptr) << flow;
        ASSERT_TRUE(BringToForeground(popup));
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(PopupGone(popup)) << flow;
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
        EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << flow << ": something changed";
        EXPECT_TRUE(Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT")) << flow << ": the key is no longer selected";
    }

    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY"));
    HWND keyPopup = WaitForPopup();
    ASSERT_NE(keyPopup, nullptr);
    for (WORD key : {VK_ESCAPE, VK_RETURN}) {
        ASSERT_TRUE(BringToForeground(keyPopup));
        PressKey(key);
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
        EXPECT_TRUE(IsWindowVisible(keyPopup)) << key << " closed the single-key popup";
    }
    ASSERT_TRUE(ConfirmPopup(keyPopup, L"SingleKeyPopup.xml", L"BUTTON_POPUP_CANCEL"));
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY"));
    EXPECT_TRUE(WaitFor([&] { return DeviceMode() == 1; }, kStepMs)) << "the capture's plain-key mode is not left";

    // The count of play n times: its field takes digits only, and Escape and Enter in it are the
    // popup's Cancel (the macro is then played once) and OK, as in every popup.
    HWND count = nullptr, field = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRepeatCount(&count, &field));
    TypeText(L"x7");
    ASSERT_TRUE(WaitFor([&] { return WindowText(field) == L"7"; }, kStepMs));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PopupGone(count)) << "Escape did not cancel the number popup";
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the macro is not assigned to play once";
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_MACRO", true));
    ASSERT_NO_FATAL_FAILURE(OpenRepeatCount(&count, &field));
    TypeText(L"2");
    ASSERT_TRUE(WaitFor([&] { return WindowText(field) == L"2"; }, kStepMs));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PopupGone(count)) << "Enter did not confirm the number popup";
    ASSERT_NO_FATAL_FAILURE(ApplyQRepeated(2));

    // Enter takes the entry shown: the first other profile, then the macro played once.
    const struct
    {
        LPCWSTR flow;
        ULONG type;
    } enters[] = {{L"BUTTON_ASSIGNSELECT_PROFILE", kRecordProfile}, {L"BUTTON_ASSIGNSELECT_MACRO", kRecordMacroRepeat}};
    for (const auto& c : enters) {
        ASSERT_TRUE(SelectKeyOnceWritten(L"BUTTON_KB_Q", c.flow)) << c.flow;
        ASSERT_TRUE(Click(m_assign, c.flow)) << c.flow;
        HWND popup = WaitForPopup();
        ASSERT_NE(popup, nullptr) << c.flow;
        ASSERT_TRUE(BringToForeground(popup));
        PressKey(VK_RETURN);
        ASSERT_TRUE(PopupGone(popup)) << c.flow;
        ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << c.flow;
        ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY")) << c.flow;
        EXPECT_TRUE(WaitFor([&] { return KeyRecord(L"Default", KEY_Q).type == c.type; }, kWriteMs)) << c.flow;
    }
}

// The caption of "Launch Program" holds the mouse for its hover look when it is clicked. Its file
// dialog belongs to the main window, which takes no clicks while it is open; once the program is
// chosen with the keys alone, the mouse has not moved, and the caption, disabled with the stored
// assignment, has let go of the mouse: the next click reaches what it is aimed at.
TEST_F(Configurator, LaunchProgramChosenByItsCaptionLeavesTheMouseFree)
{
    const std::wstring program = TempPath(L"racer.exe");
    ASSERT_TRUE(CopyFileW(TRAY_STAND_IN, program.c_str(), FALSE));
    Start();
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_LAUNCHPROGRAM", true));
    ASSERT_TRUE(Click(m_assign, L"TEXT_ASSIGNSELECT_LAUNCHPROGRAM"));
    HWND dialog = WaitForPopup();
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), m_window);
    EXPECT_FALSE(IsWindowEnabled(m_window)) << "the main window waits for its dialog";
    ASSERT_TRUE(AnswerFileDialog(program));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the assignment is stored";
    EXPECT_FALSE(Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT"));
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_W"));
    EXPECT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT", true)) << "the click selected W";
}

// A long session leaves the process's GDI objects, windows and handles where they were, and the
// window answers throughout: 1,000 key hovers with a click on every tenth, every popup of the key
// page opened and closed five times, and 50 assignments, applied in ten writes.
TEST_F(Configurator, ALongSessionLeavesItsResourcesWhereTheyWere)
{
    const LPCWSTR keys[] = {L"BUTTON_KB_Q", L"BUTTON_KB_W", L"BUTTON_KB_E", L"BUTTON_KB_R", L"BUTTON_KB_T",
                            L"BUTTON_KB_Y", L"BUTTON_KB_U", L"BUTTON_KB_I", L"BUTTON_KB_O", L"BUTTON_KB_P",
                            L"BUTTON_KB_A", L"BUTTON_KB_S", L"BUTTON_KB_D", L"BUTTON_KB_F", L"BUTTON_KB_G"};
    const size_t keyCount = sizeof(keys) / sizeof(keys[0]);
    Start();
    ULONGLONG slowest = 0;
    // Waits for the window to have handled everything, and keeps the longest wait.
    auto idle = [&] {
        const ULONGLONG start = NowMs();
        const bool answered = m_program.WaitUntilIdle(kStepMs);
        slowest = std::max(slowest, NowMs() - start);
        return answered;
    };
    // Selects a key, waiting out a running write, which holds the keys still.
    auto select = [&](LPCWSTR key) {
        return WaitFor(
            [&] {
                Click(m_keys, key);
                idle();
                return Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT");
            },
            kWriteMs);
    };
    auto openAndEscape = [&](LPCWSTR flow) {
        if (!Click(m_assign, flow))
            return false;
        HWND popup = WaitForPopup();
        if (!popup || !BringToForeground(popup))
            return false;
        PressKey(VK_ESCAPE);
        return PopupGone(popup);
    };
    auto popups = [&] {
        if (!select(L"BUTTON_KB_H"))
            return false;
        for (LPCWSTR flow : {L"BUTTON_ASSIGNSELECT_MACRO", L"BUTTON_ASSIGNSELECT_PROFILE"})
            if (!openAndEscape(flow))
                return false;
        if (!Click(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY"))
            return false;
        HWND keyPopup = WaitForPopup();
        if (!keyPopup || !ConfirmPopup(keyPopup, L"SingleKeyPopup.xml", L"BUTTON_POPUP_CANCEL"))
            return false;
        Click(m_keys, L"BUTTON_KB_H");
        return idle() && openAndEscape(L"BUTTON_RESET");
    };
    auto assignDefault = [&](LPCWSTR key) {
        return select(key) && Click(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT")
            && WaitEnabled(m_main, L"BUTTON_APPLY", true);
    };

    // One round of everything first, so that the program's and the system's caches are filled and
    // each key has made its tip window.
    for (LPCWSTR key : keys) {
        POINT centre = {};
        ASSERT_TRUE(m_keys.ItemScreenCentre(m_window, key, &centre));
        MoveMouse(centre);
        ASSERT_TRUE(idle());
    }
    ASSERT_TRUE(popups());
    ASSERT_TRUE(assignDefault(L"BUTTON_KB_Z"));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(select(L"BUTTON_KB_Z"));
    Click(m_keys, L"BUTTON_KB_Z");
    ASSERT_TRUE(idle());
    // The session in two halves: the first also fills what the program and the system make once,
    // on first use; the second must add nothing to it.
    auto session = [&](int hovers, int popupRounds, int assignments) {
        for (int i = 0; i < hovers; ++i) {
            POINT centre = {};
            if (!m_keys.ItemScreenCentre(m_window, keys[size_t(i) % keyCount], &centre))
                return false;
            if (i % 10 == 9)
                ClickAt(centre);
            else
                MoveMouse(centre);
            if (i % 20 == 19 && !idle())
                return false;
        }
        for (int round = 0; round < popupRounds; ++round)
            if (!popups())
                return false;
        for (int i = 0; i < assignments; ++i) {
            if (!assignDefault(keys[size_t(i) % keyCount]))
                return false;
            if (i % 5 == 4 && !Click(m_main, L"BUTTON_APPLY"))
                return false;
        }
        // Every write has ended once a key can be selected again; then back to nothing selected.
        if (!select(L"BUTTON_KB_Z"))
            return false;
        Click(m_keys, L"BUTTON_KB_Z");
        return idle() && WaitForPopup(0) == nullptr;
    };
    const ProcessResources before = m_program.Resources();
    ASSERT_GT(before.gdi, 0u) << "GDI objects are not counted";
    ASSERT_GT(before.user, 0u) << "windows are not counted";
    ASSERT_GT(before.handles, 0u) << "handles are not counted";
    ASSERT_TRUE(session(500, 3, 25)) << "the first half";
    const ProcessResources half = m_program.Resources();
    ASSERT_TRUE(session(500, 2, 25)) << "the second half";
    const ProcessResources after = m_program.Resources();
    std::printf("GDI objects %lu, %lu, %lu; windows %lu, %lu, %lu; handles %lu, %lu, %lu (start, half, end); "
                "longest wait for the window %llu ms\n",
                before.gdi, half.gdi, after.gdi, before.user, half.user, after.user, before.handles, half.handles,
                after.handles, slowest);
    EXPECT_EQ(after.gdi, half.gdi);
    EXPECT_EQ(after.user, half.user);
    EXPECT_EQ(after.handles, half.handles);
    EXPECT_LT(slowest, 5000u) << "the window stopped answering for a while";
}
