/*
 * Drives the key list page through its dialogs and checks the outcome twice: in the list's mapping
 * column while the sheet is open, and in the device's stored records after it has closed. A double
 * click on a row edits that key, and one on row -1 starts a new mapping. Either way NotifyList
 * returns only when the dialogs are done, so each test queues its dialog steps first and checks
 * Done right after.
 */
#include "DialogScript.h"
#include "MwSimTest.h"
#include "SheetSession.h"

#include "tests/gui/GuiWindows.h"

#include "mwtest/AssignmentText.h"
#include "resources/VmMwTestAppRes.h"

#include <commctrl.h>

#include <functional>

namespace {

class MwTestKeys : public MwSimTest
{
protected:
    void OnKeysPage(const std::function<void(CSheetSession&, HWND)>& body)
    {
        CSheetSession::RunOnPage(kKeyboardName, &CSheetPages::m_keys, IDC_KEY_LIST, body);
    }

    // Finds a key by the text of its first column, eight lower-case hex digits: 0x2001D is looked
    // up as 0002001d. Callers check for a negative row before using it.
    static int Row(HWND list, ULONG keyCode)
    {
        wchar_t code[16] = {};
        swprintf(code, 16, L"%08x", static_cast<unsigned>(keyCode));
        return CSheetSession::FindRow(list, 0, code);
    }
};

// Shared answer to the mapping dialog. The button option is clicked before its function is picked
// by item data 1, and OK is posted last, so the dialog is still open for both choices.
void ChooseClick(HWND dialog)
{
    CDialogScript::Click(dialog, IDC_MAP_BUTTONS);
    CDialogScript::SelectByData(dialog, IDC_MAP_BUTTON_FUNCTION, 1);
    CDialogScript::PostOk(dialog);
}

} // namespace

TEST_F(MwTestKeys, ListsEveryKeyWithItsCodeNameAndMapping)
{
    OnKeysPage([&](CSheetSession&, HWND list) {
        EXPECT_GT(CSheetSession::RowCount(list), 100);
        // The low word is the make code and the 2 in the high word is the E0 prefix flag, so
        // 0x2001D is right Ctrl and plain 0x1D is left Ctrl.
        const int rightCtrl = Row(list, 0x2001D);
        ASSERT_GE(rightCtrl, 0);
        EXPECT_EQ(CSheetSession::ListText(list, rightCtrl, 1), std::wstring(KeyCodeName(0x2001D)));
        EXPECT_EQ(CSheetSession::ListText(list, rightCtrl, 2),
                  L"Single Key: EXT " + std::wstring(SingleKeyName(0x1D, true)));
        // 0x45 alone is Num Lock, in both columns.
        const int numLock = Row(list, 0x45);
        ASSERT_GE(numLock, 0);
        EXPECT_EQ(CSheetSession::ListText(list, numLock, 1), std::wstring(SingleKeyName(0x45, false)));
        EXPECT_EQ(CSheetSession::ListText(list, numLock, 2),
                  L"Single Key: " + std::wstring(SingleKeyName(0x45, false)));
    });
}

TEST_F(MwTestKeys, EditingAKeyWritesItsNewAssignment)
{
    OnKeysPage([&](CSheetSession&, HWND list) {
        const int row = Row(list, 0x1E);
        ASSERT_GE(row, 0);
        CDialogScript script;
        script.Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS), [](HWND dialog) {
            // The dialog is named after the key, and opens on its single-key assignment.
            EXPECT_EQ(WindowText(dialog), std::wstring(KeyCodeName(0x1E)));
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MAP_SINGLEKEY), BST_CHECKED);
            // HKM_GETHOTKEY returns the virtual key in the low byte and the modifier flags in the
            // high byte.
            EXPECT_EQ(LOBYTE(SendDlgItemMessageW(dialog, IDC_MAP_HOTKEY, HKM_GETHOTKEY, 0, 0)), 'A');
            ChooseClick(dialog);
        });
        CSheetSession::NotifyList(list, NM_DBLCLK, row);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::ListText(list, row, 2), L"Click");
    });
    EXPECT_EQ(KeyRecord(0x1E).type, kRecordMouse);
    EXPECT_EQ(GetRecordField(KeyRecord(0x1E), kRecordAction), 1u);
}

TEST_F(MwTestKeys, ANewMappingForRightCtrlLeavesLeftCtrlAlone)
{
    OnKeysPage([&](CSheetSession&, HWND list) {
        CDialogScript script;
        script
            .Then(CDialogScript::DialogWith(IDC_NEWKEY_HOTKEY),
                  [](HWND dialog) {
                      // VK_CONTROL alone does not tell the two Ctrl keys apart; HOTKEYF_EXT in the
                      // high byte makes it the right one.
                      SendDlgItemMessageW(dialog, IDC_NEWKEY_HOTKEY, HKM_SETHOTKEY, MAKEWORD(VK_CONTROL, HOTKEYF_EXT),
                                          0);
                      CDialogScript::PostOk(dialog);
                  })
            .Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS), [](HWND dialog) {
                // Proposed as mapped to itself.
                EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MAP_SINGLEKEY), BST_CHECKED);
                const WORD hotKey = static_cast<WORD>(SendDlgItemMessageW(dialog, IDC_MAP_HOTKEY, HKM_GETHOTKEY, 0, 0));
                EXPECT_TRUE(HIBYTE(hotKey) & HOTKEYF_EXT);
                ChooseClick(dialog);
            });
        CSheetSession::NotifyList(list, NM_DBLCLK, -1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::ListText(list, Row(list, 0x2001D), 2), L"Click");
    });
    EXPECT_EQ(KeyRecord(0x2001D).type, kRecordMouse);
    // Both keys share make code 0x1D, so a write that dropped the prefix would land on this
    // record.
    EXPECT_EQ(KeyRecord(0x1D).type, kRecordSingleKey);
    EXPECT_EQ(GetRecordField(KeyRecord(0x1D), kRecordMakeCode), 0x1D);
}

TEST_F(MwTestKeys, ANewMappingNeedsAKey)
{
    OnKeysPage([&](CSheetSession&, HWND list) {
        std::wstring shown;
        HWND ask = nullptr;
        CDialogScript script;
        script
            .Then(CDialogScript::DialogWith(IDC_NEWKEY_HOTKEY),
                  [&](HWND dialog) {
                      // Kept for the next step, as OK without a key brings up a message box while
                      // this dialog stays open.
                      ask = dialog;
                      CDialogScript::PostOk(dialog);
                  })
            .Then(CDialogScript::MessageBox(), [&](HWND box) {
                shown = CDialogScript::MessageText(box);
                // The box's OK is queued ahead of the Cancel for the dialog beneath it, so the box
                // ends first.
                CDialogScript::PostOk(box);
                CDialogScript::PostCancel(ask);
            });
        CSheetSession::NotifyList(list, NM_DBLCLK, -1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(shown, L"Press the key you want to map first.");
    });
    // Cancelling must not write anything, not even the unchanged assignments.
    EXPECT_EQ(CountCalls(L"IKeyAssignments::SetAssignments"), 0);
}

TEST_F(MwTestKeys, AFailedWriteKeepsTheList)
{
    OnKeysPage([&](CSheetSession&, HWND list) {
        const int row = Row(list, 0x1E);
        const std::wstring before = CSheetSession::ListText(list, row, 2);
        // Set only after the old text has been read, so that the write started by the double click
        // is the one that fails.
        Fail(L"IKeyAssignments::SetAssignments");
        CDialogScript script;
        script.Then(CDialogScript::DialogWith(IDC_MAP_BUTTONS), ChooseClick);
        CSheetSession::NotifyList(list, NM_DBLCLK, row);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(CSheetSession::ListText(list, row, 2), before);
    });
    // The device still holds the single-key record, in agreement with the unchanged row.
    EXPECT_EQ(KeyRecord(0x1E).type, kRecordSingleKey);
}
