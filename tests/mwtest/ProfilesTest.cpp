/*
 * Drives the profile page of the keyboard's sheet and compares its list with the simulated
 * middleware. The keyboard starts with Default, Gaming and Office in rows 0 to 2, Default being
 * active. Actions go in as list notifications, menu commands or the page's own check box message.
 * Changes of the active profile are waited for, because the list follows them through events.
 * Failures are injected by call name and must show a message and leave the list as it was.
 */
#include "DialogScript.h"
#include "MwSimTest.h"
#include "SheetSession.h"

#include "middleware/AssignmentRecord.h"
#include "resources/VmMwTestAppRes.h"
#include "tests/gui/GuiWait.h"
#include "tests/gui/GuiWindows.h"

#include <commctrl.h>

#include <functional>

namespace {

class MwTestProfiles : public MwSimTest
{
protected:
    // Opens a new session each time, so a test can call it twice to see the page filled under
    // different conditions.
    void OnProfilesPage(const std::function<void(CSheetSession&, HWND)>& body)
    {
        CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_profiles, IDC_PROFILE_LIST, body);
    }

    // One entry for each row, so comparing the whole vector also proves that no other row is
    // checked.
    static std::vector<bool> Checks(HWND list)
    {
        std::vector<bool> checks;
        for (int row = 0; row < CSheetSession::RowCount(list); ++row)
            checks.push_back(CSheetSession::IsChecked(list, row));
        return checks;
    }

    // The user's click on a row's check box: the list view toggles it, the page is told.
    static void ClickCheckBox(CProfilesPage& page, HWND list, int row)
    {
        // Toggles from the present state, so clicking the active profile's row clears its box. The
        // page is told afterwards and finds the box already changed.
        ListView_SetCheckState(list, row, !CSheetSession::IsChecked(list, row));
        page.SendMessage(CProfilesPage::kCheckBoxClicked, static_cast<WPARAM>(row), 0);
    }

    // Runs action with a script that reads and closes the one message box it opens.
    static std::wstring MessageOf(const std::function<void()>& action)
    {
        std::wstring shown;
        CDialogScript script;
        script.Then(CDialogScript::MessageBox(), [&](HWND box) {
            shown = CDialogScript::MessageText(box);
            CDialogScript::PostOk(box);
        });
        // The script is armed first because action blocks while the box is open. If no box
        // appears, shown stays empty and the caller's comparison fails.
        action();
        return shown;
    }

    // Sends the list's parent the notification that ends a label edit, without opening an edit. A
    // null text is how the list view reports a cancelled edit.
    static void EndLabelEdit(HWND list, int row, LPCWSTR text)
    {
        NMLVDISPINFOW info{};
        info.hdr.hwndFrom = list;
        info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
        info.hdr.code = LVN_ENDLABELEDITW;
        info.item.iItem = row;
        info.item.pszText = const_cast<LPWSTR>(text);
        SendMessageW(GetParent(list), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    }
};

} // namespace

TEST_F(MwTestProfiles, ListsProfilesWithTheirFlagsAndTheActiveOneChecked)
{
    OnProfilesPage([&](CSheetSession&, HWND list) {
        ASSERT_EQ(CSheetSession::RowCount(list), 3);
        EXPECT_EQ(CSheetSession::ListText(list, 0, 0), L"Default");
        EXPECT_EQ(CSheetSession::ListText(list, 2, 0), L"Office");
        // Columns 2 to 4 show one flag each, as "On" or as an empty cell. Default starts with only
        // the flag of column 4 set.
        EXPECT_EQ(CSheetSession::ListText(list, 0, 4), L"On");
        EXPECT_EQ(CSheetSession::ListText(list, 0, 2), L"");
        EXPECT_EQ(CSheetSession::ListText(list, 2, 4), L"");
        EXPECT_EQ(Checks(list), (std::vector<bool>{true, false, false}));
    });
}

TEST_F(MwTestProfiles, FollowsTheActiveProfileThroughItsEvents)
{
    OnProfilesPage([&](CSheetSession&, HWND list) {
        // Switches behind the page's back, so only an event can bring the check mark to row 1.
        Control()->SwitchProfile(kKeyboard, 1);
        EXPECT_TRUE(WaitFor([&] { return Checks(list) == std::vector<bool>{false, true, false}; }, 5000));
    });
}

TEST_F(MwTestProfiles, CheckBoxesActivateButNeverLeaveNoneActive)
{
    OnProfilesPage([&](CSheetSession& session, HWND list) {
        CProfilesPage& page = session.Pages().m_profiles;
        ClickCheckBox(page, list, 2);
        // The middleware has switched by the time the click returns, but the check marks follow
        // with the event and need the wait.
        EXPECT_EQ(ActiveProfileName(kKeyboard), L"Office");
        EXPECT_TRUE(WaitFor([&] { return Checks(list) == std::vector<bool>{false, false, true}; }, 5000));

        // Clearing the active profile's box activates nothing and shows it active again.
        ClickCheckBox(page, list, 2);
        EXPECT_TRUE(WaitFor([&] { return Checks(list) == std::vector<bool>{false, false, true}; }, 5000));
        EXPECT_EQ(ActiveProfileName(kKeyboard), L"Office");

        Fail(L"IProfile::Activate");
        EXPECT_EQ(MessageOf([&] { ClickCheckBox(page, list, 0); }), L"Cannot set active profile!\n");
        // The click had already checked row 0, so the page must take the mark back when the
        // activation fails.
        EXPECT_FALSE(CSheetSession::IsChecked(list, 0));
        EXPECT_EQ(ActiveProfileName(kKeyboard), L"Office");
    });
}

TEST_F(MwTestProfiles, RenamingThroughTheLabel)
{
    OnProfilesPage([&](CSheetSession&, HWND list) {
        EndLabelEdit(list, 1, L"Racing");
        // The new text may appear only after the notification has returned, so it is waited for.
        EXPECT_TRUE(WaitFor([&] { return CSheetSession::ListText(list, 1, 0) == L"Racing"; }, 3000));
        EXPECT_EQ(ProfileNames(kKeyboard)[1], L"Racing");

        // The same name calls nothing; a cancelled edit neither.
        Control()->ClearCallLog();
        EndLabelEdit(list, 1, L"Racing");
        EndLabelEdit(list, 1, nullptr);
        EXPECT_EQ(CountCalls(L"IProfile::SetName"), 0);

        Fail(L"IProfile::SetName");
        EXPECT_EQ(MessageOf([&] { EndLabelEdit(list, 0, L"Other"); }), L"Cannot change profile name");
        // The rejected name must not stay in the list.
        EXPECT_EQ(CSheetSession::ListText(list, 0, 0), L"Default");
    });
}

TEST_F(MwTestProfiles, DoubleClicksToggleFlagsAndBindAProgram)
{
    wchar_t self[MAX_PATH] = {};
    // The running test program serves as a file that surely exists, which the file dialog can
    // choose.
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    OnProfilesPage([&](CSheetSession&, HWND list) {
        // The last two arguments are row and column. A double click in a flag column toggles that
        // flag, and the one in column 2 has the value 1.
        CSheetSession::NotifyList(list, NM_DBLCLK, 2, 2);
        EXPECT_EQ(CSheetSession::ListText(list, 2, 2), L"On");
        EXPECT_EQ(ProfileFlags(kKeyboard, 2), 1);
        CSheetSession::NotifyList(list, NM_DBLCLK, 2, 2);
        EXPECT_EQ(CSheetSession::ListText(list, 2, 2), L"");
        CSheetSession::NotifyList(list, NM_DBLCLK, 0, 4);
        // Column 4 held the only flag of row 0, so clearing it leaves 0. The toggle of column 3
        // below then gives exactly 2.
        EXPECT_EQ(ProfileFlags(kKeyboard, 0), 0);
        CSheetSession::NotifyList(list, NM_DBLCLK, 0, 3);
        EXPECT_EQ(ProfileFlags(kKeyboard, 0), 2);

        CDialogScript script;
        script.Then(CDialogScript::FileDialog(), [&](HWND dialog) { CDialogScript::ChooseFile(dialog, self); });
        // Column 1 holds the program, and a double click there asks for a file instead of
        // toggling.
        CSheetSession::NotifyList(list, NM_DBLCLK, 1, 1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::ListText(list, 1, 1), self);
    });
}

TEST_F(MwTestProfiles, WithoutPathsTheProgramsFileNameIsShown)
{
    const wchar_t path[] = L"C:\\Games\\Very Long Folder Name\\game.exe";
    // Set directly in the middleware, so both sessions below start from the same stored path and
    // differ only in what the page shows.
    ASSERT_HRESULT_SUCCEEDED(SetProgramPath(Profile(kKeyboard, 1).Get(), path));
    OnProfilesPage([&](CSheetSession&, HWND list) { EXPECT_EQ(CSheetSession::ListText(list, 1, 1), path); });
    Absent(L"0x80000005");
    // A second session, because the page has to be filled again after Absent. Only the part after
    // the last backslash remains.
    OnProfilesPage([&](CSheetSession&, HWND list) { EXPECT_EQ(CSheetSession::ListText(list, 1, 1), L"game.exe"); });
}

TEST_F(MwTestProfiles, MenuCommands)
{
    const std::wstring file = TempPath(L"profile.vmp");
    // Removes a leftover, so the export writes a new file and the dialog has nothing to overwrite.
    DeleteFileW(file.c_str());
    OnProfilesPage([&](CSheetSession& session, HWND list) {
        CProfilesPage& page = session.Pages().m_profiles;
        page.RunMenuCommand(ID_MENU_NEW, -1);
        EXPECT_EQ(CSheetSession::RowCount(list), 4);
        // New appended its profile as row 3, so deleting that row brings back the three original
        // ones.
        page.RunMenuCommand(ID_MENU_DELETE, 3);
        EXPECT_EQ(CSheetSession::RowCount(list), 3);
        // Without a row, Delete changes nothing.
        page.RunMenuCommand(ID_MENU_DELETE, -1);
        EXPECT_EQ(CSheetSession::RowCount(list), 3);

        CDialogScript script;
        script.Then(CDialogScript::FileDialog(), [&](HWND dialog) { CDialogScript::ChooseFile(dialog, file); });
        page.RunMenuCommand(ID_MENU_EXPORT, 1);
        EXPECT_TRUE(script.Done());
        script.Then(CDialogScript::FileDialog(), [&](HWND dialog) { CDialogScript::ChooseFile(dialog, file); });
        page.RunMenuCommand(ID_MENU_IMPORT, -1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::RowCount(list), 4);
        // Row 1 was exported, so its name comes back in the appended row 3. Two profiles are now
        // called "Gaming".
        EXPECT_EQ(CSheetSession::ListText(list, 3, 0), L"Gaming");

        page.RunMenuCommand(ID_MENU_SET_ACTIVE_PROFILE, 1);
        // The name alone could not tell row 1 from its imported twin in row 3, so the check mark
        // is tested too.
        EXPECT_TRUE(
            WaitFor([&] { return CSheetSession::IsChecked(list, 1) && !CSheetSession::IsChecked(list, 0); }, 5000));
        EXPECT_EQ(ActiveProfileName(kKeyboard), L"Gaming");

        Fail(L"IProfileManager::CreateProfile");
        EXPECT_EQ(MessageOf([&] { page.RunMenuCommand(ID_MENU_NEW, -1); }), L"Cannot add new profile!");
        Fail(L"IProfileManager::DeleteProfile");
        EXPECT_EQ(MessageOf([&] { page.RunMenuCommand(ID_MENU_DELETE, 2); }), L"Cannot delete profile!");
        // Neither failed command may add or remove a row.
        EXPECT_EQ(CSheetSession::RowCount(list), 4);
    });
    DeleteFileW(file.c_str());
}

TEST_F(MwTestProfiles, RestoreDefaultResetsTheProfilesKeys)
{
    ASSIGNMENT_RECORD record{};
    record.key = 0x1E;
    record.type = kRecordMouse;
    // Goes into the active profile, which is Default in row 0, the same row the restore command is
    // given below.
    SetKeyRecord(record);
    OnProfilesPage(
        [&](CSheetSession& session, HWND) { session.Pages().m_profiles.RunMenuCommand(ID_MENU_RESTORE_DEFAULT, 0); });
    // The mouse assignment must be gone and the key back to a plain key record, read from the
    // middleware and not from the page.
    EXPECT_EQ(KeyRecord(0x1E).type, kRecordSingleKey);
}
