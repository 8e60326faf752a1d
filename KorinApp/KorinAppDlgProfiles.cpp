// The profile page of the main dialog: the profile list with its row menu, the active-profile
// drop-down of the key page, and the profile buttons.
#include "KorinApp/KorinAppDlg.h"
#include "skin/widgets/CBitmapWindow.h"

#include "KorinApp/DialogItems.h"
#include "KorinApp/KeyAssignments.h"
#include "KorinApp/KorinNameEntryPopup.h"
#include "KorinApp/KorinWarningDlg.h"
#include "KorinApp/ProfilePage.h"
#include "framework/CFileDialog.h"
#include "keyboard/KorinConfig.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CXListCtrl.h"

#include "SkinItemIds.h"

namespace {

// Used for the dialog's default extension and for the label and pattern of its filter.
const wchar_t kProfileExtension[] = L"vmp";

// The page's file dialogs: "*.vmp" files, starting in the profile folder.
class CProfileFileDialog : public CFileDialog
{
public:
    // TRUE opens a file for import, FALSE names one for export.
    CProfileFileDialog(BOOL open, CWnd* parent)
        : CFileDialog(open, kProfileExtension, L".vmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, Filter(), parent)
    {
        SetInitialFolder(CKorinConfig::GetProfileFolder());
    }

    static CString Filter()
    {
        CString filter;
        // This gives "vmp Profile Files (*.vmp)|*.vmp||", one label with its pattern and the
        // closing double bar.
        filter.Format(L"%s Profile Files (*.%s)|*.%s||", kProfileExtension, kProfileExtension, kProfileExtension);
        return filter;
    }
};

// A path came back from the dialog, not just its initial name.
bool ChosePath(CFileDialog& dialog)
{
    return dialog.DoModal() == IDOK && dialog.GetPathName().GetLength() > int(wcslen(L".vmp"));
}

} // namespace

// The list handlers below use this to drop messages from windows that are not on the page now
// shown. Without a current page the answer is false.
bool CKorinAppDlg::IsCurrentPageItem(HWND window)
{
    return m_currentPage && FindGUIItemByHwnd(m_currentPage, window) != nullptr;
}

// Rebuilds the list from the model. Each row's key is the profile's index in the model, and the
// handlers below turn a key back into a profile with GetProfile, so the list has to be filled
// again whenever profiles are added or removed.
void CKorinAppDlg::FillProfileList()
{
    if (!m_profileList)
        return;
    CXListCtrl& list = *m_profileList;
    list.DeleteAllRows();
    IKeyboardProfile* active = m_config->GetActiveProfile();
    // The first profile is marked if none of the rows turns out to be the active one.
    int activeRow = 0;
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i) {
        IKeyboardProfile* profile = m_config->GetProfile(i);
        const int key = int(i);
        const int row
            = list.InsertRow(key, list.m_textColour, list.m_backColour, list.m_selTextColour, list.m_selBackColour);
        if (row < 0)
            continue;
        list.SetRowKey(row, key);
        CString number;
        // The shown number counts from one: key 0 reads "01".
        number.Format(L"%02d", key + 1);
        // Every box is cleared here and only the active row's is set after the loop, so a single
        // profile is shown as current.
        list.SetCellCheck(LCITEM_PROFILECURRENT, 0, key);
        list.SetCellText(LCITEM_PROFILEID, number, key);
        list.SetCellText(LCITEM_PROFILENAME, profile->GetName(), key);
        list.SetCellText(LCITEM_PROFILEEXE, profile->GetAppName(), key);
        list.SetCellCheck(LCITEM_AUTOSWITCH, profile->GetAutoSwitch() ? 1 : 0, key);
        if (profile == active)
            activeRow = key;
    }
    // Cells are addressed by key, but the selection and the row colours by row position. FindRow
    // translates, as the two need not be equal.
    const int row = list.FindRow(activeRow);
    if (row < 0)
        return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetCellCheck(LCITEM_PROFILECURRENT, 1, activeRow);
    list.SetRowColors(row, list.m_backColour, list.m_selBackColour);
}

void CKorinAppDlg::FillProfileDropdown()
{
    if (!m_profileDropdown)
        return;
    // Entries stand for profiles by position: repeated names are numbered.
    CStringArray names;
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i)
        names.push_back(m_config->GetProfile(i)->GetName());
    m_profileDropdown->ResetContent();
    int selected = 0;
    IKeyboardProfile* active = m_config->GetActiveProfile();
    // Two profiles with the same name would look alike in the drop-down. The numbered names are
    // for display only: position i must still mean profile i of the model.
    const CStringArray shown = DistinctNames(names);
    for (size_t i = 0; i < shown.size(); ++i) {
        m_profileDropdown->InsertString(int(i), shown[i]);
        if (m_config->GetProfile(UINT(i)) == active)
            selected = int(i);
    }
    m_profileDropdown->SetCurSel(selected);
    m_profileDropdown->Invalidate(FALSE);
}

// Makes a profile the active one and brings everything that shows it up to date. The model comes
// first, because both fill methods ask it for the active profile. The dirty flag is set in any
// case, so callers that may be given the active profile compare it beforehand.
void CKorinAppDlg::ActivateProfile(IKeyboardProfile* profile)
{
    m_config->SetActiveProfile(profile);
    FillProfileList();
    FillProfileDropdown();
    RefreshKeyItems();
    // The active profile is read back from the model rather than taken from the argument, and it
    // may be null.
    IKeyboardProfile* active = m_config->GetActiveProfile();
    SetButtonDown(m_profileOsdButton, active && active->GetProfileOsd());
    // A selected key stays selected; the display shows its assignment in the new profile.
    if (m_selectedKey && m_display) {
        // The display is unlocked just for this one update and locked again afterwards.
        m_display->m_locked = false;
        ShowKeyAssignment(m_selectedKey);
        m_display->m_locked = true;
    }
    SetDirty(TRUE);
}

void CKorinAppDlg::EnableProfileDropdown(bool enable)
{
    // m_disabled equal to enable means that the list is in the opposite of the wanted state; only
    // then is there something to change and repaint.
    if (m_profileDropdown && m_profileDropdown->m_disabled == enable) {
        m_profileDropdown->m_disabled = !enable;
        m_profileDropdown->Invalidate(FALSE);
    }
}

// DeleteProfile falls back on this when the deletion has left no active profile.
void CKorinAppDlg::ActivateFirstProfile()
{
    if (m_profileList && m_config->GetProfile(0)) {
        const int row = m_profileList->FindRow(0);
        if (row >= 0)
            m_profileList->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    ActivateProfile(m_config->GetProfile(0));
}

// Returns a row key, that is a profile index, or -1 without a list. The methods that take a row
// refuse negative values.
int CKorinAppDlg::SelectedProfileRow()
{
    return m_profileList ? m_profileList->GetSelectedRowKey() : -1;
}

// Shows a modal popup and returns its result, so it serves for plain warnings and, compared with
// IDOK, for confirmations. A name is appended in the form ": Name"; without one the popup gets
// null rather than an empty suffix. A message, if given, is set on top of what the page brings.
INT_PTR CKorinAppDlg::Warn(LPCWSTR page, LPCWSTR name, LPCWSTR message)
{
    CString suffix;
    if (name)
        suffix.Format(L": %s", name);
    CKorinWarningDlg warning(this, page, name ? suffix.GetString() : nullptr);
    if (message)
        warning.SetMessage(message);
    return warning.DoModal();
}

// The name goes in and out: RenameProfile passes the present name, the create methods an empty
// one. Confirming an empty name counts as cancelling.
bool CKorinAppDlg::AskName(LPCWSTR page, CString* name)
{
    CKorinNameEntryPopup popup(page, this, name);
    return popup.DoModal() == IDOK && !name->IsEmpty();
}

// The guard in front of changes to the model. It shows the warning itself, so callers just return
// on false. Code that needs the answer without a popup asks CanChangeModel.
bool CKorinAppDlg::ModelFree()
{
    if (CanChangeModel())
        return true;
    Warn(L"WriteRunningPopup.xml");
    return false;
}

void CKorinAppDlg::CreateProfile()
{
    if (!ModelFree())
        return;
    // The limit is tested before the name is asked for, so nobody types a name in vain.
    if (m_config->GetProfileCount() >= kMaxPageProfiles) {
        Warn(L"ProfileLimitReachedPopup.xml", nullptr, L"$CreateProfile");
        return;
    }
    CString name;
    if (!AskName(L"ProfileNamePopup.xml", &name))
        return;
    if (HasProfileNamed(m_config, name)) {
        Warn(L"DuplicateProfileWarningPopup.xml", name);
        return;
    }
    // A new profile becomes the active one at once; ActivateProfile also refreshes the page and
    // sets the dirty flag.
    ActivateProfile(m_config->CreateProfile(name));
}

void CKorinAppDlg::RenameProfile(int row)
{
    IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
    // The row is a row key. A negative one, as SelectedProfileRow can return, ends the call
    // without a message.
    if (row < 0 || !profile || !ModelFree())
        return;
    CString name = profile->GetName();
    if (!AskName(L"ProfileRenamePopup.xml", &name))
        return;
    if (HasProfileNamed(m_config, name)) {
        Warn(L"DuplicateProfileWarningPopup.xml", name);
        return;
    }
    if (!m_config->RenameProfile(profile, name))
        return;
    // Both lists show profile names and are filled anew. The active profile stays the same, so
    // ActivateProfile is not needed.
    FillProfileList();
    FillProfileDropdown();
    RefreshKeyItems();
    SetDirty(TRUE);
}

void CKorinAppDlg::CopyProfile(int row)
{
    IKeyboardProfile* source = m_config->GetProfile(UINT(row));
    if (row < 0 || !source || !ModelFree())
        return;
    if (m_config->GetProfileCount() >= kMaxPageProfiles) {
        Warn(L"ProfileLimitReachedPopup.xml", nullptr, L"$Copy");
        return;
    }
    // The user is not asked for a name here. An empty result means that there is no name to use,
    // and nothing is copied.
    const CString name = MakeCopyName(m_config, source->GetName());
    if (name.IsEmpty())
        return;
    if (IKeyboardProfile* copy = m_config->DuplicateProfile(source, name))
        ActivateProfile(copy);
}

void CKorinAppDlg::DeleteProfile(int row)
{
    IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
    if (row < 0 || !profile || !ModelFree())
        return;
    // The name is kept as a string of its own and serves both popups.
    const CString name = profile->GetName();
    // The first profile can't be deleted, so ActivateFirstProfile below still finds a profile at
    // index 0.
    if (IsFirstProfile(m_config, profile)) {
        Warn(L"DisallowDeletePopup.xml", name);
        return;
    }
    if (Warn(L"ConfirmDeletePopup.xml", name) != IDOK)
        return;
    // Assignments that refer to the profile are reset while its pointer is still valid; after
    // DeleteProfile on the model it must not be used.
    ResetAssignmentsToProfile(profile);
    m_config->DeleteProfile(profile);
    SetDirty(TRUE);
    // If another profile was deleted, the active one stays and only the views are refreshed. If
    // the active one went, the first takes its place.
    if (m_config->GetActiveProfile()) {
        FillProfileList();
        FillProfileDropdown();
        RefreshKeyItems();
    } else {
        ActivateFirstProfile();
    }
}

void CKorinAppDlg::ImportProfile()
{
    // The device is asked for its count only when no write holds it.
    const bool writing = !CanChangeModel();
    switch (CheckProfileImport(m_config->GetProfileCount(), writing ? 0 : m_device->GetDeviceProfileCount(), writing)) {
    case ProfileFileCheck::kWriteRunning: Warn(L"WriteRunningPopup.xml"); return;
    case ProfileFileCheck::kLimit: Warn(L"ProfileLimitReachedPopup.xml", nullptr, L"$ImportProfile"); return;
    case ProfileFileCheck::kUnapplied: Warn(L"ImporttProfileWarningPopup.xml", nullptr, L"$ImportProfile"); return;
    case ProfileFileCheck::kAllowed: break;
    }
    CProfileFileDialog dialog(TRUE, this);
    if (!ChosePath(dialog))
        return;
    const CString path = dialog.GetPathName();
    if (path.GetLength() > kMaxImportPathChars) {
        Warn(L"PathLengthLimitReachedPopUp.xml", nullptr, L"$Import");
        return;
    }
    // The count is kept to notice a profile that was added although the import reported a failure.
    // With 3 before and 4 after, the page is refreshed and marked dirty, and the warning below
    // still appears.
    const UINT before = m_config->GetProfileCount();
    const BOOL imported = m_device->ImportProfile(path, m_config);
    // A profile the keyboard took but could not fully read back is in the model all the same.
    if (imported || m_config->GetProfileCount() != before) {
        FillProfileList();
        FillProfileDropdown();
        RefreshKeyItems();
        SetDirty(TRUE);
    }
    if (!imported)
        Warn(L"ImportFailedPopup.xml", FileNameOfPath(path));
}

void CKorinAppDlg::ExportProfile(int row)
{
    IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
    if (row < 0 || !profile)
        return;
    GUID id = GUID_NULL;
    profile->GetGuid(&id);
    const bool writing = !CanChangeModel();
    // The order of the tests matters: the device is not asked while a write is running, nor for a
    // profile with a null GUID. Only the answer TRUE counts as known.
    const bool known = !writing && !IsEqualGUID(id, GUID_NULL) && m_device->ProfileExists(profile) == TRUE;
    switch (CheckProfileExport(id, known, writing)) {
    case ProfileFileCheck::kWriteRunning: Warn(L"WriteRunningPopup.xml"); return;
    // An export has no limit popup of its own, so this result shares the warning for a profile
    // that is not applied yet.
    case ProfileFileCheck::kUnapplied:
    case ProfileFileCheck::kLimit: Warn(L"ExportProfileWarningPopup.xml", profile->GetName()); return;
    case ProfileFileCheck::kAllowed: break;
    }
    CProfileFileDialog dialog(FALSE, this);
    if (ChosePath(dialog) && !m_device->ExportProfile(dialog.GetPathName(), profile))
        Warn(L"ExportFailedPopup.xml", FileNameOfPath(dialog.GetPathName()));
}

void CKorinAppDlg::RestoreProfile(int row)
{
    IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
    if (row < 0 || !profile || !ModelFree())
        return;
    if (Warn(L"RestorePopup.xml") != IDOK)
        return;
    profile->RestoreDefaultKeys();
    IKeyboardProfile* active = m_config->GetActiveProfile();
    // The active profile's OSD setting is written to all profiles after the restore, so the
    // restored one doesn't differ from the rest. If the restored profile is the active one, its
    // value after the restore is what spreads.
    m_config->SetProfileOsdAll(active ? active->GetProfileOsd() : FALSE);
    SetDirty(TRUE);
    // The key page shows the active profile only, so restoring another one needs no refresh there.
    if (profile == active) {
        SetButtonDown(m_profileOsdButton, active->GetProfileOsd());
        RefreshKeyItems();
    }
}

// Carries out a choice from the row menu. The window handle tells which list sent it, and the text
// names the command; an unknown text does nothing. New and Import work without a row.
LRESULT CKorinAppDlg::OnXListMenuCommand(WPARAM w, LPARAM l)
{
    const auto* choice = reinterpret_cast<const XLISTCTRLTEXT*>(l);
    if (!IsCurrentPageItem(reinterpret_cast<HWND>(w)) || !choice || !choice->text)
        return 0;
    // The row the menu was opened on; the selected one when it was opened below the rows.
    const int row = choice->rowKey >= 0 ? choice->rowKey : SelectedProfileRow();
    const CString command = choice->text;
    if (command == L"$New")
        CreateProfile();
    else if (command == L"$Rename")
        RenameProfile(row);
    else if (command == L"$SetActive") {
        IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
        // Choosing the active profile again is ignored, so it neither shows a warning nor marks
        // the configuration dirty.
        if (profile && profile != m_config->GetActiveProfile() && ModelFree())
            ActivateProfile(profile);
    } else if (command == L"$Delete")
        DeleteProfile(row);
    else if (command == L"$Copy")
        CopyProfile(row);
    else if (command == L"$Import")
        ImportProfile();
    else if (command == L"$Export")
        ExportProfile(row);
    else if (command == L"$RestoreDefault")
        RestoreProfile(row);
    return 0;
}

// Handles a box that the list has already turned by itself, so each refusal must also set the box
// back.
LRESULT CKorinAppDlg::OnXListCheckChanged(WPARAM w, LPARAM l)
{
    const auto* change = reinterpret_cast<const XLISTCTRLCHECK*>(l);
    if (!IsCurrentPageItem(reinterpret_cast<HWND>(w)) || !change || !change->state || !m_profileList)
        return 0;
    IKeyboardProfile* profile = m_config->GetProfile(UINT(change->rowKey));
    // The column's position is translated to its id, so the tests below don't depend on where a
    // column stands.
    const int column = m_profileList->GetColumnId(change->column);
    const BOOL on = *change->state ? TRUE : FALSE;
    if (!profile)
        return 0;
    if (!ModelFree()) {
        FillProfileList(); // the box the list turned goes back
        return 0;
    }
    // The boxes of this column act like radio buttons: checking one activates its profile, and
    // clearing the active one is undone by filling the list again.
    if (column == LCITEM_PROFILECURRENT) {
        if (on)
            ActivateProfile(profile);
        else
            FillProfileList(); // the active profile stays checked
    } else if (column == LCITEM_AUTOSWITCH) {
        // Auto-switching can be turned on only for a profile with a program name, but it can be
        // turned off in any case.
        if (profile->GetAppName()[0] || !on) {
            profile->SetAutoSwitch(on);
            SetDirty(TRUE);
        } else {
            Warn(L"SelectApplicationWarningPopup.xml", profile->GetName());
            m_profileList->SetCellCheck(LCITEM_AUTOSWITCH, 0, change->rowKey);
        }
    }
    return 0;
}

LRESULT CKorinAppDlg::OnXListDblClk(WPARAM w, LPARAM l)
{
    const auto* cell = reinterpret_cast<const XLISTCTRLCELL*>(l);
    // Unlike the menu handler, this one also demands that the message comes from the profile list
    // itself, not just from some item of the current page.
    if (!IsCurrentPageItem(reinterpret_cast<HWND>(w)) || !cell || !m_profileList
        || reinterpret_cast<HWND>(w) != m_profileList->GetSafeHwnd())
        return 0;
    IKeyboardProfile* profile = m_config->GetProfile(UINT(cell->rowKey));
    if (cell->rowKey >= 0 && profile && profile != m_config->GetActiveProfile() && ModelFree())
        ActivateProfile(profile);
    return 0;
}

LRESULT CKorinAppDlg::OnXListAppChanged(WPARAM w, LPARAM l)
{
    const auto* change = reinterpret_cast<const XLISTCTRLTEXT*>(l);
    if (!IsCurrentPageItem(reinterpret_cast<HWND>(w)) || !change || !m_profileList)
        return 0;
    IKeyboardProfile* profile = m_config->GetProfile(UINT(change->rowKey));
    if (change->rowKey < 0 || !profile)
        return 0;
    // A message without text is treated as an empty path.
    const LPCWSTR path = change->text ? change->text : L"";
    // While a write is running the profile keeps its program, and filling the list again removes
    // what was entered in the cell.
    if (!ModelFree()) {
        FillProfileList();
        return 0;
    }
    if (ProgramNameFits(path)) {
        profile->SetAppPath(path);
        SetDirty(TRUE);
        return 0;
    }
    // The profile keeps its program; the cell shows what it keeps.
    m_profileList->SetCellText(LCITEM_PROFILEEXE, profile->GetAppName(), change->rowKey);
    Warn(L"FileNameLengthLimitReachedPopUp.xml", nullptr, L"$AssignApplication");
    return 0;
}
