/*
 * Shows the model's profiles in a list and a dropdown, and turns buttons, menu choices and list
 * notifications into changes of that model. A change usually runs in one order: find the profile,
 * ask the host whether the model is free, change m_config, refill the views, then mark the window
 * dirty. A row key is the profile's index in the model, so the views are filled again whenever
 * profiles are added or removed. Import and export first pass a check that touches neither window
 * nor device, then a file dialog, then the device. The dropdown and the page's own items are bound
 * separately, so either may be absent.
 */
#include "KorinApp/ProfilePage.h"

#include "KorinApp/DialogItems.h"
#include "KorinApp/KeyAssignments.h"
#include "framework/CFileDialog.h"
#include "keyboard/KorinConfig.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CXListCtrl.h"

#include "middleware/ProfileProperties.h"

#include "SkinItemIds.h"

namespace {

// A name this long or longer leaves its copy room for the number only after a cut.
constexpr int kCopyBaseCutAt = 20;
// A cut base of 18 characters with "(99)" makes 22; a 19-character name is kept whole and can
// reach 23.
constexpr int kCopyBaseChars = 18;
constexpr int kFirstCopyNumber = 2;
constexpr int kLastCopyNumber = 99;

const wchar_t kProfileExtension[] = L"vmp";

// The page's file dialogs: "*.vmp" files, starting in the profile folder.
class CProfileFileDialog : public CFileDialog
{
public:
    // The dialog opens with the bare name ".vmp", which is what ChosePath measures the result
    // against.
    CProfileFileDialog(BOOL open, CWnd* parent)
        : CFileDialog(open, kProfileExtension, L".vmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, Filter(), parent)
    {
        SetInitialFolder(CKorinConfig::GetProfileFolder());
    }

    static CString Filter()
    {
        CString filter;
        // The extension goes in three times and gives "vmp Profile Files (*.vmp)|*.vmp||": the
        // label, the pattern and the end mark.
        filter.Format(L"%s Profile Files (*.%s)|*.%s||", kProfileExtension, kProfileExtension, kProfileExtension);
        return filter;
    }
};

// A path came back from the dialog, not just its initial name.
bool ChosePath(CFileDialog& dialog)
{
    // The path is read only after OK, and one of four characters or fewer counts as no choice.
    return dialog.DoModal() == IDOK && dialog.GetPathName().GetLength() > int(wcslen(L".vmp"));
}

} // namespace

// Appends the first free number to the source's name: "Game" gives "Game(2)", or "Game(3)" when
// that is taken. An existing number is not taken off, so copying "Game(2)" tries "Game(2)(2)"
// first. A name of 20 characters loses its last two before the number is added.
CString MakeCopyName(IKeyboardConfig* config, LPCWSTR sourceName)
{
    CString base = sourceName;
    if (base.GetLength() >= kCopyBaseCutAt)
        base = base.Left(kCopyBaseChars);
    for (int n = kFirstCopyNumber; n <= kLastCopyNumber; ++n) {
        CString candidate;
        candidate.Format(L"%s(%d)", base.GetString(), n);
        if (!HasProfileNamed(config, candidate))
            return candidate;
    }
    // All 98 numbers from 2 to 99 are taken; CopyProfile reads the empty name as a reason to stop.
    return CString();
}

// Compares pointers, not names, so a repeated name cannot be mistaken for the first profile. A
// null profile is never the first one, even in an empty model.
bool IsFirstProfile(IKeyboardConfig* config, IKeyboardProfile* profile)
{
    return profile && profile == config->GetProfile(0);
}

// The write check has to stay first: while a write runs, ImportProfile passes 0 as the device's
// count without asking for it, and that number means nothing.
ProfileFileCheck CheckProfileImport(UINT modelCount, int deviceCount, bool writeRunning)
{
    if (writeRunning)
        return ProfileFileCheck::kWriteRunning;
    if (modelCount >= kMaxPageProfiles)
        return ProfileFileCheck::kLimit;
    // A negative count is caught before the cast, which would turn -1 into 4294967295. Otherwise
    // the counts must be equal: three profiles in the model and two on the device give kUnapplied.
    if (deviceCount < 0 || modelCount != UINT(deviceCount))
        return ProfileFileCheck::kUnapplied;
    return ProfileFileCheck::kAllowed;
}

// During a write the caller passes knownToDevice as false without asking the device, so
// writeRunning must be tested first or the wrong reason would be given.
ProfileFileCheck CheckProfileExport(const GUID& id, bool knownToDevice, bool writeRunning)
{
    if (writeRunning)
        return ProfileFileCheck::kWriteRunning;
    if (IsEqualGUID(id, GUID_NULL) || !knownToDevice)
        return ProfileFileCheck::kUnapplied;
    return ProfileFileCheck::kAllowed;
}

bool ProgramNameFits(LPCWSTR path)
{
    // Only the file name is measured, not its folders. A name of exactly kAppNameMaxChars does not
    // fit, while a null or empty path does, which lets a profile's program be cleared.
    return !path || !*path || FileNameOfPath(path).GetLength() < kAppNameMaxChars;
}

CProfilePage::CProfilePage(IPageHost* host, IKeyPageLink* keys, IKeyboardDevice* device, IKeyboardConfig* config)
    : m_host(host), m_keys(keys), m_device(device), m_config(config)
{}

CProfilePage::~CProfilePage()
{
    // Only the page's own items go here; the dropdown was bound from the caller's item list.
    DestroyGUIItemList(&m_profilePage);
}

void CProfilePage::BindDropdown(CGUIItemList* keyItems)
{
    m_profileDropdown = BindItem<CDropdownListItem>(keyItems, ID_LIST_GLOBALPROFILELIST, GUIITEM_DROPDOWN);
}

void CProfilePage::Load(CWnd* parent, bool fill)
{
    // The items must be loaded before the binds below, which look them up in m_profilePage.
    LoadSkinPage(&m_profilePage, L"ManageProfiles.xml", parent);
    m_profileList = BindItem<CXListCtrl>(&m_profilePage, ID_LIST_PROFILELIST, GUIITEM_LIST);
    m_profileMenu = BindItem<CListPanelItem>(&m_profilePage, ID_LISTPANEL_PROFILEOPTIONS, GUIITEM_LISTPANEL);
    m_profileOsdButton = BindItem<CBitmapBtn>(&m_profilePage, ID_BUTTON_ENABLE_PROFILE_OSD, GUIITEM_BUTTON);
    if (m_profileList)
        m_profileList->SetContextMenu(m_profileMenu);
    if (fill) {
        ShowProfileOsd();
        FillProfileList();
    }
}

// The button shows the active profile's flag, and is up when no profile is active.
void CProfilePage::ShowProfileOsd()
{
    IKeyboardProfile* active = m_config->GetActiveProfile();
    SetButtonDown(m_profileOsdButton, active && active->GetProfileOsd());
}

void CProfilePage::OnProfileButton(int id)
{
    switch (id) {
    case ID_BUTTON_NEWPROFILE: CreateProfile(); break;
    case ID_BUTTON_IMPORTPROFILE: ImportProfile(); break;
    // Save and export are the same action. With no row selected the key is -1, which ExportProfile
    // turns away.
    case ID_BUTTON_EXPORTPROFILE:
    case ID_BUTTON_SAVEPROFILE: ExportProfile(SelectedProfileRow()); break;
    case ID_BUTTON_DELETEPROFILE: DeleteProfile(SelectedProfileRow()); break;
    }
}

void CProfilePage::OnProfileOsdButton()
{
    if (!m_profileOsdButton)
        return;
    // The box has turned itself already: a change refused while a write runs turns it back, and
    // then says why.
    if (!m_host->CanChangeModel()) {
        ShowProfileOsd();
        m_host->Warn(L"WriteRunningPopup.xml");
        return;
    }
    // As the button has already turned, its check is the new state, and it is set through the
    // model for all profiles rather than for the active one alone.
    m_config->SetProfileOsdAll(m_profileOsdButton->GetCheck() ? TRUE : FALSE);
    m_host->SetDirty(TRUE);
}

// True means the list was this page's dropdown, even if the choice changed nothing or was refused.
bool CProfilePage::OnDropdownSelChange(int index, HWND list)
{
    if (!m_profileDropdown || list != m_profileDropdown->GetSafeHwnd())
        return false;
    // The entry stands for the profile at its position.
    IKeyboardProfile* profile = m_config->GetProfile(UINT(index));
    // Choosing the active profile again changes nothing and leaves the dirty mark alone. When a
    // write holds the model, the refill moves the selection back to the active profile.
    if (profile && profile != m_config->GetActiveProfile()) {
        if (m_host->ModelFree())
            ActivateProfile(profile);
        else
            FillProfileDropdown();
    }
    return true;
}

// Rebuilds the list from the model, with each profile's index as its row key, and leaves the
// active profile selected and checked. Any other selection is lost.
void CProfilePage::FillProfileList()
{
    if (!m_profileList)
        return;
    CXListCtrl& list = *m_profileList;
    list.DeleteAllRows();
    IKeyboardProfile* active = m_config->GetActiveProfile();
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
        // The number shown counts from 1 with at least two digits: key 0 gives "01" and key 9
        // gives "10".
        number.Format(L"%02d", key + 1);
        // Each box starts clear; the single check is set after the loop, once the active profile's
        // key is known.
        list.SetCellCheck(LCITEM_PROFILECURRENT, 0, key);
        list.SetCellText(LCITEM_PROFILEID, number, key);
        list.SetCellText(LCITEM_PROFILENAME, profile->GetName(), key);
        list.SetCellText(LCITEM_PROFILEEXE, profile->GetAppName(), key);
        list.SetCellCheck(LCITEM_AUTOSWITCH, profile->GetAutoSwitch() ? 1 : 0, key);
        if (profile == active)
            activeRow = key;
    }
    // Selection and colours go by row number but cells go by key, so both are needed from here on.
    // In an empty list no row is found and nothing is marked.
    const int row = list.FindRow(activeRow);
    if (row < 0)
        return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetCellCheck(LCITEM_PROFILECURRENT, 1, activeRow);
    list.SetRowColors(row, list.m_backColour, list.m_selBackColour);
}

void CProfilePage::FillProfileDropdown()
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
    // Numbering repeats needs the whole set of names, so they are collected first. The result must
    // keep their order, because its index is used again to fetch the profile.
    const CStringArray shown = DistinctNames(names);
    for (size_t i = 0; i < shown.size(); ++i) {
        m_profileDropdown->InsertString(int(i), shown[i]);
        if (m_config->GetProfile(UINT(i)) == active)
            selected = int(i);
    }
    m_profileDropdown->SetCurSel(selected);
    m_profileDropdown->Invalidate(FALSE);
}

// The model's active profile is set first because the fills and the OSD button read it back. This
// does not ask whether the model is free; the callers in this class have done so before.
void CProfilePage::ActivateProfile(IKeyboardProfile* profile)
{
    m_config->SetActiveProfile(profile);
    FillProfileList();
    FillProfileDropdown();
    m_keys->RefreshKeyItems();
    ShowProfileOsd();
    m_keys->ShowSelectedKeyAgain();
    m_host->SetDirty(TRUE);
}

void CProfilePage::EnableProfileDropdown(bool enable)
{
    if (m_profileDropdown)
        m_profileDropdown->SetDisabled(!enable);
}

// DeleteProfile comes here when the model has no active profile left. Key 0 is the first profile's
// index, and FindRow turns it into the row to select.
void CProfilePage::ActivateFirstProfile()
{
    if (m_profileList && m_config->GetProfile(0)) {
        const int row = m_profileList->FindRow(0);
        if (row >= 0)
            m_profileList->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    ActivateProfile(m_config->GetProfile(0));
}

// Gives the row's key, which is the profile's index in the model, or -1 when the list was not
// bound. The methods taking a row reject a negative one.
int CProfilePage::SelectedProfileRow()
{
    return m_profileList ? m_profileList->GetSelectedRowKey() : -1;
}

void CProfilePage::CreateProfile()
{
    if (!m_host->ModelFree())
        return;
    // The limit is tested before the name is asked for, so nobody types a name that cannot be
    // used.
    if (m_config->GetProfileCount() >= kMaxPageProfiles) {
        m_host->Warn(L"ProfileLimitReachedPopup.xml", nullptr, L"$CreateProfile");
        return;
    }
    CString name;
    if (!m_host->AskName(L"ProfileNamePopup.xml", &name))
        return;
    if (HasProfileNamed(m_config, name)) {
        m_host->Warn(L"DuplicateProfileWarningPopup.xml", name);
        return;
    }
    ActivateProfile(m_config->CreateProfile(name));
}

void CProfilePage::RenameProfile(int row)
{
    // A row of -1 becomes 4294967295 in the cast; the row < 0 test below turns it away whatever
    // the lookup returned.
    IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
    if (row < 0 || !profile || !m_host->ModelFree())
        return;
    CString name = profile->GetName();
    if (!m_host->AskName(L"ProfileRenamePopup.xml", &name))
        return;
    if (HasProfileNamed(m_config, name)) {
        m_host->Warn(L"DuplicateProfileWarningPopup.xml", name);
        return;
    }
    // If the model refuses the name, the views and the dirty mark stay as they were.
    if (!m_config->RenameProfile(profile, name))
        return;
    FillProfileList();
    FillProfileDropdown();
    m_keys->RefreshKeyItems();
    m_host->SetDirty(TRUE);
}

void CProfilePage::CopyProfile(int row)
{
    IKeyboardProfile* source = m_config->GetProfile(UINT(row));
    if (row < 0 || !source || !m_host->ModelFree())
        return;
    if (m_config->GetProfileCount() >= kMaxPageProfiles) {
        m_host->Warn(L"ProfileLimitReachedPopup.xml", nullptr, L"$Copy");
        return;
    }
    const CString name = MakeCopyName(m_config, source->GetName());
    if (name.IsEmpty())
        return;
    // A copy becomes the active profile at once, and ActivateProfile refills the views and sets
    // the dirty mark. A failed copy changes none of these.
    if (IKeyboardProfile* copy = m_config->DuplicateProfile(source, name))
        ActivateProfile(copy);
}

void CProfilePage::DeleteProfile(int row)
{
    IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
    if (row < 0 || !profile || !m_host->ModelFree())
        return;
    const CString name = profile->GetName();
    if (IsFirstProfile(m_config, profile)) {
        m_host->Warn(L"DisallowDeletePopup.xml", name);
        return;
    }
    if (m_host->Warn(L"ConfirmDeletePopup.xml", name) != IDOK)
        return;
    // Keys assigned to this profile are reset while it still exists, since the call needs the
    // pointer that DeleteProfile then makes invalid.
    m_keys->ResetAssignmentsToProfile(profile);
    m_config->DeleteProfile(profile);
    m_host->SetDirty(TRUE);
    // If the active profile survived, refilling the views is enough. If it was the one deleted,
    // the first profile takes over, and activating it does the same refills.
    if (m_config->GetActiveProfile()) {
        FillProfileList();
        FillProfileDropdown();
        m_keys->RefreshKeyItems();
    } else {
        ActivateFirstProfile();
    }
}

void CProfilePage::ImportProfile()
{
    // The device is asked for its count only when no write holds it.
    const bool writing = !m_host->CanChangeModel();
    switch (CheckProfileImport(m_config->GetProfileCount(), writing ? 0 : m_device->GetDeviceProfileCount(), writing)) {
    case ProfileFileCheck::kWriteRunning: m_host->Warn(L"WriteRunningPopup.xml"); return;
    case ProfileFileCheck::kLimit: m_host->Warn(L"ProfileLimitReachedPopup.xml", nullptr, L"$ImportProfile"); return;
    case ProfileFileCheck::kUnapplied:
        m_host->Warn(L"ImporttProfileWarningPopup.xml", nullptr, L"$ImportProfile");
        return;
    case ProfileFileCheck::kAllowed: break;
    }
    CProfileFileDialog dialog(TRUE, m_host->GetHostWindow());
    if (!ChosePath(dialog))
        return;
    const CString path = dialog.GetPathName();
    if (path.GetLength() > kMaxFilePathChars) {
        m_host->Warn(L"PathLengthLimitReachedPopUp.xml", nullptr, L"$Import");
        return;
    }
    // The count tells a partial import from a plain failure: going from 3 to 4 with a FALSE result
    // refreshes the views and marks the change, and the failure popup still follows.
    const UINT before = m_config->GetProfileCount();
    const BOOL imported = m_device->ImportProfile(path, m_config);
    // A profile the keyboard took but could not fully read back is in the model all the same.
    if (imported || m_config->GetProfileCount() != before) {
        FillProfileList();
        FillProfileDropdown();
        m_keys->RefreshKeyItems();
        m_host->SetDirty(TRUE);
    }
    if (!imported)
        m_host->Warn(L"ImportFailedPopup.xml", FileNameOfPath(path));
}

void CProfilePage::ExportProfile(int row)
{
    IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
    if (row < 0 || !profile)
        return;
    GUID id = GUID_NULL;
    profile->GetGuid(&id);
    // CanChangeModel is asked rather than ModelFree because the switch below gives the warning
    // itself; ModelFree would show one of its own as well.
    const bool writing = !m_host->CanChangeModel();
    // The chain stops early, so the device is asked only when no write runs and the profile has an
    // id.
    const bool known = !writing && !IsEqualGUID(id, GUID_NULL) && m_device->ProfileExists(profile) == TRUE;
    switch (CheckProfileExport(id, known, writing)) {
    case ProfileFileCheck::kWriteRunning: m_host->Warn(L"WriteRunningPopup.xml"); return;
    case ProfileFileCheck::kUnapplied:
    // CheckProfileExport does not return kLimit; it is listed so that the switch covers each value
    // the import check can give.
    case ProfileFileCheck::kLimit: m_host->Warn(L"ExportProfileWarningPopup.xml", profile->GetName()); return;
    case ProfileFileCheck::kAllowed: break;
    }
    CProfileFileDialog dialog(FALSE, m_host->GetHostWindow());
    if (!ChosePath(dialog))
        return;
    if (dialog.GetPathName().GetLength() > kMaxFilePathChars)
        m_host->Warn(L"PathLengthLimitReachedPopUp.xml", nullptr, L"$Export");
    else if (!m_device->ExportProfile(dialog.GetPathName(), profile))
        m_host->Warn(L"ExportFailedPopup.xml", FileNameOfPath(dialog.GetPathName()));
}

void CProfilePage::RestoreProfile(int row)
{
    IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
    if (row < 0 || !profile || !m_host->ModelFree())
        return;
    if (m_host->Warn(L"RestorePopup.xml") != IDOK)
        return;
    profile->RestoreDefaultKeys();
    IKeyboardProfile* active = m_config->GetActiveProfile();
    // The active profile's flag is read after the restore and set for all. Restoring the active
    // profile spreads its new value; restoring another brings that one back in line with the
    // active profile.
    m_config->SetProfileOsdAll(active ? active->GetProfileOsd() : FALSE);
    m_host->SetDirty(TRUE);
    // The button and the key items show the active profile, so restoring another one leaves them
    // as they are.
    if (profile == active) {
        SetButtonDown(m_profileOsdButton, active->GetProfileOsd());
        m_keys->RefreshKeyItems();
    }
}

LRESULT CProfilePage::OnXListMenuCommand(WPARAM w, LPARAM l)
{
    const auto* choice = reinterpret_cast<const XLISTCTRLTEXT*>(l);
    if (!choice || !choice->text)
        return 0;
    // The row the menu was opened on; the selected one when it was opened below the rows.
    const int row = choice->rowKey >= 0 ? choice->rowKey : SelectedProfileRow();
    const CString command = choice->text;
    // The menu's texts are compared as language keys, and an unknown one does nothing. "$New" and
    // "$Import" ignore the row.
    if (command == L"$New")
        CreateProfile();
    else if (command == L"$Rename")
        RenameProfile(row);
    else if (command == L"$SetActive") {
        IKeyboardProfile* profile = m_config->GetProfile(UINT(row));
        if (profile && profile != m_config->GetActiveProfile() && m_host->ModelFree())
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

LRESULT CProfilePage::OnXListCheckChanged(WPARAM, LPARAM l)
{
    const auto* change = reinterpret_cast<const XLISTCTRLCHECK*>(l);
    if (!change || !change->state || !m_profileList)
        return 0;
    IKeyboardProfile* profile = m_config->GetProfile(UINT(change->rowKey));
    const int column = m_profileList->GetColumnId(change->column);
    const BOOL on = *change->state ? TRUE : FALSE;
    if (!profile)
        return 0;
    if (!m_host->ModelFree()) {
        FillProfileList(); // the box the list turned goes back
        return 0;
    }
    // These boxes work like radio buttons: checking one activates its profile, and the refill
    // clears the box of the one before.
    if (column == LCITEM_PROFILECURRENT) {
        if (on)
            ActivateProfile(profile);
        else
            FillProfileList(); // the active profile stays checked
    } else if (column == LCITEM_AUTOSWITCH) {
        // Auto switch can be turned on only for a profile with a program, but turned off for any.
        // A refusal puts back just this cell, without refilling the list.
        if (profile->GetAppName()[0] || !on) {
            profile->SetAutoSwitch(on);
            m_host->SetDirty(TRUE);
        } else {
            m_host->Warn(L"SelectApplicationWarningPopup.xml", profile->GetName());
            m_profileList->SetCellCheck(LCITEM_AUTOSWITCH, 0, change->rowKey);
        }
    }
    return 0;
}

LRESULT CProfilePage::OnXListDblClk(WPARAM w, LPARAM l)
{
    const auto* cell = reinterpret_cast<const XLISTCTRLCELL*>(l);
    if (!cell || !m_profileList || reinterpret_cast<HWND>(w) != m_profileList->GetSafeHwnd())
        return 0;
    IKeyboardProfile* profile = m_config->GetProfile(UINT(cell->rowKey));
    // ModelFree comes last because it may show a message; double-clicking the active profile
    // therefore stays silent even during a write.
    if (cell->rowKey >= 0 && profile && profile != m_config->GetActiveProfile() && m_host->ModelFree())
        ActivateProfile(profile);
    return 0;
}

LRESULT CProfilePage::OnXListAppChanged(WPARAM, LPARAM l)
{
    const auto* change = reinterpret_cast<const XLISTCTRLTEXT*>(l);
    if (!change || !m_profileList)
        return 0;
    IKeyboardProfile* profile = m_config->GetProfile(UINT(change->rowKey));
    if (change->rowKey < 0 || !profile)
        return 0;
    // A missing text is taken as an empty path, which passes ProgramNameFits and reaches the
    // profile as such.
    const LPCWSTR path = change->text ? change->text : L"";
    if (!m_host->ModelFree()) {
        FillProfileList();
        return 0;
    }
    if (ProgramNameFits(path)) {
        // The profile is given the whole path, though only its file name was measured.
        profile->SetAppPath(path);
        m_host->SetDirty(TRUE);
        return 0;
    }
    // The profile keeps its program; the cell shows what it keeps.
    m_profileList->SetCellText(LCITEM_PROFILEEXE, profile->GetAppName(), change->rowKey);
    m_host->Warn(L"FileNameLengthLimitReachedPopUp.xml", nullptr, L"$AssignApplication");
    return 0;
}
