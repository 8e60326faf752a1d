/*
 * Runs the key-assignment page: it follows the hovered and the selected key, shows what one of
 * them does, and puts new assignments into the model. Load, Bind and PrepareForModel run in that
 * order, as each works on what the one before it provided. Selecting a key locks the display on it
 * and opens the assign buttons; a flow started from them may ask through a dialog, and a completed
 * one ends in StoreAssignment, which drops the selection and redraws the marks. The host is asked
 * before the model is touched, because a write may be reading it on another thread.
 */
#include "KorinApp/KeyPage.h"

#include "KorinApp/DialogItems.h"
#include "KorinApp/KeyAssignments.h"
#include "KorinApp/KorinDropdownSelectPopup.h"
#include "KorinApp/KorinMacroAssignmentPopup.h"
#include "KorinApp/KorinNumEntryPopup.h"
#include "framework/CFileDialog.h"
#include "skin/KeyboardDef.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/KeyboardLayoutSetting.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinXml.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CBitmapWindow.h"
#include "skin/widgets/CKeyboardKeyItem.h"
#include "skin/widgets/CPopupBoxSingleKeyEntry.h"
#include "skin/widgets/CTextItem.h"

#include <vector>

#include "SkinItemIds.h"

CKeyPage::CKeyPage(IPageHost* host, IKeyboardDevice* device, IKeyboardConfig* config)
    : m_host(host), m_device(device), m_config(config)
{}

CKeyPage::~CKeyPage()
{
    // The button, caption, display and key pointers are borrowed from these two lists and are not
    // freed on their own.
    DestroyGUIItemList(&m_keyboardPage);
    DestroyGUIItemList(&m_assignPage);
}

namespace {

// The key page of the selected keyboard layout.
CString KeyPageName()
{
    // LoadDefinition and Load both take the name from here, so the layout must be chosen before
    // either runs and stay the same between them. Without an active layout the name is empty.
    CKeyboardLayoutSetting* layout = GetKeyboardLayoutManager().GetActiveSetting();
    return layout ? layout->keyPage : CString();
}

} // namespace

bool CKeyPage::LoadDefinition()
{
    return LoadSkinKeyboardDef(GetProgramFolder() + L"xml\\" + KeyPageName()) != FALSE;
}

void CKeyPage::Load(CWnd* parent)
{
    LoadSkinPage(&m_assignPage, L"AssignKeys.xml", parent);
    LoadSkinPage(&m_keyboardPage, KeyPageName(), parent);
}

void CKeyPage::Bind()
{
    // The button ids and the caption ids must each run on in the order of AssignFlow: kFlowMacro
    // is 2, so its button is the default button's id plus 2. An item that is missing or of another
    // kind binds as null, which the later uses test for.
    for (int i = 0; i < kFlowCount; ++i) {
        m_assignButtons[i] = BindItem<CBitmapBtn>(&m_assignPage, ID_BUTTON_ASSIGNSELECT_DEFAULT + i, GUIITEM_BUTTON);
        m_assignCaptions[i] = BindItem<CTextItem>(&m_assignPage, ID_TEXT_ASSIGNSELECT_DEFAULT + i, GUIITEM_TEXT);
    }
    m_display = BindItem<CBitmapWindow>(&m_assignPage, ID_BITMAPWIN_ASSIGNKEY, GUIITEM_BITMAPWINDOW);
}

void CKeyPage::PrepareForModel()
{
    for (CBitmapBtn* button : m_assignButtons)
        if (button)
            button->SetTogglesOnClick(false);
    if (m_display)
        m_display->SetShowAssignment(true);
}

bool CKeyPage::OnCommand(int id)
{
    // With five flows, the default button's id plus 0 to plus 4 is taken. The result says only
    // that the command belonged to this page: it is true even when the flow was refused or
    // cancelled.
    if (id < ID_BUTTON_ASSIGNSELECT_DEFAULT || id >= ID_BUTTON_ASSIGNSELECT_DEFAULT + kFlowCount)
        return false;
    switch (id - ID_BUTTON_ASSIGNSELECT_DEFAULT) {
    case kFlowDefault: AssignDefault(); break;
    case kFlowSingleKey: AssignSingleKey(); break;
    case kFlowMacro: AssignMacro(); break;
    case kFlowProfile: AssignProfileSwitch(); break;
    case kFlowProgram: AssignLaunchProgram(); break;
    }
    return true;
}

CKeyboardKeyItem* CKeyPage::FindKeyItem(int skinId)
{
    return BindItem<CKeyboardKeyItem>(&m_keyboardPage, skinId, GUIITEM_KEYBOARDKEY);
}

void CKeyPage::OnKeyItemHover(int skinId)
{
    // The hovered key is noted even while the display is locked; only the drawing is skipped.
    // Comparing with the previous key keeps repeated reports for one key from drawing it again,
    // and an id that is no key clears the display.
    CKeyboardKeyItem* previous = m_hoveredKey;
    m_hoveredKey = FindKeyItem(skinId);
    if (!m_display || m_display->IsLocked())
        return;
    if (m_hoveredKey != previous) {
        if (m_hoveredKey)
            ShowKeyAssignment(m_hoveredKey);
        else
            ClearAssignmentDisplay();
    }
}

void CKeyPage::OnKeyItemClicked(int skinId)
{
    // The marks of the keys come from the model, which the write is reading.
    if (m_host->IsWriting())
        return;
    CKeyboardKeyItem* clicked = FindKeyItem(skinId);
    if (m_display && m_display->IsLocked()) {
        // While a key is selected, a click beside the keys leaves the selection as it is.
        if (!clicked)
            return;
        if (clicked == m_selectedKey) {
            // Deselect unlocks and empties the display and also forgets the hovered key, so both
            // are set again after it.
            Deselect();
            // The pointer is on the key just released: the display follows it from here.
            m_hoveredKey = clicked;
            ShowKeyAssignment(clicked);
        } else {
            // No null test is needed: the display is locked only with a key selected, and Deselect
            // ends both together.
            m_selectedKey->SetSelected(false);
            m_selectedKey = clicked;
            m_selectedKey->SetSelected(true);
            ShowSelectedKeyAgain();
        }
    } else {
        // Here the display is unlocked or missing. A click beside the keys gives a null key, which
        // leaves nothing selected and the buttons disabled.
        if (m_selectedKey)
            m_selectedKey->SetSelected(false);
        m_selectedKey = clicked;
        if (m_selectedKey) {
            // The assignment is shown before the display is locked, in the same order as in
            // ShowSelectedKeyAgain.
            ShowKeyAssignment(m_selectedKey);
            if (m_display)
                m_display->SetLocked(true);
            m_selectedKey->SetSelected(true);
        }
    }
    // This must follow the change of m_selectedKey: the refresh treats that key apart and gives
    // the one just released its mark from the model again.
    RefreshKeyItems();
    EnableAssignButtons(m_selectedKey != nullptr);
    m_host->GetHostWindow()->Invalidate(FALSE);
}

void CKeyPage::ClearUnlockedDisplay()
{
    if (m_display && !m_display->IsLocked())
        ClearAssignmentDisplay();
}

void CKeyPage::ShowKeyAssignment(CKeyboardKeyItem* key)
{
    // The write thread reads the model; the display keeps what it shows until the write ends.
    if (!key || !m_display || !m_config->GetActiveProfile() || !key->GetKeyDef() || !m_host->CanChangeModel())
        return;
    KEYASSIGNMENT record;
    m_config->GetKeyAssignment(&record, key->GetKeyDef()->keyId, nullptr);
    int type = GetAssignmentType(record);
    // A record without a type is shown like the default. DescribeAssignment treats both alike too
    // and returns the key's label.
    if (type == kActionNone)
        type = kActionDefaultKey;
    m_display->ShowKey(&key->GetBitmapInfo(), key->GetLabel(), type != kActionDefaultKey, type);
    m_display->SetText(DescribeAssignment(record, m_config, key->GetLabel()));
}

void CKeyPage::ShowSelectedKeyAgain()
{
    // The display stays locked on the selected key and shows its assignment as the model has it
    // now: in another profile, after a write, or for a key newly selected.
    if (m_selectedKey && m_display) {
        m_display->SetLocked(false);
        // This may return without drawing, for instance during a write; the lock is put back all
        // the same and the old contents stay.
        ShowKeyAssignment(m_selectedKey);
        m_display->SetLocked(true);
    }
}

void CKeyPage::ShowKeyUnderPointer()
{
    if (!m_display)
        return;
    if (m_display->IsLocked()) {
        ShowSelectedKeyAgain();
        return;
    }
    // The key stays null, and the display is cleared, when the pointer's position can't be read or
    // the window under it is no key of this page.
    CKeyboardKeyItem* key = nullptr;
    POINT at;
    if (::GetCursorPos(&at)) {
        CGUIItem* item = FindGUIItemByHwnd(&m_keyboardPage, ::WindowFromPoint(at));
        if (item && item->kind == GUIITEM_KEYBOARDKEY)
            key = FindKeyItem(item->id);
    }
    if (!key) {
        ClearAssignmentDisplay();
        return;
    }
    // Noting the key here keeps the next hover report for it from drawing the same assignment
    // again.
    m_hoveredKey = key;
    ShowKeyAssignment(key);
}

void CKeyPage::ClearAssignmentDisplay()
{
    // The next key the pointer reaches is shown, even the one shown last.
    m_hoveredKey = nullptr;
    if (!m_display)
        return;
    m_display->ShowKey(nullptr, CString(), false, 0);
    m_display->SetText(L"");
}

void CKeyPage::Deselect()
{
    // Only the selection and the display are reset. The marks of the other keys and the assign
    // buttons are left to the caller, as StoreAssignment shows.
    if (m_selectedKey) {
        m_selectedKey->SetSelected(false);
        m_selectedKey = nullptr;
    }
    if (m_display) {
        m_display->SetLocked(false);
        ClearAssignmentDisplay();
    }
}

void CKeyPage::RefreshKeyItems()
{
    IKeyboardProfile* active = m_config->GetActiveProfile();
    // The ids between these two cover the keys of every layout, so those the loaded page lacks are
    // skipped.
    for (int id = ID_BUTTON_KB_ESC; id <= ID_BUTTON_KB_LANG1_HANG_ENG; ++id) {
        CKeyboardKeyItem* key = FindKeyItem(id);
        if (!key || !key->GetKeyDef())
            continue;
        // The selected look takes the place of the mark; the key gets its mark back at the first
        // refresh after it is released.
        if (key == m_selectedKey) {
            key->SetSelected(true);
            continue;
        }
        BOOL down = FALSE;
        // Without an active profile, every key but the selected one is shown unmarked.
        if (active) {
            KEYASSIGNMENT record;
            active->GetKeyAssignment(&record, key->GetKeyDef()->keyId);
            const int type = GetAssignmentType(record);
            // A mark means that the key does something other than its default.
            down = type != kActionDefaultKey && type != kActionNone;
        }
        key->SetSelected(false);
        key->SetCheck(down);
    }
}

void CKeyPage::EnableAssignButtons(BOOL enable)
{
    // Nothing is assigned, and the model is not looked at, while a write reads it.
    const bool open = enable != FALSE && !m_host->IsWriting();
    // When closed, zeros stand in for the counts, so the model isn't asked at all. When open with
    // no macros and three profiles, every button but the macro one is enabled.
    const AssignButtonStates states
        = ChooseAssignButtonStates(open, open ? m_config->GetMacroCount() : 0, open ? m_config->GetProfileCount() : 0);
    // The order must match AssignFlow, since the loop below uses one index for the states, the
    // buttons and the captions.
    const bool enabled[kFlowCount]
        = {states.defaultKey, states.singleKey, states.macro, states.profile, states.program};
    for (int i = 0; i < kFlowCount; ++i) {
        if (m_assignButtons[i])
            m_assignButtons[i]->EnableWindow(enabled[i]);
        // A caption whose button is missing is greyed as well, so that it doesn't look usable.
        if (CTextItem* caption = m_assignCaptions[i])
            caption->SetDisabled(!(m_assignButtons[i] && enabled[i]));
    }
}

void CKeyPage::StoreAssignment(const KEYASSIGNMENT& record)
{
    // The caller has checked that a key is selected and has a definition. The record goes in first
    // because Deselect clears m_selectedKey, and the refresh comes after it so that this key is
    // marked from the model like the others.
    m_config->SetKeyAssignment(m_selectedKey->GetKeyDef()->keyId, record, nullptr);
    m_selectedKey->SetCheck(GetAssignmentType(record) != kActionDefaultKey);
    Deselect();
    RefreshKeyItems();
    EnableAssignButtons(FALSE);
    m_host->GetHostWindow()->Invalidate(FALSE);
    m_host->SetDirty(TRUE);
}

void CKeyPage::AssignDefault()
{
    if (!m_selectedKey || !m_selectedKey->GetKeyDef() || !m_host->CanChangeModel())
        return;
    // The default is stored as a full record with the key's own code, not by removing the entry.
    StoreAssignment(DefaultAssignment(m_selectedKey->GetKeyDef()->keyId));
    ReleaseCapture();
}

void CKeyPage::AssignSingleKey()
{
    if (!m_selectedKey || !m_selectedKey->GetKeyDef() || !m_host->CanChangeModel())
        return;
    // Plain keys while one is captured, so that the key's own assignment does not act.
    m_host->EnterPlainKeyMode();
    SINGLEKEYENTRY entry;
    CPopupBoxSingleKeyEntry popup(m_host->GetHostWindow(), &entry);
    popup.DoModal();
    // Called whether or not a key was captured, so that the plain-key mode doesn't outlast the
    // popup.
    m_host->EndKeyCapture();
    // The popup's return value isn't used; what it left in entry decides. A zero scan code is
    // refused, as DescribeAssignment would show such a record as empty text.
    if (!entry.text.IsEmpty() && entry.scanCode != 0)
        StoreAssignment(MakeSingleKeyAssignment(entry.scanCode, entry.virtualKey, entry.extended));
}

void CKeyPage::AssignMacro()
{
    if (!m_selectedKey || !m_selectedKey->GetKeyDef() || !m_host->CanChangeModel() || m_config->GetMacroCount() < 1)
        return;
    // Both lists are filled in step, so the position chosen in the popup is also the macro's
    // position.
    std::vector<CMacro*> macros;
    CStringArray names;
    for (UINT i = 0; i < m_config->GetMacroCount(); ++i) {
        macros.push_back(m_config->GetMacro(i));
        names.push_back(macros.back()->GetName());
    }
    KEYASSIGNMENT current;
    m_config->GetKeyAssignment(&current, m_selectedKey->GetKeyDef()->keyId, nullptr);
    int preset = -1;
    int mode = kPlayModeOnce;
    // Only a record that holds a GUID presets the popup. A macro recorded by name opens with no
    // choice and play mode once, like a key without a macro.
    if (GetAssignmentType(current) == kActionMacro) {
        for (size_t i = 0; i < macros.size(); ++i)
            if (macros[i]->GetGuid() == GetAssignmentGuid(current))
                preset = int(i);
        mode = int(current.words[kKaPlayMode]);
    }
    int chosen = preset;
    const CStringArray shown = DistinctNames(names);
    CKorinMacroAssignmentPopup popup(m_host->GetHostWindow(), &mode, &shown, &chosen);
    // The range test also covers an OK with nothing chosen, which leaves -1.
    if (popup.DoModal() != IDOK || chosen < 0 || chosen >= int(macros.size()))
        return;

    int repeat = 0;
    if (mode == int(kPlayModeNTimes)) {
        CKorinNumEntryPopup count(L"MacroRepeatEntryPopup.xml", m_host->GetHostWindow(), &repeat, kMinRepeatCount,
                                  kMaxRepeatCount);
        // Cancelling the count doesn't cancel the assignment: the macro is still stored, to play
        // once, and MakeMacroAssignment then writes a repeat count of 0.
        if (count.DoModal() != IDOK)
            mode = kPlayModeOnce;
    }
    StoreAssignment(MakeMacroAssignment(macros[size_t(chosen)], DWORD(mode), repeat));
}

void CKeyPage::AssignProfileSwitch()
{
    if (!m_selectedKey || !m_selectedKey->GetKeyDef() || !m_host->CanChangeModel() || m_config->GetProfileCount() < 2)
        return;
    // By the profile itself, not its name: names may repeat.
    std::vector<IKeyboardProfile*> profiles;
    CStringArray names;
    IKeyboardProfile* active = m_config->GetActiveProfile();
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i) {
        IKeyboardProfile* profile = m_config->GetProfile(i);
        // Leaving the active profile out makes the list positions differ from the model's. With A,
        // B and C and B active, the list is A, C, and choice 1 is C; hence the choice is looked up
        // in profiles, not in the model.
        if (profile == active)
            continue;
        profiles.push_back(profile);
        names.push_back(profile->GetName());
    }
    KEYASSIGNMENT current;
    m_config->GetKeyAssignment(&current, m_selectedKey->GetKeyDef()->keyId, nullptr);
    int chosen = -1;
    if (GetAssignmentType(current) == kActionProfile) {
        // If the target is gone or is now the active profile, nothing in the list matches and the
        // popup opens without a choice.
        IKeyboardProfile* target = m_config->FindProfileByGuid(GetAssignmentGuid(current));
        for (size_t i = 0; i < profiles.size(); ++i)
            if (profiles[i] == target)
                chosen = int(i);
    }
    const CStringArray shown = DistinctNames(names);
    CKorinDropdownSelectPopup popup(L"SelectProfilePopup.xml", m_host->GetHostWindow(), &shown, &chosen);
    if (popup.DoModal() != IDOK || chosen < 0 || chosen >= int(profiles.size()))
        return;
    StoreAssignment(MakeProfileAssignment(profiles[size_t(chosen)]));
}

void CKeyPage::AssignLaunchProgram()
{
    if (!m_selectedKey || !m_selectedKey->GetKeyDef() || !m_host->CanChangeModel())
        return;
    // The dialog's owner is kept from input while it is open, as with every dialog of the program.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, L"*.exe|*.exe||",
                       m_host->GetHostWindow());
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // A path of 255 characters is still accepted; one of 256 is refused with a warning, before the
    // model has been changed.
    if (path.GetLength() >= 256) {
        m_host->Warn(L"PathLengthLimitReachedPopUp.xml", nullptr, L"$LaunchProgram");
        return;
    }
    // An entry already made for this path is used again, so that several keys can share it. A new
    // one is added only when none is found.
    CVmApp* app = m_config->FindAppByPath(path);
    if (!app)
        app = m_config->AddApp(path);
    // When no entry could be had, the key keeps its assignment and stays selected.
    if (app)
        StoreAssignment(MakeProgramAssignment(app));
}

bool CKeyPage::RestoreActiveProfile()
{
    IKeyboardProfile* active = m_config->GetActiveProfile();
    if (!active || !m_host->CanChangeModel())
        return false;
    if (m_host->Warn(L"RestorePopup.xml", nullptr, nullptr) != IDOK)
        return false;
    active->RestoreDefaultKeys();
    m_config->SetProfileOsdAll(active->GetProfileOsd());
    // The key marks are not redrawn here and the host isn't told of a change; the true result lets
    // the caller do both.
    Deselect();
    return true;
}

KEYASSIGNMENT CKeyPage::DefaultAssignment(int keyId)
{
    // The code comes from the keyboard definition, not from a profile, so the result is the same
    // whatever the key was assigned before.
    const KeyCode code = GetKeyboardDef().GetDefaultCode(keyId);
    KEYASSIGNMENT record = MakeKeyAssignment(kActionDefaultKey);
    // Only the low word is filled; the high word, where a single-key record has its virtual key,
    // stays 0.
    record.words[kKaCode] = WORD(code.code);
    record.words[kKaModifiers] = code.flag != 0 ? kKeyModExtended : 0;
    return record;
}

// Goes through every profile and, in each, every key of the loaded page, and gives back the
// default to the keys whose record the test accepts. The selection and the host's dirty state are
// left as they are.
template <class Points> void CKeyPage::ResetAssignments(Points pointsAtTarget)
{
    IKeyboardProfile* active = m_config->GetActiveProfile();
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i) {
        IKeyboardProfile* profile = m_config->GetProfile(i);
        for (int id = ID_BUTTON_KB_ESC; id <= ID_BUTTON_KB_LANG1_HANG_ENG; ++id) {
            CKeyboardKeyItem* key = FindKeyItem(id);
            if (!key || !key->GetKeyDef())
                continue;
            const int keyId = key->GetKeyDef()->keyId;
            KEYASSIGNMENT record;
            profile->GetKeyAssignment(&record, keyId);
            // Keys with other assignments are not written at all, so they keep their records
            // unchanged.
            if (!pointsAtTarget(record))
                continue;
            profile->SetKeyAssignment(keyId, DefaultAssignment(keyId));
            // The keys show the active profile: another profile's reset leaves their marks.
            if (profile != active)
                continue;
            key->SetSelected(false);
            key->SetCheck(FALSE);
        }
    }
}

void CKeyPage::ResetAssignmentsToMacro(CMacro* macro)
{
    // The test reads the macro's GUID or name anew for each record, so the macro must still exist
    // until this returns.
    ResetAssignments([macro](const KEYASSIGNMENT& record) { return PointsAtMacro(record, macro); });
}

void CKeyPage::ResetAssignmentsToProfile(IKeyboardProfile* profile)
{
    // As with macros, the profile must still be there. It is itself among the profiles gone
    // through, so its own keys are tested too if the model still lists it.
    ResetAssignments([profile](const KEYASSIGNMENT& record) { return PointsAtProfile(record, profile); });
}
