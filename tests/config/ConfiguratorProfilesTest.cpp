// The profile page: profiles created, copied, renamed and deleted, a program bound with its
// automatic switch, the on-screen display's box, and typed names.
#include "ConfiguratorFixture.h"

#include "middleware/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An attribute of a profile in the middleware's state ("app", "flags").
std::wstring ProfileAttribute(const std::wstring& state, const std::wstring& profile, const std::wstring& name)
{
    const size_t at = state.find(L"name=\"" + profile + L"\"");
    if (at == std::wstring::npos)
        return {};
    const size_t start = state.rfind(L"<", at), end = state.find(L">", at);
    const std::wstring node = state.substr(start, end - start);
    const size_t value = node.find(L" " + name + L"=\"");
    if (value == std::wstring::npos)
        return {};
    const size_t first = value + name.size() + 3;
    return node.substr(first, node.find(L"\"", first) - first);
}

} // namespace

// Profiles are created, copied, renamed and deleted in the list and reach the keyboard with
// Apply; refusals (a name in use, the first profile) change nothing.
TEST_F(Configurator, ProfilesAreCreatedCopiedRenamedAndDeleted)
{
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3)) << "Default, Gaming and Office";

    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"Racing"));
    ASSERT_TRUE(WaitForRows(4));
    EXPECT_EQ(SelectedRow(ProfileList()), 3) << "the new profile is the active one";

    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"Racing"));
    EXPECT_TRUE(AcknowledgeWarning(L"Name in use: Racing"));
    EXPECT_EQ(RowCount(ProfileList()), 4);

    ASSERT_TRUE(ChooseRowMenu(3, L"$Copy"));
    ASSERT_TRUE(WaitForRows(5)) << "Racing(2)";
    ASSERT_TRUE(ChooseRowMenu(4, L"$Rename"));
    ASSERT_TRUE(EnterName(L"ProfileRenamePopup.xml", L"Drift"));

    // Gaming goes after its question; the first profile stays.
    ASSERT_NO_FATAL_FAILURE(DeleteProfileRow(1, L"Gaming", L"ConfirmDeletePopup.xml"));
    ASSERT_TRUE(WaitForRows(4));
    ASSERT_NO_FATAL_FAILURE(DeleteProfileRow(0, L"Default", L"DisallowDeletePopup.xml"));
    EXPECT_EQ(RowCount(ProfileList()), 4);

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    const std::vector<std::wstring> expected = {L"Default", L"Office", L"Racing", L"Drift"};
    EXPECT_TRUE(WaitFor([&] { return ProfileNames() == expected; }, kWriteMs));
    EXPECT_TRUE(WaitFor([&] { return ActiveProfileName() == L"Drift"; }, kWriteMs)) << "the copy was made active";
    for (LPCWSTR name : {L"Racing", L"Drift"}) {
        const ASSIGNMENT_RECORD q = KeyRecord(name, KEY_Q);
        EXPECT_TRUE(q.type == kRecordSingleKey && GetRecordField(q, kRecordMakeCode) == KEY_Q)
            << name << ": Q is not Q";
    }
}

// A typed name loses the white space at its ends, and one of spaces alone is no name: nothing is
// created or renamed with it, for profiles as for macros.
TEST_F(Configurator, TypedNamesAreTrimmedAndBlankOnesRefused)
{
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"   "));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"  Racing  "));
    EXPECT_TRUE(WaitForRows(4));
    ASSERT_TRUE(ChooseRowMenu(1, L"$Rename"));
    ASSERT_TRUE(EnterName(L"ProfileRenamePopup.xml", L" "));

    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"  "));
    EXPECT_EQ(DropdownText(m_macros, L"LIST_GLOBALMACROLIST"), L"Hello");
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L" Burst "));
    EXPECT_EQ(DropdownText(m_macros, L"LIST_GLOBALMACROLIST"), L"Burst");

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    const std::vector<std::wstring> expected = {L"Default", L"Gaming", L"Office", L"Racing"};
    EXPECT_TRUE(WaitFor([&] { return ProfileNames() == expected; }, kWriteMs));
}

// Profiles that the keyboard does not know yet are not the first profile: each can be deleted.
TEST_F(Configurator, UnappliedProfilesCanBeDeleted)
{
    Start();
    ASSERT_TRUE(ShowProfiles());
    int rows = 3;
    for (LPCWSTR name : {L"One", L"Two"}) {
        ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
        ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", name));
        ASSERT_TRUE(WaitForRows(++rows));
    }
    ASSERT_NO_FATAL_FAILURE(DeleteProfileRow(3, L"One", L"ConfirmDeletePopup.xml"));
    EXPECT_TRUE(WaitForRows(4));
}

// The on-screen display box turned while Apply's write runs: the change is refused with a word,
// the box turns back to what the model holds, and it turns for good once the write has ended.
TEST_F(Configurator, AnOsdChangeRefusedDuringAWriteTurnsTheBoxBack)
{
    Start();
    ASSERT_TRUE(ShowProfiles());
    HWND box = m_profiles.FindItemWindow(m_window, L"BUTTON_ENABLE_PROFILE_OSD");
    ASSERT_NE(box, nullptr);
    const RECT window = ScreenRect(m_window);
    // The pointer off the box, which it would light.
    const POINT away = {window.left + 2, window.bottom + 20};
    MoveMouse(away);
    const std::vector<COLORREF> ticked = ScreenPixels(ScreenRect(box));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_ENABLE_PROFILE_OSD"));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    MoveMouse(away);
    ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
    const std::vector<COLORREF> unticked = ScreenPixels(ScreenRect(box));
    ASSERT_NE(unticked, ticked) << "the box did not turn";

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_ENABLE_PROFILE_OSD"));
    HWND refusal = WaitForPopup();
    EXPECT_NE(refusal, nullptr) << "the refusal is not told, or the write had ended: the test was too slow";
    if (refusal) {
        ASSERT_TRUE(BringToForeground(refusal));
        PressKey(VK_RETURN);
        ASSERT_TRUE(PopupGone(refusal));
    }
    // The box is painted again after the popup, when the program gets to it.
    MoveMouse(away);
    EXPECT_TRUE(WaitFor(
        [&] {
            m_program.WaitUntilIdle(kStepMs);
            return ScreenPixels(ScreenRect(box)) == unticked;
        },
        kStepMs))
        << "the box shows ticked while the model holds it unticked";
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", false));
    EXPECT_TRUE(
        WaitFor([&] { return !(_wtoi(ProfileAttribute(State(), L"Default", L"flags").c_str()) & 4); }, kWriteMs));

    // Once the write has ended the box turns again; a click during its last steps is refused as above.
    EXPECT_TRUE(WaitFor(
        [&] {
            Click(m_profiles, L"BUTTON_ENABLE_PROFILE_OSD");
            if (HWND again = WaitForPopup(1000)) {
                BringToForeground(again);
                PressKey(VK_RETURN);
                PopupGone(again);
                return false;
            }
            return WaitEnabled(m_main, L"BUTTON_APPLY", true);
        },
        kWriteMs))
        << "after the write the box does not turn again";
}

// A program bound to a profile with its automatic switch reaches the keyboard with Apply; the
// switch of a profile without a program is refused.
TEST_F(Configurator, AProgramIsBoundWithItsAutomaticSwitch)
{
    const std::wstring program = TempPath(L"racer.exe");
    ASSERT_TRUE(CopyFileW(TRAY_STAND_IN, program.c_str(), FALSE));
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_TRUE(ChooseRowMenu(2, L"$AssignApplication"));
    ASSERT_TRUE(AnswerFileDialog(program));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    ASSERT_TRUE(ClickProfileRow(2, L"LCITEM_AUTOSWITCH"));

    ASSERT_TRUE(ClickProfileRow(0, L"LCITEM_AUTOSWITCH"));
    EXPECT_TRUE(AcknowledgeWarning(L"")) << "Default has no program";

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::wstring state = State();
            return ProfileAttribute(state, L"Office", L"app").find(L"racer.exe") != std::wstring::npos
                && (_wtoi(ProfileAttribute(state, L"Office", L"flags").c_str()) & 1) != 0;
        },
        kWriteMs))
        << State();
    EXPECT_EQ(_wtoi(ProfileAttribute(State(), L"Default", L"flags").c_str()) & 1, 0);
}
