// The macro page of the main dialog: the macro chooser, the recorder and the replay, the event
// list's edits, the delay options and the predefined commands.
#include "KorinApp/KorinAppDlg.h"

#include "KorinApp/DialogItems.h"
#include "KorinApp/KeyAssignments.h"
#include "KorinApp/MacroPage.h"
#include "KorinApp/ProfilePage.h"
#include "framework/CFileDialog.h"
#include "keyboard/KorinConfig.h"
#include "keyboard/PredefinedMacroList.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CEditItem.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CMacroDisplayItem.h"
#include "skin/widgets/CPopupBoxSingleKeyEntry.h"
#include "skin/widgets/CTextItem.h"
#include "skin/widgets/CVScrollBar.h"

#include "SkinItemIds.h"

namespace {

// The extension serves as the dialog's default extension and, in Filter(), as both the label and
// the pattern.
const wchar_t kMacroExtension[] = L"vmm";
// The name the file dialogs start with is a bare extension. Its length is also the yardstick for a
// real choice: ImportMacro and ExportMacro go on only with a path longer than these four
// characters.
const wchar_t kInitialMacroFile[] = L".vmm";
const wchar_t kDefaultDelayText[] = L"50";

// Positions of the macro buttons in m_macroButtons.
enum { kCreate, kImport, kExport, kDelete, kRecord, kStop, kPlay, kFirst, kLast, kMacroButtonCount };

// The page's file dialogs: "*.vmm" files, starting in the macro folder.
class CMacroFileDialog : public CFileDialog
{
public:
    // Pass TRUE to pick a file for import and FALSE to name one for export.
    CMacroFileDialog(BOOL open, CWnd* parent)
        : CFileDialog(open, kMacroExtension, kInitialMacroFile, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, Filter(),
                      parent)
    {
        SetInitialFolder(CKorinConfig::GetMacroFolder());
    }

    static CString Filter()
    {
        CString filter;
        // The result is "vmm Macro Files (*.vmm)|*.vmm||": a bar parts the label from its pattern,
        // and the double bar ends the list.
        filter.Format(L"%s Macro Files (*.%s)|*.%s||", kMacroExtension, kMacroExtension, kMacroExtension);
        return filter;
    }
};

// A missing edit field reads as empty text, so callers can hand the result straight to ParseDelay
// without testing the pointer first.
CString FieldText(CEditItem* edit)
{
    return edit ? edit->GetWindowText() : CString();
}

} // namespace

// Looks up the page's controls by id and kind and keeps the pointers in members. The methods below
// test such a pointer before they call through it, and new code has to do the same.
void CKorinAppDlg::BindMacroPage()
{
    CGUIItemList* macros = &m_macroPage;
    m_macroDropdown = BindItem<CDropdownListItem>(macros, ID_LIST_GLOBALMACROLIST, GUIITEM_DROPDOWN);
    m_basicCommands = BindItem<CDropdownListItem>(macros, ID_LIST_GLOBAL_BASIC_COMMANDS, GUIITEM_DROPDOWN);
    m_additionalCommands = BindItem<CDropdownListItem>(macros, ID_LIST_GLOBAL_ADDITIONAL_COMMANDS, GUIITEM_DROPDOWN);
    m_macroDisplay = BindItem<CMacroDisplayItem>(macros, ID_MACRO_DISPLAY, GUIITEM_MACRODISPLAY);
    m_replayDisplay = BindItem<CMacroDisplayItem>(macros, ID_MACRO_DISPLAY_READONLY, GUIITEM_MACRODISPLAY);
    m_macroKeyMenu = BindItem<CListPanelItem>(macros, ID_LISTPANEL_MACROOPTIONS, GUIITEM_LISTPANEL);
    m_macroMouseMenu = BindItem<CListPanelItem>(macros, ID_LISTPANEL_MACROOPTIONS2, GUIITEM_LISTPANEL);
    // The ids stand in the order of the button enum, since the loop stores them by position:
    // BACKWARD lands in kFirst and FORWARD in kLast.
    const int macroButtonIds[]
        = {ID_BUTTON_MACRO_CREATE,      ID_BUTTON_MACRO_IMPORT,          ID_BUTTON_MACRO_EXPORT,
           ID_BUTTON_MACRO_DELETE,      ID_BUTTON_MACRO_RECORD_START,    ID_BUTTON_MACRO_RECORD_STOP,
           ID_BUTTON_MACRO_RECORD_PLAY, ID_BUTTON_MACRO_RECORD_BACKWARD, ID_BUTTON_MACRO_RECORD_FORWARD};
    // This catches a missing or surplus id only. Two swapped ids would compile and bind the wrong
    // buttons.
    static_assert(sizeof(macroButtonIds) / sizeof(int) == sizeof(m_macroButtons) / sizeof(m_macroButtons[0]),
                  "one id per macro button");
    for (size_t i = 0; i < sizeof(macroButtonIds) / sizeof(int); ++i)
        m_macroButtons[i] = BindItem<CBitmapBtn>(macros, macroButtonIds[i], GUIITEM_BUTTON);
    m_addBasicButton = BindItem<CBitmapBtn>(macros, ID_BUTTON_ADD_BASIC_MACRO_CMDS, GUIITEM_BUTTON);
    m_addAdditionalButton = BindItem<CBitmapBtn>(macros, ID_BUTTON_ADD_ADV_MACRO_CMDS, GUIITEM_BUTTON);
    m_insertDelayButton = BindItem<CBitmapBtn>(macros, ID_BUTTON_INSERT_DELAY, GUIITEM_BUTTON);
    m_ignoreDelayButton = BindItem<CBitmapBtn>(macros, ID_BUTTON_IGNORE_DELAY, GUIITEM_BUTTON);
    m_ignoreDelayText = BindItem<CTextItem>(macros, ID_TEXT_IGNORE_DELAY, GUIITEM_TEXT);
    m_defaultDelayButton = BindItem<CBitmapBtn>(macros, ID_BUTTON_INSERTDEFAULT_DELAY, GUIITEM_BUTTON);
    m_defaultDelayText = BindItem<CTextItem>(macros, ID_TEXT_INSERTDEFAULT_DELAY, GUIITEM_TEXT);
    m_delayEdit = BindItem<CEditItem>(macros, ID_EDITCTRL_DELAY, GUIITEM_EDIT);
    m_defaultDelayEdit = BindItem<CEditItem>(macros, ID_EDITCTRL_DEFAULT_DELAY, GUIITEM_EDIT);
}

// Returns false only for an id that has no case here. True means that the id belongs to this page,
// not that the action succeeded: a refused or cancelled action returns true as well.
bool CKorinAppDlg::OnMacroCommand(int id)
{
    switch (id) {
    case ID_BUTTON_MACRO_CREATE: CreateMacro(); break;
    case ID_BUTTON_MACRO_RECORD_START: StartRecording(); break;
    // One Stop button ends both activities, so the page state decides which. Outside a replay the
    // call goes to StopRecording, which does nothing unless a recording is running.
    case ID_BUTTON_MACRO_RECORD_STOP:
        if (m_macroPageState == kMacroPagePlaying)
            StopPlayback();
        else
            StopRecording();
        break;
    case ID_BUTTON_MACRO_RECORD_PLAY: PlayMacro(); break;
    case ID_BUTTON_MACRO_RECORD_BACKWARD: SelectFirstEvent(); break;
    case ID_BUTTON_MACRO_RECORD_FORWARD: SelectLastEvent(); break;
    case ID_BUTTON_MACRO_IMPORT: ImportMacro(); break;
    case ID_BUTTON_MACRO_SAVE:
    case ID_BUTTON_MACRO_EXPORT: ExportMacro(); break;
    case ID_BUTTON_MACRO_DELETE: DeleteMacro(); break;
    // The two delay options are toggle buttons: their m_down is read here and passed on as the new
    // setting.
    case ID_BUTTON_IGNORE_DELAY:
        if (m_ignoreDelayButton)
            SetIgnoreDelays(m_ignoreDelayButton->m_down);
        break;
    case ID_BUTTON_INSERTDEFAULT_DELAY:
        if (m_defaultDelayButton)
            SetInsertDefaultDelay(m_defaultDelayButton->m_down);
        break;
    case ID_BUTTON_INSERT_DELAY: InsertDelay(); break;
    // The command is found by its shown text, not by its position, so the text in the list must be
    // a name that the predefined macros know. Without a selection nothing is added.
    case ID_BUTTON_ADD_BASIC_MACRO_CMDS:
        if (m_basicCommands && m_basicCommands->GetCurSel() >= 0)
            AddPredefinedCommand(m_basicCommands->GetText(m_basicCommands->GetCurSel()));
        break;
    case ID_BUTTON_ADD_ADV_MACRO_CMDS:
        if (m_additionalCommands && m_additionalCommands->GetCurSel() >= 0)
            AddPredefinedCommand(m_additionalCommands->GetText(m_additionalCommands->GetCurSel()));
        break;
    default: return false;
    }
    return true;
}

// Enables or disables one control, given by its kMp constant. The table is indexed with that
// constant, so its entries must follow the order of the constants, and a new control needs its
// entry at the matching place. The two null entries belong to the text items, which are handled
// apart from the windows.
void CKorinAppDlg::EnableMacroControl(int control, bool enable)
{
    CWnd* windows[kMpControlCount] = {
        m_tabs[0],
        m_tabs[1],
        m_tabs[2],
        m_okButton,
        m_cancelButton,
        m_applyButton,
        m_helpButton,
        m_exitButton,
        m_updateButton,
        m_addBasicButton,
        m_addAdditionalButton,
        m_insertDelayButton,
        m_basicCommands,
        m_additionalCommands,
        m_macroButtons[kCreate],
        m_macroButtons[kImport],
        m_macroButtons[kExport],
        m_macroButtons[kDelete],
        m_ignoreDelayButton,
        nullptr,
        m_delayEdit,
        m_defaultDelayButton,
        nullptr,
        m_defaultDelayEdit,
        m_macroButtons[kRecord],
        m_macroButtons[kPlay],
        m_macroButtons[kFirst],
        m_macroButtons[kLast],
        m_macroButtons[kStop],
    };
    CTextItem* text = control == kMpIgnoreDelayText ? m_ignoreDelayText
        : control == kMpDefaultDelayText            ? m_defaultDelayText
                                                    : nullptr;
    if (text) {
        // Text items are greyed through their own flag rather than through EnableWindow.
        text->SetDisabled(!enable);
    } else if (CWnd* window = windows[control]) {
        if (window->GetSafeHwnd())
            window->EnableWindow(enable);
    }
}

// The one place where the page changes its look. ChooseMacroPageLook decides from the state, the
// default-delay button, the dirty flag and a running write; this method only carries the result
// out to the controls. Callers should change the model and the dirty flag first, because both the
// flag and the selection's state are taken as they stand at the call.
void CKorinAppDlg::SetMacroPageState(int state)
{
    m_macroPageState = state;
    const bool defaultDelayOn = m_defaultDelayButton && m_defaultDelayButton->m_down;
    const MacroPageLook look = ChooseMacroPageLook(state, defaultDelayOn, m_dirty != FALSE, m_writing);
    for (int control = 0; control < kMpControlCount; ++control)
        if (control != kMpApply)
            EnableMacroControl(control, look.enabled[control]);
    for (CDropdownListItem* list : {m_basicCommands, m_additionalCommands})
        if (list) {
            // Both command lists follow the flag of the basic list. It is set in addition to the
            // window state from the loop, and the repaint makes it visible.
            list->m_disabled = !look.enabled[kMpBasicList];
            list->Invalidate(FALSE);
        }
    if (m_macroDropdown) {
        // The macro chooser has no entry in the table of EnableMacroControl; this flag is how it
        // gets locked.
        m_macroDropdown->m_disabled = look.macroListLocked;
        m_macroDropdown->Invalidate(FALSE);
    }
    if (m_macroButtons[kStop])
        m_macroButtons[kStop]->SetToolTipText(look.stopTip);
    if (m_macroDisplay) {
        m_macroDisplay->ShowItem(look.editableShown ? SW_SHOW : SW_HIDE);
        m_macroDisplay->EnableWindow(look.editableShown);
        // While recording, the list grows at its end and shows no scroll bar.
        m_macroDisplay->m_scrollBarDisabled = !look.editableScrollBarShown;
        m_macroDisplay->m_emptyNote = look.emptyNote;
        // The bar needs both conditions: it stays hidden when the list itself is hidden, even if
        // the look would allow a bar.
        if (CVScrollBar* bar = m_macroDisplay->GetScrollBar())
            bar->ShowWindow(look.editableShown && look.editableScrollBarShown ? SW_SHOW : SW_HIDE);
    }
    if (m_replayDisplay) {
        m_replayDisplay->ShowItem(look.replayShown ? SW_SHOW : SW_HIDE);
        m_replayDisplay->EnableWindow(look.replayShown);
    }
    // The flag goes in with the value it already has; the call is made after the new state is
    // stored and the controls are set.
    SetDirty(m_dirty);
    Invalidate(FALSE);
}

// Rebuilds the chooser so that entry i stands for macro i of the model, which SelectedMacro relies
// on. The selection is dropped to -1, so a caller that wants a macro shown must select it
// afterwards, as CreateMacro, ImportMacro and DeleteMacro do.
void CKorinAppDlg::FillMacroList()
{
    if (!m_macroDropdown)
        return;
    m_macroDropdown->ResetContent();
    m_macroDropdown->SetCurSel(-1);
    for (UINT i = 0; i < m_config->GetMacroCount(); ++i)
        m_macroDropdown->InsertString(int(i), m_config->GetMacro(i)->GetName());
    m_macroDropdown->Invalidate(FALSE);
}

void CKorinAppDlg::FillCommandLists()
{
    const CPredefinedMacroList& commands = GetPredefinedMacros();
    CStringArray names;
    if (m_basicCommands) {
        m_basicCommands->ResetContent();
        commands.GetBasicCommandNames(names);
        for (const CString& name : names)
            m_basicCommands->AddString(name);
    }
    // The array is shared by both lists, so the basic names are dropped before the additional ones
    // are fetched.
    names.clear();
    if (m_additionalCommands) {
        m_additionalCommands->ResetContent();
        commands.GetAdditionalCommandNames(names);
        for (const CString& name : names)
            m_additionalCommands->AddString(name);
    }
}

// Fills the page from the model and the predefined commands. FillMacroList leaves no macro
// selected, so the page has no current macro until one is chosen or created.
void CKorinAppDlg::LoadMacroPage()
{
    FillMacroList();
    FillCommandLists();
    if (m_macroDisplay) {
        m_macroDisplay->m_keyMenu = m_macroKeyMenu;
        m_macroDisplay->m_mouseMenu = m_macroMouseMenu;
    }
    SetButtonDown(m_ignoreDelayButton, m_config->GetIgnoreDelays());
    SetButtonDown(m_defaultDelayButton, m_config->GetUseDefaultDelay());
    if (m_defaultDelayEdit) {
        m_defaultDelayEdit->SetWindowText(kDefaultDelayText);
        m_defaultDelayEdit->EnableWindow(FALSE);
        m_defaultDelayEdit->m_digitsOnly = true;
    }
    if (m_delayEdit)
        m_delayEdit->m_digitsOnly = true;
}

// Returns the macro behind the chooser's selection, or null without a chooser, without a selection
// or with an index past the model's end. With three macros, the indexes 0 to 2 are accepted.
// Callers must test the result.
CMacro* CKorinAppDlg::SelectedMacro()
{
    if (!m_macroDropdown)
        return nullptr;
    // The list holds the model's macros in order; their names are unique in any letter case.
    const int index = m_macroDropdown->GetCurSel();
    return index >= 0 && UINT(index) < m_config->GetMacroCount() ? m_config->GetMacro(UINT(index)) : nullptr;
}

// Puts a macro's events into the editable list and the page into its idle state. The macro must
// not be null. The chooser's selection is not touched, so callers set it first to keep both in
// step.
void CKorinAppDlg::ShowMacro(CMacro* macro)
{
    if (m_macroDisplay)
        m_macroDisplay->SetEvents(&macro->GetEvents());
    SetMacroPageState(kMacroPageIdle);
}

void CKorinAppDlg::CreateMacro()
{
    // ModelFree shows its own warning when a write is running, while a full model ends the call
    // silently.
    if (!ModelFree() || m_config->GetMacroCount() >= kMaxMacros)
        return;
    CString name;
    if (!AskName(L"MacroNamePopup.xml", &name))
        return;
    // The model keeps one macro per name in any letter case: a name differing only in case is
    // refused with the same warning.
    if (HasMacroNamed(m_config, name)) {
        Warn(L"DuplicateMacroWarningPopup.xml", name);
        return;
    }
    CMacro* macro = m_config->AddMacro(name);
    if (!macro)
        return;
    // The dirty flag is set before ShowMacro, because SetMacroPageState there reads it to choose
    // the page's look.
    SetDirty(TRUE);
    FillMacroList();
    // The new macro is taken as the model's last one: when the model now holds three, index 2 is
    // selected.
    if (m_macroDropdown)
        m_macroDropdown->SetCurSel(int(m_config->GetMacroCount()) - 1);
    ShowMacro(macro);
}

// Checks everything that could refuse the recording first, then starts the list, and only then
// changes the keyboard and the page. With no macro selected, Record just creates one and returns;
// a second press is needed to record into it.
void CKorinAppDlg::StartRecording()
{
    if (!m_macroDropdown || m_macroDropdown->GetCurSel() < 0) {
        CreateMacro();
        return;
    }
    // The recorded macro reaches the model when the recording stops: not while a write reads it.
    if (!ModelFree())
        return;
    CMacro* macro = SelectedMacro();
    if (!macro || !m_macroDisplay || m_macroDisplay->IsRecording())
        return;
    // The default delay is read once, at the start, and only when its button is down. Text that
    // ParseDelay refuses brings a warning, and the recording does not begin.
    if (m_defaultDelayButton && m_defaultDelayButton->m_down && m_defaultDelayEdit) {
        DWORD delay = 0;
        if (!ParseDelay(FieldText(m_defaultDelayEdit), &delay)) {
            Warn(L"DefaultDelayWarningPopup.xml");
            return;
        }
        m_macroDisplay->m_defaultDelay = delay;
    }
    if (!m_macroDisplay->ToggleRecording())
        return;
    // Plain keys only once the recording runs, so that no refusal above leaves the keyboard so.
    if (m_device->EnterRecordMode())
        m_plainKeyMode = true;
    // A recording starts from an empty list: it replaces the former events and does not add to
    // them. The focus then moves to the list, since keyboard input goes to the focused window.
    m_macroDisplay->ClearEvents();
    m_macroDisplay->SetFocus();
    SetMacroPageState(kMacroPageRecording);
    if (CBitmapBtn* record = m_macroButtons[kRecord])
        record->StartBlink();
    // This holds for the length of the recording; StopRecording sets it back to null.
    m_macroDisplay->m_excludedWindow = m_macroButtons[kStop];
}

// Undoes the steps of StartRecording and hands the result to the model. Calling it when nothing is
// being recorded is harmless, as the first test returns.
void CKorinAppDlg::StopRecording()
{
    if (!m_macroDisplay || !m_macroDisplay->IsRecording())
        return;
    m_macroDisplay->ToggleRecording();
    m_macroDisplay->m_excludedWindow = nullptr;
    // The keyboard leaves plain keys however the recording ends.
    LeavePlainKeyMode();
    // GetEvents returns a reference, so the assignment writes into the model's macro and replaces
    // all its events. Without a selected macro the recorded events are not stored, but the button
    // and the page are still reset below.
    if (CMacro* macro = SelectedMacro()) {
        macro->GetEvents() = m_macroDisplay->GetEvents();
        SetDirty(TRUE);
    }
    if (CBitmapBtn* record = m_macroButtons[kRecord])
        record->StopBlink();
    SetMacroPageState(kMacroPageIdle);
}

// Replays a copy of the macro's events held in a member. StartPlayback receives a pointer, and the
// member outlasts this call and does not change when the macro does.
void CKorinAppDlg::PlayMacro()
{
    CMacro* macro = SelectedMacro();
    if (!macro || !m_replayDisplay)
        return;
    m_replayEvents = macro->GetEvents();
    // The state is set before the replay starts, because OnMacroDisplayPlayDone acts only in the
    // playing state; a replay that ends at once is still noticed.
    SetMacroPageState(kMacroPagePlaying);
    m_replayDisplay->StartPlayback(&m_replayEvents);
    Invalidate(FALSE);
}

// The page leaves the playing state first. If the list then reports an end for the empty replay,
// OnMacroDisplayPlayDone finds another state and ignores it.
void CKorinAppDlg::StopPlayback()
{
    SetMacroPageState(SelectedMacro() ? kMacroPageIdle : kMacroPageNoMacro);
    // A replay of nothing ends the running one at once: its timer stops and the list empties.
    static const MacroEventVector kNoEvents;
    if (m_replayDisplay)
        m_replayDisplay->StartPlayback(&kNoEvents);
}

// Makes one row the only selected one and scrolls to it. A row out of range is allowed and just
// leaves nothing selected: in an empty list, row 0 fails the test against a count of 0.
void CKorinAppDlg::SelectEventRow(int row)
{
    if (!m_macroDisplay)
        return;
    m_macroDisplay->ClearSelection();
    if (row >= 0 && row < m_macroDisplay->GetItemCount()) {
        m_macroDisplay->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_macroDisplay->EnsureVisible(row, FALSE);
    }
    m_macroDisplay->Invalidate(FALSE);
}

void CKorinAppDlg::SelectFirstEvent()
{
    SelectEventRow(0);
}

void CKorinAppDlg::SelectLastEvent()
{
    // With seven events this is row 6; with none it is -1, which only clears the selection.
    if (m_macroDisplay)
        SelectEventRow(m_macroDisplay->GetItemCount() - 1);
}

void CKorinAppDlg::ImportMacro()
{
    if (!ModelFree())
        return;
    CMacroFileDialog dialog(TRUE, this);
    // A cancelled dialog and a path of no more than four characters, the length of ".vmm", both
    // end the import without a message.
    if (dialog.DoModal() != IDOK || dialog.GetPathName().GetLength() <= int(wcslen(kInitialMacroFile)))
        return;
    const CString path = dialog.GetPathName();
    // The length is checked before the device gets the path, so a path that is too long has its
    // own warning rather than the general import failure.
    if (path.GetLength() > kMaxImportPathChars) {
        Warn(L"PathLengthLimitReachedPopUp.xml", nullptr, L"$Import");
        return;
    }
    if (!m_device->ImportMacro(path, m_config)) {
        Warn(L"ImportFailedPopup.xml", FileNameOfPath(path));
        return;
    }
    // The imported macro is the model's last: the page shows it.
    FillMacroList();
    SetDirty(TRUE);
    const UINT count = m_config->GetMacroCount();
    if (m_macroDropdown && count > 0) {
        m_macroDropdown->SetCurSel(int(count) - 1);
        ShowMacro(m_config->GetMacro(count - 1));
    }
}

// Writes the selected macro to a file. The model is not changed, so the dirty flag stays as it is,
// but the device is needed and must not be busy with a write.
void CKorinAppDlg::ExportMacro()
{
    CMacro* macro = SelectedMacro();
    if (!macro)
        return;
    if (!CanChangeModel()) {
        Warn(L"WriteRunningPopup.xml");
        return;
    }
    // Only a macro that the device confirms can be exported. The test for the null GUID comes
    // first, so the device is not asked about such a macro, and any answer other than TRUE counts
    // as a refusal.
    if (IsEqualGUID(macro->GetGuid(), GUID_NULL) || m_device->MacroExists(macro) != TRUE) {
        Warn(L"ExportMacroWarningPopup.xml", macro->GetName());
        return;
    }
    CMacroFileDialog dialog(FALSE, this);
    // Cancelling the dialog is silent; the warning appears only when the device was asked to
    // export and failed.
    if (dialog.DoModal() == IDOK && dialog.GetPathName().GetLength() > int(wcslen(kInitialMacroFile))
        && !m_device->ExportMacro(dialog.GetPathName(), macro))
        Warn(L"ExportFailedPopup.xml", FileNameOfPath(dialog.GetPathName()));
}

void CKorinAppDlg::DeleteMacro()
{
    if (!m_macroDropdown)
        return;
    const int index = m_macroDropdown->GetCurSel();
    // ModelFree comes last, so its warning appears only when there is a macro to delete.
    if (index < 0 || UINT(index) >= m_config->GetMacroCount() || !ModelFree())
        return;
    CMacro* macro = m_config->GetMacro(UINT(index));
    if (Warn(L"ConfirmDeleteMacroPopup.xml", macro->GetName()) != IDOK)
        return;
    // The assignments are reset while the macro still exists, since they are found through its
    // pointer. After DeleteMacro on the model the pointer must not be used again.
    ResetAssignmentsToMacro(macro);
    m_config->DeleteMacro(macro);
    FillMacroList();
    SetDirty(TRUE);
    // The first remaining macro becomes the current one. When the last macro is gone, the list is
    // emptied and the page goes to its state without a macro.
    if (m_config->GetMacroCount() > 0) {
        m_macroDropdown->SetCurSel(0);
        ShowMacro(m_config->GetMacro(0));
        return;
    }
    if (m_macroDisplay)
        m_macroDisplay->ClearEvents();
    SetMacroPageState(kMacroPageNoMacro);
}

// Ignoring delays and inserting a default delay exclude each other. Switching this one on releases
// the other button, clears its flag in the list and closes its field; switching it off leaves the
// other as it is.
void CKorinAppDlg::SetIgnoreDelays(BOOL on)
{
    if (m_macroDisplay)
        m_macroDisplay->m_ignoreDelays = on != FALSE;
    if (on && m_defaultDelayButton && m_defaultDelayButton->m_down) {
        SetButtonDown(m_defaultDelayButton, FALSE);
        if (m_macroDisplay)
            m_macroDisplay->m_useDefaultDelay = false;
        if (m_defaultDelayEdit)
            m_defaultDelayEdit->EnableWindow(FALSE);
    }
}

// The counterpart of SetIgnoreDelays. The default-delay field is open for input exactly as long as
// this option is on.
void CKorinAppDlg::SetInsertDefaultDelay(BOOL on)
{
    if (m_macroDisplay)
        m_macroDisplay->m_useDefaultDelay = on != FALSE;
    if (on && m_ignoreDelayButton && m_ignoreDelayButton->m_down) {
        SetButtonDown(m_ignoreDelayButton, FALSE);
        if (m_macroDisplay)
            m_macroDisplay->m_ignoreDelays = false;
    }
    if (m_defaultDelayEdit)
        m_defaultDelayEdit->EnableWindow(on);
}

// Inserts the typed delay at the selected event. An invalid delay, no macro or no selected event
// ends the call silently; only a running write brings a warning, and it is tested last for that
// reason.
void CKorinAppDlg::InsertDelay()
{
    DWORD delay = 0;
    CMacro* macro = SelectedMacro();
    if (!ParseDelay(FieldText(m_delayEdit), &delay) || !macro || !m_macroDisplay)
        return;
    const int selected = m_macroDisplay->GetSelectedIndex();
    if (selected < 0 || !ModelFree())
        return;
    // The edit is made on a copy and then written back to the macro, after which the list is
    // loaded anew. The row is selected only after that, because it counts in the new list.
    MacroEventVector events = macro->GetEvents();
    const int row = InsertDelayEvent(&events, selected, delay);
    macro->GetEvents() = events;
    m_macroDisplay->SetEvents(&macro->GetEvents());
    SelectEventRow(row);
    SetDirty(TRUE);
}

// Inserts the events of a named command into the selected macro. A command without events changes
// nothing. Unlike InsertDelay, it also works with no event selected: the negative index is passed
// on to InsertCommandEvents, which settles the place.
void CKorinAppDlg::AddPredefinedCommand(const CString& name)
{
    MacroEventVector command;
    GetPredefinedMacros().GetMacroEvents(name, command);
    CMacro* macro = SelectedMacro();
    if (!macro || !m_macroDisplay || command.empty() || !ModelFree())
        return;
    const int selected = m_macroDisplay->GetSelectedIndex();
    MacroEventVector events = macro->GetEvents();
    const int last = InsertCommandEvents(&events, selected, command);
    macro->GetEvents() = events;
    m_macroDisplay->SetEvents(&macro->GetEvents());
    SelectEventRow(last);
    // Selecting the last inserted event has scrolled the list there. This second step scrolls back
    // to the row that was selected before, without changing the selection.
    if (selected >= 0)
        m_macroDisplay->EnsureVisible(selected, FALSE);
    SetDirty(TRUE);
}

void CKorinAppDlg::OnKillFocusDelayEdit()
{
    DWORD delay = 0;
    // Text that ParseDelay refuses leaves the list's former delay in place.
    if (m_macroDisplay && ParseDelay(FieldText(m_delayEdit), &delay))
        m_macroDisplay->m_defaultDelay = delay;
}

// Carries an edit made in the list over to the macro, as a whole vector rather than event by
// event. The id in the message tells the two lists apart, and the replay list is ignored.
LRESULT CKorinAppDlg::OnMacroDisplayChanged(WPARAM, LPARAM l)
{
    if (int(l) != ID_MACRO_DISPLAY || !m_macroDisplay)
        return 0;
    CMacro* macro = SelectedMacro();
    if (!macro)
        return 0;
    if (!ModelFree()) {
        m_macroDisplay->SetEvents(&macro->GetEvents()); // the edit is undone
        return 0;
    }
    macro->GetEvents() = m_macroDisplay->GetEvents();
    SetDirty(TRUE);
    return 0;
}

LRESULT CKorinAppDlg::OnMacroDisplayEditKey(WPARAM, LPARAM l)
{
    if (int(l) != ID_MACRO_DISPLAY || !m_macroDisplay || !SelectedMacro())
        return 0;
    const int row = m_macroDisplay->GetSelectedIndex();
    const MacroEventVector& events = m_macroDisplay->GetEvents();
    // Only key events can be edited here; a selection that is missing or lies past the events ends
    // the call too.
    if (row < 0 || size_t(row) >= events.size() || events[size_t(row)].type != kMacroEventKey)
        return 0;
    // This is a copy, as events refers to the list's own vector and the popup runs a message loop
    // before the old values are used again.
    const MACROEVENT old = events[size_t(row)];
    SINGLEKEYENTRY entry;
    // An event packs a key into two fields: the scan code is the low word of value, the virtual
    // key its high word, and the extended flag the second byte of extra.
    entry.scanCode = LOWORD(old.value);
    entry.virtualKey = HIWORD(old.value);
    entry.extended = BYTE((old.extra >> 8) & 0xFF);
    CPopupBoxSingleKeyEntry popup(this, &entry);
    // Only a key confirmed with OK replaces the event.
    if (popup.DoModal() != IDOK || entry.scanCode == LOWORD(old.value))
        return 0;
    MACROEVENT changed = old;
    // With scan code 0x1E and virtual key 0x41, value becomes 0x0041001E. In extra the low byte is
    // kept: an old 0x01 with an extended flag of 1 gives 0x0101.
    changed.value = DWORD(entry.scanCode) | DWORD(entry.virtualKey) << 16;
    changed.extra = (old.extra & 0xFF) | DWORD(entry.extended) << 8;
    // The list tells the change (WM_MACRODISPLAY_CHANGED), which puts it into the macro.
    m_macroDisplay->ReplaceEvent(row, changed);
    return 0;
}

LRESULT CKorinAppDlg::OnMacroDisplayPlayDone(WPARAM, LPARAM l)
{
    // The replay has ended and emptied its list by itself.
    if (int(l) == ID_MACRO_DISPLAY_READONLY && m_macroPageState == kMacroPagePlaying)
        SetMacroPageState(SelectedMacro() ? kMacroPageIdle : kMacroPageNoMacro);
    return 0;
}
