/*
 * Drives the Buttons page and its Button Mapping dialog against the simulated mouse and checks
 * both the row shown and the record stored. A test opens the page, sends a double click on a
 * button's row, and lets a script prepared beforehand answer the modal dialog. Button n stands in
 * row n - 1, and its record is read back from the device, not from the page. Faults set on the
 * device's interfaces stay in force until they are cleared, so tests lift them before reading
 * back.
 */
#include "DialogScript.h"
#include "MwSimTest.h"
#include "SheetSession.h"

#include "tests/gui/GuiWindows.h"

#include "mwtest/AssignmentText.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

#include <commctrl.h>

#include <functional>

namespace {

// A plain macro's or program's record plays once: the repeat mode 1, the other bytes behind it 0.
bool PlaysOnce(const ASSIGNMENT_RECORD& record)
{
    // The spare byte is checked too, so nothing left over from an earlier assignment may remain
    // behind the mode.
    return GetRecordField(record, kRecordRepeatMode) == kRecordRepeatOnce
        && GetRecordField(record, kRecordRepeatCount) == 0 && GetRecordField(record, kRecordRepeatSpare) == 0;
}

// Macros and programs are made through the device's own managers, so the dialog has to find them
// there.
class MwTestButtons : public MwSimTest
{
protected:
    // Opens the Buttons page on the mouse and runs body with its list.
    void OnButtonsPage(const std::function<void(CSheetSession&, HWND)>& body)
    {
        CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_buttons, IDC_BUTTON_LIST, body);
    }

    // Double-clicks the button's row with a script answering Button Mapping; whether the script ran.
    static bool EditButton(HWND list, ULONG button, CDialogScript::Action answer,
                           CDialogScript::Action afterwards = nullptr)
    {
        // The script is set up before the double click, because the dialog is modal and has to be
        // answered while the notification is still being handled. With a second action given, a
        // message box must follow the dialog, or Done reports false.
        CDialogScript script;
        script.Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS), answer);
        if (afterwards)
            script.Then(CDialogScript::MessageBox(), afterwards);
        CSheetSession::NotifyList(list, NM_DBLCLK, static_cast<int>(button) - 1);
        return script.Done();
    }

    // The returned identity is what an assignment record stores. EXPECT is used because the fatal
    // ASSERT macros do not compile in a function that returns a value.
    GUID NewMacro(const wchar_t* name)
    {
        CComRef<IMacroManager> manager = GetFeature<IMacroManager>(Device(kMouse).Get(), IID_IMacroManager);
        CComRef<IMacro> macro;
        GUID id{};
        EXPECT_HRESULT_SUCCEEDED(manager->CreateMacro(macro.Put()));
        macro->SetName(name);
        macro->GetId(&id);
        return id;
    }

    // A program's path is kept as its name. As with macros, the identity is what the record refers
    // to.
    GUID NewProgram(const wchar_t* path)
    {
        CComRef<IApplicationManager> manager
            = GetFeature<IApplicationManager>(Device(kMouse).Get(), IID_IApplicationManager);
        CComRef<IApplication> application;
        GUID id{};
        EXPECT_HRESULT_SUCCEEDED(manager->CreateApplication(application.Put()));
        application->SetName(path);
        application->GetId(&id);
        return id;
    }
};

// Selects the combo entry whose text contains part.
bool SelectContaining(HWND dialog, int comboId, const std::wstring& part)
{
    // Picks the first match and then selects by position, so the dialog gets the choice as it
    // would from any other entry. Without a match nothing is selected and the result is false. The
    // cases below do not check it: a failed choice shows up as a wrong record or text.
    HWND combo = GetDlgItem(dialog, comboId);
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        if (std::wstring(text).find(part) != std::wstring::npos)
            return CDialogScript::SelectByPosition(dialog, comboId, i);
    }
    return false;
}

} // namespace

TEST_F(MwTestButtons, ListsTheElevenButtonsOfTheActiveProfile)
{
    OnButtonsPage([&](CSheetSession&, HWND list) {
        // Fatal if the count is wrong, since the checks below read rows up to the eleventh.
        ASSERT_EQ(CSheetSession::RowCount(list), 11);
        EXPECT_EQ(CSheetSession::ListText(list, 0, 0), L"Left Button");
        EXPECT_EQ(CSheetSession::ListText(list, 0, 1), L"Click");
        // Button 4 goes backward and button 5 forward, the reverse of the order of their function
        // codes 4 and 5.
        EXPECT_EQ(CSheetSession::ListText(list, 3, 1), L"Backward");
        EXPECT_EQ(CSheetSession::ListText(list, 4, 1), L"Forward");
        EXPECT_EQ(CSheetSession::ListText(list, 9, 0), L"Dpi Up");
        // The first column names the physical button and the second what it does: the button
        // called "Dpi Up" switches profiles here.
        EXPECT_EQ(CSheetSession::ListText(list, 9, 1), L"Profile Up");
        EXPECT_EQ(CSheetSession::ListText(list, 10, 0), L"Dpi Down");
    });
}

TEST_F(MwTestButtons, AKeyboardOrAMissingFeatureShowsNoRows)
{
    CSheetSession::Run([&](CSheetSession& session) {
        // For a keyboard the tab still opens, but its list is empty.
        ASSERT_TRUE(session.ChooseDevice(kKeyboardName));
        ASSERT_TRUE(session.Select(session.Pages().m_buttons));
        EXPECT_EQ(CSheetSession::RowCount(session.Item(session.Pages().m_buttons, IDC_BUTTON_LIST)), 0);
    });
    // Taken away only after the first session has ended. The second one runs on the mouse, so its
    // empty list is due to the missing feature and not to the kind of device.
    Absent(L"IButtonAssignments");
    OnButtonsPage([&](CSheetSession&, HWND list) { EXPECT_EQ(CSheetSession::RowCount(list), 0); });
}

TEST_F(MwTestButtons, EachKindOfAssignmentIsWrittenAndListed)
{
    // The macro and the program are made before the page opens, so the dialog can offer them. The
    // profile already exists and only its identity is fetched.
    const GUID macro = NewMacro(L"Reload");
    const GUID program = NewProgram(L"C:\\Games\\game.exe");
    const GUID sniper = [&] {
        GUID id{};
        Profile(kMouse, 1)->GetId(&id);
        return id;
    }();
    // The cases use buttons 2 to 9, one each, so no case overwrites another's record and the
    // fields can still be checked after the loop.
    const struct
    {
        const char* name;
        ULONG button;
        CDialogScript::Action answer;
        ULONG type;
        std::wstring text;
    } cases[] = {
        {"mouse function", 2,
         [](HWND dialog) {
             // The radio button comes first in each answer, since it decides which kind of
             // assignment OK stores. The choices belonging to that kind follow.
             CDialogScript::Click(dialog, IDC_MAP_BUTTONS);
             CDialogScript::SelectByData(dialog, IDC_MAP_BUTTON_FUNCTION, 4);
             CDialogScript::PostOk(dialog);
         },
         kRecordMouse, L"Forward"},
        {"macro", 3,
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_MACROS);
             // The entry shows the macro's name followed by its identity in braces, so this part
             // matches the end of the name as well.
             SelectContaining(dialog, IDC_MAP_MACRO, L"Reload - {");
             CDialogScript::PostOk(dialog);
         },
         kRecordMacro, L"Macro Id = " + std::wstring(GuidText(macro))},
        {"macro run three times", 4,
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_MACROS_REPEAT);
             SelectContaining(dialog, IDC_MAP_REPEAT_MACRO, L"Reload");
             CDialogScript::SelectByData(dialog, IDC_MAP_REPEAT_MODE, 2);
             SetDlgItemTextW(dialog, IDC_MAP_REPEAT_COUNT, L"3");
             CDialogScript::PostOk(dialog);
         },
         kRecordMacroRepeat, L"Macro Id = " + std::wstring(GuidText(macro)) + L", Repeat: 3"},
        {"program", 5,
         [](HWND dialog) {
             // The program is stored, but its row stays blank: the Buttons page has no wording for
             // this type, which is why the record's identity is compared after the loop.
             CDialogScript::Click(dialog, IDC_MAP_APPLICATION);
             CDialogScript::SelectByPosition(dialog, IDC_MAP_APPLICATION_ID, 0);
             CDialogScript::PostOk(dialog);
         },
         kRecordLaunch, L""},
        {"next profile", 6,
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_PROFILES);
             CDialogScript::SelectByData(dialog, IDC_MAP_PROFILE_ACTION, 2);
             CDialogScript::PostOk(dialog);
         },
         kRecordProfile, L"Next Profile"},
        {"profile by identity", 7,
         [&](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_PROFILES);
             // Action 3 means a profile by identity, so a profile has to be chosen in addition to
             // the action.
             CDialogScript::SelectByData(dialog, IDC_MAP_PROFILE_ACTION, 3);
             SelectContaining(dialog, IDC_MAP_PROFILE_ID, static_cast<LPCWSTR>(GuidText(sniper)));
             CDialogScript::PostOk(dialog);
         },
         kRecordProfile, L"Profile Id = " + std::wstring(GuidText(sniper))},
        {"first DPI stage", 8,
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_DPI);
             CDialogScript::SelectByData(dialog, IDC_MAP_DPI_ACTION, 3);
             // Positions count from 0 and stages from 1: the first entry is stored as stage 1.
             CDialogScript::SelectByPosition(dialog, IDC_MAP_DPI_STAGE, 0);
             CDialogScript::PostOk(dialog);
         },
         kRecordDpi, L"Dpi Stage = 1"},
        {"single key with Ctrl", 9,
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_SINGLEKEY);
             // The hot key holds the letter alone. Ctrl comes from the check box, so the stored
             // flag shows that the box is read.
             SendDlgItemMessageW(dialog, IDC_MAP_HOTKEY, HKM_SETHOTKEY, MAKEWORD('A', 0), 0);
             CDialogScript::Click(dialog, IDC_MAP_CTRL);
             CDialogScript::PostOk(dialog);
         },
         kRecordSingleKey, L"Single Key: CTRL " + std::wstring(SingleKeyName(0x1E, false))},
    };
    OnButtonsPage([&](CSheetSession&, HWND list) {
        for (const auto& c : cases) {
            ASSERT_TRUE(EditButton(list, c.button, c.answer)) << c.name;
            // Read back from the device, so a row that looks right cannot hide a record that was
            // never written.
            const ASSIGNMENT_RECORD record = ButtonRecord(c.button);
            EXPECT_EQ(record.type, c.type) << c.name;
            EXPECT_EQ(CSheetSession::ListText(list, static_cast<int>(c.button) - 1, 1), c.text) << c.name;
        }
    });
    // The page has closed by now: these fields do not appear in the rows, or appear there only as
    // part of a text.
    EXPECT_TRUE(IsEqualGUID(GetRecordField(ButtonRecord(3), kRecordId), macro));
    EXPECT_TRUE(PlaysOnce(ButtonRecord(3)));
    EXPECT_EQ(GetRecordField(ButtonRecord(4), kRecordRepeatMode), 2u);
    EXPECT_EQ(GetRecordField(ButtonRecord(4), kRecordRepeatCount), 3u);
    EXPECT_TRUE(IsEqualGUID(GetRecordField(ButtonRecord(5), kRecordId), program));
    EXPECT_TRUE(PlaysOnce(ButtonRecord(5)));
    EXPECT_EQ(GetRecordField(ButtonRecord(8), kRecordDpiStage), 1u);
    EXPECT_EQ(GetRecordField(ButtonRecord(9), kRecordMakeCode), 0x1E);
    EXPECT_EQ(GetRecordField(ButtonRecord(9), kRecordKeyFlags), kRecordFlagCtrl);
}

TEST_F(MwTestButtons, TheDialogOpensOnWhatIsStored)
{
    // Function 14 is not offered: nothing is selected, and OK keeps it.
    ASSIGNMENT_RECORD stop{};
    // The record is written straight to the device, since the dialog itself could not produce it.
    stop.key = 3;
    stop.type = kRecordMouse;
    SetRecordField(stop, kRecordAction, 14);
    SetButtonRecord(stop);
    ASSIGNMENT_RECORD stage{};
    stage.key = 6;
    stage.type = kRecordDpi;
    SetRecordField(stage, kRecordAction, 3);
    // Stage 2 is expected at position 1 of the stage list below.
    SetRecordField(stage, kRecordDpiStage, 2);
    SetButtonRecord(stage);
    OnButtonsPage([&](CSheetSession&, HWND list) {
        EXPECT_EQ(CSheetSession::ListText(list, 2, 1), L"Stop All Macros");
        ASSERT_TRUE(EditButton(list, 3, [](HWND dialog) {
            EXPECT_EQ(WindowText(dialog), L"Middle Button");
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MAP_BUTTONS), BST_CHECKED);
            // The kind is recognised and its radio button checked, although the function has no
            // entry in the list.
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MAP_BUTTON_FUNCTION, CB_GETCURSEL, 0, 0), CB_ERR);
            // "Backward" (5) stands before "Forward" (4).
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MAP_BUTTON_FUNCTION, CB_GETITEMDATA, 4, 0), 5);
            // Position and function code differ here, which is why the tests choose functions by
            // the data of an entry and not by its position.
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MAP_BUTTON_FUNCTION, CB_GETITEMDATA, 5, 0), 4);
            CDialogScript::PostOk(dialog);
        }));
        // OK with nothing selected must not turn the stored 14 into some other function.
        EXPECT_EQ(GetRecordField(ButtonRecord(3), kRecordAction), 14u);
        ASSERT_TRUE(EditButton(list, 6, [](HWND dialog) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MAP_DPI), BST_CHECKED);
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MAP_DPI_ACTION, CB_GETCURSEL, 0, 0), 3);
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MAP_DPI_STAGE, CB_GETCURSEL, 0, 0), 1);
            // Two entries beyond the one selected: the list holds the mouse's four stages, not
            // just the stored one.
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MAP_DPI_STAGE, CB_GETCOUNT, 0, 0), 4);
            CDialogScript::PostCancel(dialog);
        }));
    });
}

TEST_F(MwTestButtons, MissingChoicesAndOversizedCountsAreRefused)
{
    // Each refusal names what is missing and leaves the dialog open; Cancel then writes nothing.
    const struct
    {
        const char* name;
        CDialogScript::Action answer;
        std::wstring message;
    } cases[] = {
        {"macro without a macro",
         [](HWND dialog) {
             // A macro exists, so the refusal is due to the missing choice and not to an empty
             // list.
             CDialogScript::Click(dialog, IDC_MAP_MACROS);
             CDialogScript::PostOk(dialog);
         },
         L"Choose a macro."},
        {"program without a program",
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_APPLICATION);
             CDialogScript::PostOk(dialog);
         },
         L"Choose a program."},
        {"profile identity without a profile",
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_PROFILES);
             // Of the profile actions used here, this one needs a second choice. "Next Profile" is
             // accepted without it.
             CDialogScript::SelectByData(dialog, IDC_MAP_PROFILE_ACTION, 3);
             CDialogScript::PostOk(dialog);
         },
         L"Choose a profile."},
        {"DPI stage without a stage",
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_DPI);
             CDialogScript::SelectByData(dialog, IDC_MAP_DPI_ACTION, 3);
             CDialogScript::PostOk(dialog);
         },
         L"Choose a DPI stage."},
        {"single key without a key",
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_SINGLEKEY);
             CDialogScript::PostOk(dialog);
         },
         L"Press the key to assign."},
        {"repeat count 300",
         [](HWND dialog) {
             CDialogScript::Click(dialog, IDC_MAP_MACROS_REPEAT);
             CDialogScript::SelectByPosition(dialog, IDC_MAP_REPEAT_MACRO, 0);
             // Mode 2 is the one that uses the count. 300 does not fit the single byte the record
             // has for it: cut to a byte it would become 44, so it has to be refused.
             CDialogScript::SelectByData(dialog, IDC_MAP_REPEAT_MODE, 2);
             SetDlgItemTextW(dialog, IDC_MAP_REPEAT_COUNT, L"300");
             CDialogScript::PostOk(dialog);
         },
         L"The repeat count must be a number from 1 to 255."},
    };
    // Needed by the last case, which selects the first macro in the list by its position.
    NewMacro(L"Reload");
    OnButtonsPage([&](CSheetSession&, HWND list) {
        for (const auto& c : cases) {
            std::wstring shown;
            // The two steps of the script share this handle: the first stores the dialog's window,
            // the second needs it to cancel the dialog once the message has been read.
            HWND mapping = nullptr;
            CDialogScript script;
            script
                .Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS),
                      [&](HWND dialog) {
                          mapping = dialog;
                          c.answer(dialog);
                      })
                .Then(CDialogScript::MessageBox(), [&](HWND box) {
                    shown = CDialogScript::MessageText(box);
                    // The box is closed before the dialog under it. Without the Cancel the refused
                    // dialog would stay open and the double click would not return.
                    CDialogScript::PostOk(box);
                    CDialogScript::PostCancel(mapping);
                });
            CSheetSession::NotifyList(list, NM_DBLCLK, 0);
            EXPECT_TRUE(script.Done()) << c.name;
            EXPECT_EQ(shown, c.message) << c.name;
            // Button 1 keeps its function 1, a plain click, so neither the refused OK nor the
            // Cancel has written anything.
            const ASSIGNMENT_RECORD record = ButtonRecord(1);
            EXPECT_EQ(record.type, kRecordMouse) << c.name;
            EXPECT_EQ(GetRecordField(record, kRecordAction), 1u) << c.name;
        }
    });
}

TEST_F(MwTestButtons, PauseAndNumLockKeepTheirIdentity)
{
    OnButtonsPage([&](CSheetSession&, HWND list) {
        ASSERT_TRUE(EditButton(list, 1, [](HWND dialog) {
            CDialogScript::Click(dialog, IDC_MAP_SINGLEKEY);
            // Pause and Num Lock share the scan code 0x45, and the extended flag alone tells them
            // apart. It is stored the opposite way to the hot key's own flag: Pause comes without
            // HOTKEYF_EXT and is stored as extended.
            SendDlgItemMessageW(dialog, IDC_MAP_HOTKEY, HKM_SETHOTKEY, MAKEWORD(VK_PAUSE, 0), 0);
            CDialogScript::PostOk(dialog);
        }));
        EXPECT_EQ(GetRecordField(ButtonRecord(1), kRecordMakeCode), 0x45);
        EXPECT_EQ(GetRecordField(ButtonRecord(1), kRecordKeyFlags), kRecordFlagExtended);
        EXPECT_EQ(CSheetSession::ListText(list, 0, 1), L"Single Key: EXT " + std::wstring(SingleKeyName(0x45, true)));
        // Opened again and confirmed, Pause stays Pause.
        ASSERT_TRUE(EditButton(list, 1, [](HWND dialog) { CDialogScript::PostOk(dialog); }));
        EXPECT_EQ(GetRecordField(ButtonRecord(1), kRecordKeyFlags), kRecordFlagExtended);

        ASSERT_TRUE(EditButton(list, 2, [](HWND dialog) {
            CDialogScript::Click(dialog, IDC_MAP_SINGLEKEY);
            // The other half of the pair: this hot key carries HOTKEYF_EXT, yet the record must
            // have no flags.
            SendDlgItemMessageW(dialog, IDC_MAP_HOTKEY, HKM_SETHOTKEY, MAKEWORD(VK_NUMLOCK, HOTKEYF_EXT), 0);
            CDialogScript::PostOk(dialog);
        }));
        EXPECT_EQ(GetRecordField(ButtonRecord(2), kRecordMakeCode), 0x45);
        EXPECT_EQ(GetRecordField(ButtonRecord(2), kRecordKeyFlags), 0u);
    });
}

TEST_F(MwTestButtons, FailuresChangeNothing)
{
    OnButtonsPage([&](CSheetSession&, HWND list) {
        // Only writing fails, so the dialog still opens on the stored assignment and OK is
        // reached.
        Fail(L"IButtonAssignments::SetAssignments");
        ASSERT_TRUE(EditButton(list, 2, [](HWND dialog) {
            CDialogScript::Click(dialog, IDC_MAP_BUTTONS);
            CDialogScript::SelectByData(dialog, IDC_MAP_BUTTON_FUNCTION, 0);
            CDialogScript::PostOk(dialog);
        }));
        // The row must go on showing what the device holds, not the function chosen in the dialog.
        EXPECT_EQ(CSheetSession::ListText(list, 1, 1), L"Menu");
        Control()->ClearFaults();

        // No dialog when the button's assignment cannot be read.
        Fail(L"IButtonAssignments::GetAssignments");
        CDialogScript script;
        // The script would cancel the dialog if it did appear, so a failure here ends the test
        // instead of leaving it hanging. Done staying false shows that no dialog came up.
        script.Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS), CDialogScript::PostCancel);
        CSheetSession::NotifyList(list, NM_DBLCLK, 1);
        EXPECT_FALSE(script.Done());
    });
    // The read fault is lifted before the record is fetched again. Function 2 is the "Menu" the
    // row showed, so neither attempt changed it.
    Control()->ClearFaults();
    EXPECT_EQ(GetRecordField(ButtonRecord(2), kRecordAction), 2u);
}
