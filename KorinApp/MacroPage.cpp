/*
 * Runs the macro page: it shows, creates, records, replays, edits, imports, exports and deletes
 * the macros of the keyboard configuration. Button ids arrive in OnCommand, which starts one
 * action each; the actions change the model or the event display and report the new state to
 * SetMacroPageState, which sets the controls to match. A row of the macro drop-down is the macro's
 * index in the model, so adding or deleting a macro must be followed by FillMacroList and a new
 * selection. Edits ask the host's ModelFree before they touch the model and mark it dirty
 * afterwards; a recording asks when it starts.
 */
#include "KorinApp/MacroPage.h"

#include "KorinApp/DialogItems.h"
#include "KorinApp/KeyAssignments.h"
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

#include <algorithm>

#include "SkinItemIds.h"

namespace {

const wchar_t kMacroExtension[] = L"vmm";
const wchar_t kInitialMacroFile[] = L".vmm";
const wchar_t kDefaultDelayText[] = L"50";

// Positions of the macro buttons in m_macroButtons.
enum { kCreate, kImport, kExport, kDelete, kRecord, kStop, kPlay, kFirst, kLast };

// The page's file dialogs: "*.vmm" files, starting in the macro folder.
class CMacroFileDialog : public CFileDialog
{
public:
    CMacroFileDialog(BOOL open, CWnd* parent)
        : CFileDialog(open, kMacroExtension, kInitialMacroFile, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, Filter(),
                      parent)
    {
        SetInitialFolder(CKorinConfig::GetMacroFolder());
    }

    static CString Filter()
    {
        CString filter;
        // Gives "vmm Macro Files (*.vmm)|*.vmm||": label and pattern parted by a bar and closed by
        // two, the form an MFC file dialog expects.
        filter.Format(L"%s Macro Files (*.%s)|*.%s||", kMacroExtension, kMacroExtension, kMacroExtension);
        return filter;
    }
};

// A field that the page lacks reads as empty text, which ParseDelay refuses.
CString FieldText(CEditItem* edit)
{
    return edit ? edit->GetWindowText() : CString();
}

} // namespace

// Recording and replay both make the page busy, but only a recording holds back writes: its events
// go into the model when it stops, while a replay works on a copy of its own.
PageNeeds MacroPageNeeds(int state)
{
    PageNeeds needs;
    needs.busy = state == kMacroPagePlaying || state == kMacroPageRecording;
    needs.holdsWrites = state == kMacroPageRecording;
    return needs;
}

// Works out the whole look from its two arguments and touches no control. The controls start out
// enabled unless the page is busy, Stop gets the opposite, and then the states without a running
// action make their exceptions. While recording, for example, Stop alone is enabled and the
// editable list stays visible without its scroll bar.
MacroPageLook ChooseMacroPageLook(int state, bool defaultDelayOn)
{
    MacroPageLook look = {};
    const bool busy = MacroPageNeeds(state).busy;
    std::fill(std::begin(look.enabled), std::end(look.enabled), !busy);
    look.enabled[kMpStop] = busy;
    look.stopTip = state == kMacroPagePlaying ? L"$Stop" : L"$StopRecordingMacroEvents";
    look.editableShown = state != kMacroPagePlaying;
    look.editableScrollBarShown = !busy;
    look.replayShown = state == kMacroPagePlaying;
    look.macroListLocked = busy;
    if (state == kMacroPageNoMacro) {
        // Nothing to play, edit or insert into; record start creates a macro first.
        for (MacroPageControl control : {kMpPlay, kMpFirstEvent, kMpLastEvent, kMpInsertDelay, kMpDelayEdit,
                                         kMpAddBasic, kMpAddAdditional, kMpBasicList, kMpAdditionalList, kMpIgnoreDelay,
                                         kMpIgnoreDelayText, kMpDefaultDelay, kMpDefaultDelayText, kMpDefaultDelayEdit})
            look.enabled[control] = false;
    } else if (state == kMacroPageIdle) {
        // The field for the default delay is usable only while its option is on.
        look.enabled[kMpDefaultDelayEdit] = defaultDelayOn;
    }
    return look;
}

// Without a chosen macro the note tells a model that has no macros from one whose macros are
// waiting to be chosen.
LPCWSTR ChooseEmptyNote(int state, UINT macroCount)
{
    if (state != kMacroPageNoMacro)
        return L"";
    return macroCount == 0 ? L"$MacrosEmpty" : L"$MacrosChoose";
}

bool HasMacroNamed(IKeyboardConfig* config, LPCWSTR name)
{
    for (UINT i = 0; i < config->GetMacroCount(); ++i)
        if (CString(config->GetMacro(i)->GetName()).CompareNoCase(name) == 0)
            return true;
    return false;
}

// Takes 1 up to kMacroEventMaxDelay, digits only: "250" is read as 2, 25, 250. Empty text, "0",
// signs and spaces are refused, and the target is then left as it was.
bool ParseDelay(const CString& text, DWORD* milliseconds)
{
    if (text.IsEmpty())
        return false;
    ULONGLONG value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + ULONGLONG(c - L'0');
        // Checked at each digit, so that text of any length ends the loop before the value can
        // overflow.
        if (value > kMacroEventMaxDelay)
            return false;
    }
    if (value == 0)
        return false;
    *milliseconds = DWORD(value);
    return true;
}

// Inserts the run behind the given row, where -1 means the front. The run must not be the vector
// being changed, because vector::insert does not allow a range from its own elements.
bool InsertMacroEvents(int afterIndex, MacroEventVector* events, const MacroEventVector* run)
{
    // In a list of five events, row 1 gives position 2, row -1 gives 0 and row 9 is cut back to 5,
    // the end. Adding 1LL widens the sum, so the largest int cannot overflow.
    const size_t position = size_t(std::clamp<long long>(afterIndex + 1LL, 0, (long long)events->size()));
    events->insert(events->begin() + std::ptrdiff_t(position), run->begin(), run->end());
    return true;
}

int InsertDelayEvent(MacroEventVector* events, int selectedRow, DWORD milliseconds)
{
    // The duration stands in both fields that follow the type.
    const MacroEventVector delay = {{kMacroEventDelay, milliseconds, milliseconds}};
    return InsertCommandEvents(events, selectedRow, delay);
}

// Returns the row of the last event inserted, for the caller to select, or -1 when there was
// nothing to insert. With five events, row 1 selected and a command of three, the new events take
// rows 2 to 4 and the result is 4.
int InsertCommandEvents(MacroEventVector* events, int selectedRow, const MacroEventVector& command)
{
    if (command.empty())
        return -1;
    // For an empty list both bounds are -1, so the clamp stays valid and the command goes to the
    // front.
    const int after = std::clamp(selectedRow, -1, int(events->size()) - 1);
    InsertMacroEvents(after, events, &command);
    return after + int(command.size());
}

// The four interfaces are kept as plain pointers and not released by the destructor, so they must
// outlive the page.
CMacroPage::CMacroPage(IPageHost* host, IKeyPageLink* keys, IKeyboardDevice* device, IKeyboardConfig* config)
    : m_host(host), m_keys(keys), m_device(device), m_config(config)
{}

CMacroPage::~CMacroPage()
{
    DestroyGUIItemList(&m_macroPage);
}

void CMacroPage::Load(CWnd* parent, bool fill)
{
    // The order matters: loading creates the items, Bind looks them up, and LoadFromModel fills
    // what was bound. With fill false the lists stay empty until LoadFromModel is called. The page
    // state is not set here in either case.
    LoadSkinPage(&m_macroPage, L"ManageMacros.xml", parent);
    Bind();
    if (fill)
        LoadFromModel();
}

// The result says whether the message came from this page's macro list; it is true even when no
// macro is selected.
bool CMacroPage::OnDropdownSelChange(HWND list)
{
    if (!m_macroDropdown || list != m_macroDropdown->GetSafeHwnd())
        return false;
    if (CMacro* macro = SelectedMacro())
        ShowMacro(macro);
    return true;
}

bool CMacroPage::IsDelayEdit(HWND window) const
{
    return m_delayEdit && window == m_delayEdit->GetSafeHwnd();
}

// An item that the page lacks leaves its pointer null, which is why the other methods test these
// pointers before use.
void CMacroPage::Bind()
{
    CGUIItemList* macros = &m_macroPage;
    m_macroDropdown = BindItem<CDropdownListItem>(macros, ID_LIST_GLOBALMACROLIST, GUIITEM_DROPDOWN);
    m_basicCommands = BindItem<CDropdownListItem>(macros, ID_LIST_GLOBAL_BASIC_COMMANDS, GUIITEM_DROPDOWN);
    m_additionalCommands = BindItem<CDropdownListItem>(macros, ID_LIST_GLOBAL_ADDITIONAL_COMMANDS, GUIITEM_DROPDOWN);
    m_macroDisplay = BindItem<CMacroDisplayItem>(macros, ID_MACRO_DISPLAY, GUIITEM_MACRODISPLAY);
    m_replayDisplay = BindItem<CMacroDisplayItem>(macros, ID_MACRO_DISPLAY_READONLY, GUIITEM_MACRODISPLAY);
    m_macroKeyMenu = BindItem<CListPanelItem>(macros, ID_LISTPANEL_MACROOPTIONS, GUIITEM_LISTPANEL);
    m_macroMouseMenu = BindItem<CListPanelItem>(macros, ID_LISTPANEL_MACROOPTIONS2, GUIITEM_LISTPANEL);
    // The ids must stand in the order of the enum from kCreate to kLast, since the loop below
    // stores them by position. The assertion compares only the number of entries and would not
    // notice two that are swapped.
    const int macroButtonIds[]
        = {ID_BUTTON_MACRO_CREATE,      ID_BUTTON_MACRO_IMPORT,          ID_BUTTON_MACRO_EXPORT,
           ID_BUTTON_MACRO_DELETE,      ID_BUTTON_MACRO_RECORD_START,    ID_BUTTON_MACRO_RECORD_STOP,
           ID_BUTTON_MACRO_RECORD_PLAY, ID_BUTTON_MACRO_RECORD_BACKWARD, ID_BUTTON_MACRO_RECORD_FORWARD};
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

// False means that the id belongs to no action of this page, so the caller can handle it
// elsewhere. A known id gives true even when its action was refused.
bool CMacroPage::OnCommand(int id)
{
    switch (id) {
    case ID_BUTTON_MACRO_CREATE: CreateMacro(); break;
    case ID_BUTTON_MACRO_RECORD_START: StartRecording(); break;
    case ID_BUTTON_MACRO_RECORD_STOP:
        // One Stop button serves both actions, so the state decides which of them ends.
        if (m_state == kMacroPagePlaying)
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
    case ID_BUTTON_IGNORE_DELAY:
        if (m_ignoreDelayButton)
            SetIgnoreDelays(m_ignoreDelayButton->GetCheck());
        break;
    case ID_BUTTON_INSERTDEFAULT_DELAY:
        if (m_defaultDelayButton)
            SetInsertDefaultDelay(m_defaultDelayButton->GetCheck());
        break;
    case ID_BUTTON_INSERT_DELAY: InsertDelay(); break;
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

void CMacroPage::EnableMacroControl(MacroPageControl control, bool enable)
{
    // At most one of the two gets set. When the page lacks the item both stay null and the call
    // does nothing.
    CWnd* window = nullptr;
    CTextItem* text = nullptr;
    switch (control) {
    case kMpAddBasic: window = m_addBasicButton; break;
    case kMpAddAdditional: window = m_addAdditionalButton; break;
    case kMpInsertDelay: window = m_insertDelayButton; break;
    case kMpBasicList: window = m_basicCommands; break;
    case kMpAdditionalList: window = m_additionalCommands; break;
    case kMpCreate: window = m_macroButtons[kCreate]; break;
    case kMpImport: window = m_macroButtons[kImport]; break;
    case kMpExport: window = m_macroButtons[kExport]; break;
    case kMpDelete: window = m_macroButtons[kDelete]; break;
    case kMpIgnoreDelay: window = m_ignoreDelayButton; break;
    case kMpIgnoreDelayText: text = m_ignoreDelayText; break;
    case kMpDelayEdit: window = m_delayEdit; break;
    case kMpDefaultDelay: window = m_defaultDelayButton; break;
    case kMpDefaultDelayText: text = m_defaultDelayText; break;
    case kMpDefaultDelayEdit: window = m_defaultDelayEdit; break;
    case kMpRecordStart: window = m_macroButtons[kRecord]; break;
    case kMpPlay: window = m_macroButtons[kPlay]; break;
    case kMpFirstEvent: window = m_macroButtons[kFirst]; break;
    case kMpLastEvent: window = m_macroButtons[kLast]; break;
    case kMpStop: window = m_macroButtons[kStop]; break;
    case kMpControlCount: break;
    }
    // A text item draws its own disabled look.
    if (text)
        text->SetDisabled(!enable);
    else if (window && window->GetSafeHwnd())
        window->EnableWindow(enable);
}

void CMacroPage::SetMacroPageState(int state)
{
    // Stored before the host is told, so that a host reacting to PageNeedsChanged already finds
    // the new state.
    m_state = state;
    // Read from the button at each change, so that the field for the default delay becomes usable
    // again after a recording exactly when its option is on.
    const bool defaultDelayOn = m_defaultDelayButton && m_defaultDelayButton->GetCheck();
    const MacroPageLook look = ChooseMacroPageLook(state, defaultDelayOn);
    for (int control = 0; control < kMpControlCount; ++control)
        EnableMacroControl(MacroPageControl(control), look.enabled[control]);
    // Both lists follow kMpBasicList, which is enough because ChooseMacroPageLook gives
    // kMpAdditionalList the same value in each state. This comes on top of enabling their windows
    // in the loop above.
    for (CDropdownListItem* list : {m_basicCommands, m_additionalCommands})
        if (list)
            list->SetDisabled(!look.enabled[kMpBasicList]);
    if (m_macroDropdown)
        m_macroDropdown->SetDisabled(look.macroListLocked);
    if (m_macroButtons[kStop])
        m_macroButtons[kStop]->SetToolTipText(look.stopTip);
    if (m_macroDisplay) {
        m_macroDisplay->ShowItem(look.editableShown ? SW_SHOW : SW_HIDE);
        m_macroDisplay->EnableWindow(look.editableShown);
        // While recording, the list grows at its end and shows no scroll bar.
        m_macroDisplay->SetScrollBarDisabled(!look.editableScrollBarShown);
        m_macroDisplay->SetEmptyNote(ChooseEmptyNote(state, m_config->GetMacroCount()));
        if (CVScrollBar* bar = m_macroDisplay->GetScrollBar())
            bar->ShowWindow(look.editableShown && look.editableScrollBarShown ? SW_SHOW : SW_HIDE);
    }
    if (m_replayDisplay) {
        m_replayDisplay->ShowItem(look.replayShown ? SW_SHOW : SW_HIDE);
        m_replayDisplay->EnableWindow(look.replayShown);
    }
    m_host->PageNeedsChanged();
    m_host->GetHostWindow()->Invalidate(FALSE);
}

// Lists the macros in model order, so that row i is macro i, as SelectedMacro expects. No row is
// selected afterwards: a caller that wants to keep or move the selection has to set it again.
void CMacroPage::FillMacroList()
{
    if (!m_macroDropdown)
        return;
    m_macroDropdown->ResetContent();
    m_macroDropdown->ClearSelection();
    for (UINT i = 0; i < m_config->GetMacroCount(); ++i)
        m_macroDropdown->InsertString(int(i), m_config->GetMacro(i)->GetName());
    m_macroDropdown->Invalidate(FALSE);
}

void CMacroPage::FillCommandLists()
{
    const CPredefinedMacroList& commands = GetPredefinedMacros();
    CStringArray names;
    if (m_basicCommands) {
        m_basicCommands->ResetContent();
        commands.GetBasicCommandNames(names);
        for (const CString& name : names)
            m_basicCommands->AddString(name);
        // A drop-down beside an enabled Insert button always shows the command it would insert.
        m_basicCommands->SetCurSel(0);
    }
    // One array serves both lists, so the basic names are dropped before the additional ones are
    // fetched.
    names.clear();
    if (m_additionalCommands) {
        m_additionalCommands->ResetContent();
        commands.GetAdditionalCommandNames(names);
        for (const CString& name : names)
            m_additionalCommands->AddString(name);
        m_additionalCommands->SetCurSel(0);
    }
}

void CMacroPage::LoadFromModel()
{
    FillMacroList();
    FillCommandLists();
    if (m_macroDisplay)
        m_macroDisplay->SetMenus(m_macroKeyMenu, m_macroMouseMenu);
    SetButtonDown(m_ignoreDelayButton, m_config->GetIgnoreDelays());
    SetButtonDown(m_defaultDelayButton, m_config->GetUseDefaultDelay());
    if (m_defaultDelayEdit) {
        m_defaultDelayEdit->SetWindowText(kDefaultDelayText);
        // Starts out disabled even when the option is on; the field is enabled when the page goes
        // idle with a macro and finds the button down.
        m_defaultDelayEdit->EnableWindow(FALSE);
        m_defaultDelayEdit->SetDigitsOnly(true);
    }
    if (m_delayEdit)
        m_delayEdit->SetDigitsOnly(true);
}

// A write takes into the model what the keyboard changed meanwhile and the user left alone: the
// chooser then shows the model's names, the chosen macro kept, and the list its events when they
// changed, unless a recording or a replay is using the list.
void CMacroPage::ShowWrittenModel()
{
    // Must be read before FillMacroList, which clears the selection that SelectedMacro relies on.
    // The macro is then found again by its pointer, since its row may have changed.
    CMacro* chosen = SelectedMacro();
    FillMacroList();
    if (!chosen || !m_macroDropdown)
        return;
    for (UINT i = 0; i < m_config->GetMacroCount(); ++i)
        if (m_config->GetMacro(i) == chosen)
            m_macroDropdown->SetCurSel(int(i));
    if (m_state == kMacroPageIdle && m_macroDisplay && m_macroDisplay->GetEvents() != chosen->GetEvents())
        m_macroDisplay->SetEvents(&chosen->GetEvents());
}

// Returns null both without a selection, where the row is -1, and for a row past the end of the
// model. Callers take that as nothing to work on.
CMacro* CMacroPage::SelectedMacro()
{
    if (!m_macroDropdown)
        return nullptr;
    // The list holds the model's macros in order; their names are unique in any letter case.
    const int index = m_macroDropdown->GetCurSel();
    return index >= 0 && UINT(index) < m_config->GetMacroCount() ? m_config->GetMacro(UINT(index)) : nullptr;
}

// Always ends in the idle state, so it needs an existing macro; when the last one is deleted,
// DeleteMacro sets kMacroPageNoMacro itself.
void CMacroPage::ShowMacro(CMacro* macro)
{
    if (m_macroDisplay)
        m_macroDisplay->SetEvents(&macro->GetEvents());
    SetMacroPageState(kMacroPageIdle);
}

void CMacroPage::CreateMacro()
{
    // At the limit of kMaxMacros nothing happens and no name is asked for.
    if (!m_host->ModelFree() || m_config->GetMacroCount() >= kMaxMacros)
        return;
    CString name;
    if (!m_host->AskName(L"MacroNamePopup.xml", &name))
        return;
    // The model keeps one macro per name in any letter case: a name differing only in case is
    // refused with the same warning.
    if (HasMacroNamed(m_config, name)) {
        m_host->Warn(L"DuplicateMacroWarningPopup.xml", name);
        return;
    }
    CMacro* macro = m_config->AddMacro(name);
    if (!macro)
        return;
    m_host->SetDirty(TRUE);
    FillMacroList();
    // Relies on the model adding new macros at its end: with four macros after the call, row 3 is
    // selected.
    if (m_macroDropdown)
        m_macroDropdown->SetCurSel(int(m_config->GetMacroCount()) - 1);
    ShowMacro(macro);
}

void CMacroPage::StartRecording()
{
    // Without a chosen macro the click only creates one and leaves the page idle; a second click
    // starts the recording.
    if (!m_macroDropdown || m_macroDropdown->GetCurSel() < 0) {
        CreateMacro();
        return;
    }
    // The recorded macro reaches the model when the recording stops: not while a write reads it.
    if (!m_host->ModelFree())
        return;
    CMacro* macro = SelectedMacro();
    if (!macro || !m_macroDisplay || m_macroDisplay->IsRecording())
        return;
    // The default delay is checked before anything is switched on, so a bad value ends in a
    // warning with display, keyboard and page state unchanged.
    if (m_defaultDelayButton && m_defaultDelayButton->GetCheck() && m_defaultDelayEdit) {
        DWORD delay = 0;
        if (!ParseDelay(FieldText(m_defaultDelayEdit), &delay)) {
            m_host->Warn(L"DefaultDelayWarningPopup.xml");
            return;
        }
        m_macroDisplay->SetDefaultDelay(delay);
    }
    if (!m_macroDisplay->ToggleRecording())
        return;
    // Plain keys only once the recording runs, so that no refusal above leaves the keyboard so.
    m_host->EnterPlainKeyMode();
    // Empties the display only. The macro in the model keeps its old events until StopRecording
    // replaces them.
    m_macroDisplay->ClearEvents();
    m_macroDisplay->SetFocus();
    SetMacroPageState(kMacroPageRecording);
    if (CBitmapBtn* record = m_macroButtons[kRecord])
        record->StartBlink();
    // Stays in force until StopRecording takes it back with a null pointer.
    m_macroDisplay->SetExcludedWindow(m_macroButtons[kStop]);
}

void CMacroPage::StopRecording()
{
    // Makes the call harmless when no recording runs, so the keyboard mode is left only if
    // StartRecording had entered it.
    if (!m_macroDisplay || !m_macroDisplay->IsRecording())
        return;
    m_macroDisplay->ToggleRecording();
    m_macroDisplay->SetExcludedWindow(nullptr);
    // The keyboard leaves plain keys however the recording ends.
    m_host->LeavePlainKeyMode();
    // The macro list is locked during a recording, so this is still the macro that was chosen at
    // the start. Its old events are replaced as a whole, not extended.
    if (CMacro* macro = SelectedMacro()) {
        macro->GetEvents() = m_macroDisplay->GetEvents();
        m_host->SetDirty(TRUE);
    }
    if (CBitmapBtn* record = m_macroButtons[kRecord])
        record->StopBlink();
    // Comes last, because leaving the recording state also ends the hold on writes; by now the
    // recorded events are in the model.
    SetMacroPageState(kMacroPageIdle);
}

void CMacroPage::PlayMacro()
{
    CMacro* macro = SelectedMacro();
    if (!macro || !m_replayDisplay)
        return;
    // The replay runs on this member copy, so edits or a write that change the macro meanwhile do
    // not reach it. It is a member because the display is given its address.
    m_replayEvents = macro->GetEvents();
    // Set before the replay starts, because OnMacroDisplayPlayDone reacts only in the playing
    // state: a replay that ended at once would otherwise leave the page stuck in it.
    SetMacroPageState(kMacroPagePlaying);
    m_replayDisplay->StartPlayback(&m_replayEvents);
    m_host->GetHostWindow()->Invalidate(FALSE);
}

void CMacroPage::StopPlayback()
{
    // The state changes first, so that a done message caused by the empty replay below finds the
    // page no longer playing and is ignored.
    SetMacroPageState(SelectedMacro() ? kMacroPageIdle : kMacroPageNoMacro);
    // A replay of nothing ends the running one at once: its timer stops and the list empties.
    static const MacroEventVector kNoEvents;
    if (m_replayDisplay)
        m_replayDisplay->StartPlayback(&kNoEvents);
}

// A row outside the list only clears the selection. SelectLastEvent depends on that: with no
// events it passes -1.
void CMacroPage::SelectEventRow(int row)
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

void CMacroPage::SelectFirstEvent()
{
    SelectEventRow(0);
}

void CMacroPage::SelectLastEvent()
{
    if (m_macroDisplay)
        SelectEventRow(m_macroDisplay->GetItemCount() - 1);
}

void CMacroPage::ImportMacro()
{
    if (!m_host->ModelFree())
        return;
    CMacroFileDialog dialog(TRUE, m_host->GetHostWindow());
    // A path no longer than ".vmm", four characters, counts as no file chosen, just like Cancel.
    if (dialog.DoModal() != IDOK || dialog.GetPathName().GetLength() <= int(wcslen(kInitialMacroFile)))
        return;
    const CString path = dialog.GetPathName();
    // Refused before the device is called, so a path over the limit leaves the model unchanged.
    if (path.GetLength() > kMaxFilePathChars) {
        m_host->Warn(L"PathLengthLimitReachedPopUp.xml", nullptr, L"$Import");
        return;
    }
    if (!m_device->ImportMacro(path, m_config)) {
        m_host->Warn(L"ImportFailedPopup.xml", FileNameOfPath(path));
        return;
    }
    // The imported macro is the model's last: the page shows it.
    FillMacroList();
    m_host->SetDirty(TRUE);
    const UINT count = m_config->GetMacroCount();
    if (m_macroDropdown && count > 0) {
        m_macroDropdown->SetCurSel(int(count) - 1);
        ShowMacro(m_config->GetMacro(count - 1));
    }
}

void CMacroPage::ExportMacro()
{
    CMacro* macro = SelectedMacro();
    if (!macro)
        return;
    if (!m_host->CanChangeModel()) {
        m_host->Warn(L"WriteRunningPopup.xml");
        return;
    }
    // The export goes through the device, so a macro without a GUID, or one that the device does
    // not confirm, is refused. The GUID is tested first, which saves the query for a macro that
    // has none, and a result other than TRUE counts as not there.
    if (IsEqualGUID(macro->GetGuid(), GUID_NULL) || m_device->MacroExists(macro) != TRUE) {
        m_host->Warn(L"ExportMacroWarningPopup.xml", macro->GetName());
        return;
    }
    CMacroFileDialog dialog(FALSE, m_host->GetHostWindow());
    if (dialog.DoModal() != IDOK || dialog.GetPathName().GetLength() <= int(wcslen(kInitialMacroFile)))
        return;
    if (dialog.GetPathName().GetLength() > kMaxFilePathChars)
        m_host->Warn(L"PathLengthLimitReachedPopUp.xml", nullptr, L"$Export");
    else if (!m_device->ExportMacro(dialog.GetPathName(), macro))
        m_host->Warn(L"ExportFailedPopup.xml", FileNameOfPath(dialog.GetPathName()));
}

void CMacroPage::DeleteMacro()
{
    if (!m_macroDropdown)
        return;
    const int index = m_macroDropdown->GetCurSel();
    // The model is checked before the question is asked, so the user does not confirm a deletion
    // that is then refused.
    if (index < 0 || UINT(index) >= m_config->GetMacroCount() || !m_host->ModelFree())
        return;
    CMacro* macro = m_config->GetMacro(UINT(index));
    if (m_host->Warn(L"ConfirmDeleteMacroPopup.xml", macro->GetName()) != IDOK)
        return;
    // Key assignments to the macro are reset while its pointer is still valid; after DeleteMacro
    // it must not be used.
    m_keys->ResetAssignmentsToMacro(macro);
    m_config->DeleteMacro(macro);
    FillMacroList();
    m_host->SetDirty(TRUE);
    // The first remaining macro takes the place of the deleted one. When none is left, the display
    // is emptied and the page goes to its state without a macro.
    if (m_config->GetMacroCount() > 0) {
        m_macroDropdown->SetCurSel(0);
        ShowMacro(m_config->GetMacro(0));
        return;
    }
    if (m_macroDisplay)
        m_macroDisplay->ClearEvents();
    SetMacroPageState(kMacroPageNoMacro);
}

void CMacroPage::SetIgnoreDelays(BOOL on)
{
    if (m_macroDisplay)
        m_macroDisplay->SetIgnoreDelays(on != FALSE);
    // Ignoring delays and inserting a default delay exclude each other. Switching this one on
    // releases the other button, tells the display and disables the delay field; switching it off
    // leaves the other option alone.
    if (on && m_defaultDelayButton && m_defaultDelayButton->GetCheck()) {
        SetButtonDown(m_defaultDelayButton, FALSE);
        if (m_macroDisplay)
            m_macroDisplay->SetUseDefaultDelay(false);
        if (m_defaultDelayEdit)
            m_defaultDelayEdit->EnableWindow(FALSE);
    }
}

void CMacroPage::SetInsertDefaultDelay(BOOL on)
{
    if (m_macroDisplay)
        m_macroDisplay->SetUseDefaultDelay(on != FALSE);
    // The counterpart of SetIgnoreDelays: switching the default delay on releases the ignore
    // option, in the button and in the display.
    if (on && m_ignoreDelayButton && m_ignoreDelayButton->GetCheck()) {
        SetButtonDown(m_ignoreDelayButton, FALSE);
        if (m_macroDisplay)
            m_macroDisplay->SetIgnoreDelays(false);
    }
    if (m_defaultDelayEdit)
        m_defaultDelayEdit->EnableWindow(on);
}

void CMacroPage::InsertDelay()
{
    DWORD delay = 0;
    CMacro* macro = SelectedMacro();
    // An unusable delay is dropped without a message here, unlike in StartRecording, which warns.
    if (!ParseDelay(FieldText(m_delayEdit), &delay) || !macro || !m_macroDisplay)
        return;
    const int selected = m_macroDisplay->GetSelectedIndex();
    // A delay needs a selected event to follow, whereas AddPredefinedCommand also works without a
    // selection.
    if (selected < 0 || !m_host->ModelFree())
        return;
    MacroEventVector events = macro->GetEvents();
    const int row = InsertDelayEvent(&events, selected, delay);
    macro->GetEvents() = events;
    m_macroDisplay->SetEvents(&macro->GetEvents());
    // Selecting the new delay makes the next insertion follow it: with row 2 selected the delay
    // becomes row 3, and another one row 4.
    SelectEventRow(row);
    m_host->SetDirty(TRUE);
}

void CMacroPage::AddPredefinedCommand(const CString& name)
{
    MacroEventVector command;
    GetPredefinedMacros().GetMacroEvents(name, command);
    CMacro* macro = SelectedMacro();
    if (!macro || !m_macroDisplay || command.empty() || !m_host->ModelFree())
        return;
    const int selected = m_macroDisplay->GetSelectedIndex();
    MacroEventVector events = macro->GetEvents();
    // Without a selection the row is -1 and the command goes to the front of the macro.
    const int last = InsertCommandEvents(&events, selected, command);
    macro->GetEvents() = events;
    m_macroDisplay->SetEvents(&macro->GetEvents());
    SelectEventRow(last);
    // Scrolls back to the row that was selected before. With row 2 selected and a command of four
    // events, row 6 is now selected, but row 2 is the one brought into view last.
    if (selected >= 0)
        m_macroDisplay->EnsureVisible(selected, FALSE);
    m_host->SetDirty(TRUE);
}

// A valid delay also becomes the display's default when the field loses the focus; other text
// changes nothing. StartRecording sets the default again from its own field when that option is
// on.
void CMacroPage::OnKillFocusDelayEdit()
{
    DWORD delay = 0;
    if (m_macroDisplay && ParseDelay(FieldText(m_delayEdit), &delay))
        m_macroDisplay->SetDefaultDelay(delay);
}

LRESULT CMacroPage::OnMacroDisplayChanged(WPARAM, LPARAM l)
{
    // The lParam carries the id of the sending display, so messages of the read-only one are
    // ignored.
    if (int(l) != ID_MACRO_DISPLAY || !m_macroDisplay)
        return 0;
    CMacro* macro = SelectedMacro();
    if (!macro)
        return 0;
    if (!m_host->ModelFree()) {
        m_macroDisplay->SetEvents(&macro->GetEvents()); // the edit is undone
        return 0;
    }
    // The display holds the edited events, and the whole list is copied into the chosen macro.
    macro->GetEvents() = m_macroDisplay->GetEvents();
    m_host->SetDirty(TRUE);
    return 0;
}

LRESULT CMacroPage::OnMacroDisplayEditKey(WPARAM, LPARAM l)
{
    if (int(l) != ID_MACRO_DISPLAY || !m_macroDisplay || !SelectedMacro())
        return 0;
    const int row = m_macroDisplay->GetSelectedIndex();
    const MacroEventVector& events = m_macroDisplay->GetEvents();
    if (row < 0 || size_t(row) >= events.size() || events[size_t(row)].type != kMacroEventKey)
        return 0;
    // Copied before the popup opens, because the list behind the reference could change while the
    // dialog runs.
    const MACROEVENT old = events[size_t(row)];
    SINGLEKEYENTRY entry;
    // A key event packs the scan code into the low word of value, the virtual key into the high
    // word and the extended flag into the second byte of extra. For example, 0x0041001E is scan
    // code 0x1E with virtual key 0x41, the A key.
    entry.scanCode = LOWORD(old.value);
    entry.virtualKey = HIWORD(old.value);
    entry.extended = BYTE((old.extra >> 8) & 0xFF);
    CPopupBoxSingleKeyEntry popup(m_host->GetHostWindow(), &entry);
    // Only a key confirmed with OK replaces the event.
    if (popup.DoModal() != IDOK || entry.scanCode == LOWORD(old.value))
        return 0;
    MACROEVENT changed = old;
    changed.value = DWORD(entry.scanCode) | DWORD(entry.virtualKey) << 16;
    // The low byte of extra is carried over unchanged, so only the key itself is exchanged: an
    // extra of 0x0001 with an extended flag of 1 becomes 0x0101.
    changed.extra = (old.extra & 0xFF) | DWORD(entry.extended) << 8;
    // The list tells the change (WM_MACRODISPLAY_CHANGED), which puts it into the macro.
    m_macroDisplay->ReplaceEvent(row, changed);
    return 0;
}

// Acts only while the page is still playing; after StopPlayback a late message changes nothing.
LRESULT CMacroPage::OnMacroDisplayPlayDone(WPARAM, LPARAM l)
{
    // The replay has ended and emptied its list by itself.
    if (int(l) == ID_MACRO_DISPLAY_READONLY && m_state == kMacroPagePlaying)
        SetMacroPageState(SelectedMacro() ? kMacroPageIdle : kMacroPageNoMacro);
    return 0;
}
