/*
 * Lists the current device's profiles and turns clicks, label edits and menu commands into calls
 * on the middleware. Each row carries the IProfile it stands for, and most changes end in
 * FillProfileList, which rebuilds all rows. Check boxes take a longer path: the list's
 * notification is posted to the page as kCheckBoxClicked, and OnCheckBox compares the box with
 * m_activeRow before it activates anything. Events from the middleware are posted as well and end
 * in ShowActiveProfile. The manager and the event connection are held from OnSetActive to
 * OnKillActive; Manager() fetches another one when none is held.
 */
#include "mwtest/CProfilesPage.h"

#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

#include "framework/AfxMessageBox.h"
#include "framework/CFileDialog.h"
#include "middleware/IUnknownImpl.h"
#include "middleware/ProfileProperties.h"

#include <vector>

namespace {

const wchar_t kProfileFilter[] = L"Velmo Profile Files (*.vmp)|*.vmp|All Files (*.*)|*.*||";

// The flag of each flag column, from the first.
const WORD kFlagOfColumn[] = {kProfileFlagAutoSwitch, kProfileFlagDpiOsd, kProfileFlagProfileOsd};
// Columns 0 and 1 hold the name and the program, so column n belongs to kFlagOfColumn[n - 2]:
// column 4 uses entry 2, the last one.
constexpr int kFirstFlagColumn = 2;

// The path property read into a buffer one character larger than the middleware fills, so that
// it ends even when the middleware's bytes do not.
bool ReadPathProperty(IProfileProperties* properties, ULONG capacity, CString* text)
{
    std::vector<BYTE> buffer(capacity + sizeof(WCHAR), 0);
    ULONG size = capacity;
    if (FAILED(properties->GetProperty(kPropertyAppPath, 0, buffer.data(), 0, &size)))
        return false;
    *text = reinterpret_cast<LPCWSTR>(buffer.data());
    return true;
}

// The program bound to a profile: its full path, or its file name from a middleware without paths.
CString ProgramText(IProfileProperties* properties)
{
    // The first read offers room for one character only, to learn the size. ERROR_MORE_DATA leaves
    // the needed byte count in size, which the second read then uses as its capacity. If the first
    // read succeeds, the value fitted into probe, which has no room for a terminator, so the
    // string is built with an explicit length of 1.
    WCHAR probe[1] = {};
    ULONG size = sizeof(probe);
    const HRESULT hr = properties->GetProperty(kPropertyAppPath, 0, reinterpret_cast<BYTE*>(probe), 0, &size);
    CString text;
    PROFILE_APP_NAME name;
    if (hr == E_NOTIMPL && GetAppNameProperty(properties, &name) == S_OK)
        text = name.text;
    else if (hr == HRESULT_FROM_WIN32(ERROR_MORE_DATA))
        ReadPathProperty(properties, size, &text);
    else if (SUCCEEDED(hr))
        text = CString(probe, 1);
    return text;
}

} // namespace

STDMETHODIMP CProfilesPage::CEvents::QueryInterface(REFIID iid, void** object)
{
    return QueryEventInterface<_IProfileManagerEvents>(this, iid, object);
}

STDMETHODIMP CProfilesPage::CEvents::OnActiveProfileChanged(LONG)
{
    // The handler only posts, so the page queries the middleware and changes its list from its own
    // message handling, not inside the event call.
    m_page->PostMessage(kActiveProfileChanged);
    return S_OK;
}

CProfilesPage::CProfilesPage() : CPropertyPage(IDD_PROFILES), m_events(this) {}

const MessageMap* CProfilesPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapNotify(IDC_PROFILE_LIST, LVN_ITEMCHANGED, &CProfilesPage::OnItemChanged),
        MapNotify(IDC_PROFILE_LIST, NM_DBLCLK, &CProfilesPage::OnDoubleClick),
        MapNotify(IDC_PROFILE_LIST, NM_RCLICK, &CProfilesPage::OnRightClick),
        MapNotify(IDC_PROFILE_LIST, LVN_ENDLABELEDITW, &CProfilesPage::OnEndLabelEdit),
        MapMessage(kActiveProfileChanged, &CProfilesPage::OnActiveChanged),
        MapMessage(kCheckBoxClicked, &CProfilesPage::OnCheckBox),
        MapMessage(kRefill, &CProfilesPage::OnRefill),
        MapMessage(WM_DESTROY, &CProfilesPage::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

void CProfilesPage::DoDataExchange()
{
    DDX_Control(IDC_PROFILE_LIST, m_list);
}

BOOL CProfilesPage::OnInitDialog()
{
    // The base call comes first because m_list has no control to work on until DoDataExchange has
    // attached it.
    const BOOL result = CPropertyPage::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 70);
    m_list.InsertColumn(1, L"Application", LVCFMT_LEFT, 150);
    // The flag columns stand in the order of kFlagOfColumn. Moving a column here without moving
    // its flag there would show and toggle the wrong flag.
    m_list.InsertColumn(2, L"Auto Switch", LVCFMT_CENTER, 70);
    m_list.InsertColumn(3, L"OSD DPI", LVCFMT_CENTER, 60);
    m_list.InsertColumn(4, L"OSD Profile", LVCFMT_CENTER, 70);
    return result;
}

BOOL CProfilesPage::OnSetActive()
{
    // A manager still held means the rows were already filled from it, so the list is rebuilt only
    // when a manager has just been fetched.
    if (!m_profileManager) {
        CComRef<IDevice> device = CurrentDeviceOf(this);
        m_profileManager = GetFeature<IProfileManager>(device.Get(), IID_IProfileManager);
        if (m_profileManager)
            FillProfileList(m_profileManager.Get());
    }
    // A connection that is still advised is kept, so the sink is not advised twice; one that
    // failed to advise is replaced, which tries again.
    if (m_profileManager && !(m_connection && m_connection->IsAdvised()))
        m_connection
            = std::make_unique<CEventConnection>(m_profileManager.Get(), IID__IProfileManagerEvents, &m_events);
    return CPropertyPage::OnSetActive();
}

BOOL CProfilesPage::OnKillActive()
{
    m_connection.reset();
    // With the manager gone, the next OnSetActive fetches one from whatever device is current by
    // then and refills the list. The rows keep their profiles until that happens.
    m_profileManager.Release();
    return CPropertyPage::OnKillActive();
}

// WM_DESTROY reaches the page before its child windows are destroyed, so the list still has its
// rows here and their profile references can be given back.
LRESULT CProfilesPage::OnDestroy(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_connection.reset();
    m_profileManager.Release();
    ReleaseRows<IProfile>(m_list);
    // The sink lives inside the page: no proxy may reach it once the page is gone.
    CoDisconnectObject(&m_events, 0);
    return result;
}

CComRef<IProfileManager> CProfilesPage::Manager() const
{
    if (m_profileManager)
        return AddRefed(m_profileManager.Get());
    // The result can still be empty, when there is no device or it lacks the feature.
    // FillProfileList accepts that, and RunMenuCommand leaves early.
    CComRef<IDevice> device = CurrentDeviceOf(this);
    return GetFeature<IProfileManager>(device.Get(), IID_IProfileManager);
}

void CProfilesPage::FillProfileList(IProfileManager* manager)
{
    // The old rows must give up their profiles before new ones are added, and m_activeRow is reset
    // because an index into the old list means nothing in the new one.
    ReleaseRows<IProfile>(m_list);
    m_activeRow = -1;
    if (!manager)
        return;
    GUID activeId{};
    if (CComRef<IProfile> active = GetActiveProfile(manager))
        active->GetId(&activeId);
    // No count is asked for: the walk ends at the first index for which GetProfile fails or gives
    // no profile.
    for (LONG index = 0;; ++index) {
        // This is a raw pointer rather than a CComRef because the reference has to outlast the
        // loop: it stays with the row until ReleaseRows.
        IProfile* profile = nullptr;
        if (FAILED(manager->GetProfile(index, &profile)) || !profile)
            break;
        const int row = AppendObjectRow(m_list, index, profile);
        if (row < 0)
            break;
        CString text;
        if (ReadName(profile, &text))
            m_list.SetItemText(row, 0, text);
        if (CComRef<IProfileProperties> properties = GetFeature<IProfileProperties>(profile, IID_IProfileProperties)) {
            m_list.SetItemText(row, 1, ProgramText(properties.Get()));
            WORD flags = 0;
            if (SUCCEEDED(GetFlagsProperty(properties.Get(), &flags))) {
                int column = kFirstFlagColumn;
                for (WORD flag : kFlagOfColumn)
                    m_list.SetItemText(row, column++, (flags & flag) ? L"On" : L"");
            }
        }
        GUID id{};
        if (SUCCEEDED(profile->GetId(&id)) && IsEqualGUID(id, activeId)) {
            // Goes through SetCheck so that OnItemChanged does not take the page's own mark for a
            // switch by the user.
            SetCheck(row, true);
            m_activeRow = row;
        }
    }
}

void CProfilesPage::SetCheck(int row, bool checked)
{
    // The control sends LVN_ITEMCHANGED while the state is being set, so OnItemChanged sees the
    // flag as true. The previous value is put back rather than false, so that a call made while
    // the flag is already set does not clear it too early.
    const bool setting = m_settingChecks;
    m_settingChecks = true;
    ListView_SetCheckState(m_list.m_hWnd, row, checked);
    m_settingChecks = setting;
}

void CProfilesPage::ShowActiveProfile()
{
    // Rows are matched by profile id, not by pointer. If the active profile cannot be read, or no
    // row has its id, the boxes and m_activeRow stay as they were.
    CComRef<IProfileManager> manager = Manager();
    CComRef<IProfile> active = GetActiveProfile(manager.Get());
    GUID activeId{};
    if (!active || FAILED(active->GetId(&activeId)))
        return;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        GUID id{};
        IProfile* profile = RowObject<IProfile>(m_list, row);
        if (profile && SUCCEEDED(profile->GetId(&id)) && IsEqualGUID(id, activeId)) {
            for (int other = 0; other < m_list.GetItemCount(); ++other)
                SetCheck(other, other == row);
            m_activeRow = row;
        }
    }
}

LRESULT CProfilesPage::OnActiveChanged(WPARAM, LPARAM)
{
    ShowActiveProfile();
    return 0;
}

LVHITTESTINFO CProfilesPage::HitTest(POINT point) const
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    m_list.SubItemHitTest(&hit);
    return hit;
}

LRESULT CProfilesPage::OnItemChanged(WPARAM, LPARAM l)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(l);
    // The posted message reads the new state.
    if (!m_settingChecks && IsCheckBoxSwitch(*change))
        PostMessage(kCheckBoxClicked, static_cast<WPARAM>(change->iItem), 0);
    return 0;
}

LRESULT CProfilesPage::OnCheckBox(WPARAM w, LPARAM l)
{
    const int row = static_cast<int>(w);
    IProfile* profile = RowObject<IProfile>(m_list, row);
    if (l != 0 || !profile)
        return 0;
    // The box is read now, not when the message was posted. With row 2 active, checking row 4
    // compares true with false and goes on; another message for row 2 while it is checked compares
    // true with true and stops.
    const bool checked = ListView_GetCheckState(m_list.m_hWnd, row) != 0;
    // The box already shows what the page last showed: a switch told twice acts once.
    if (checked == (row == m_activeRow))
        return 0;
    if (!checked) {
        // Clearing the active profile's box activates nothing, so the box shows the active
        // profile again rather than none at all.
        ShowActiveProfile();
        return 0;
    }
    // A refused activation clears only the new box; m_activeRow and the box of the profile active
    // so far are untouched. After a success the other boxes are cleared here at once, without
    // waiting for the middleware's event.
    if (FAILED(profile->Activate())) {
        SetCheck(row, false);
        AfxMessageBox(L"Cannot set active profile!\n", MB_OK);
        return 0;
    }
    for (int other = 0; other < m_list.GetItemCount(); ++other) {
        if (other != row)
            SetCheck(other, false);
    }
    m_activeRow = row;
    return 0;
}

LRESULT CProfilesPage::OnDoubleClick(WPARAM, LPARAM l)
{
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(l);
    const LVHITTESTINFO hit = HitTest(click->ptAction);
    if (hit.iItem < 0 || !RowObject<IProfile>(m_list, hit.iItem))
        return 0;
    // The column decides the action. Columns 2 to 4 are exactly those kFlagOfColumn covers; a
    // further case sent to ToggleFlag needs an entry there too, or the lookup would read past the
    // table.
    switch (hit.iSubItem) {
    case 0: m_list.EditLabel(hit.iItem); break;
    case 1: ChooseProgram(hit.iItem); break;
    case 2:
    case 3:
    case 4: ToggleFlag(hit.iItem, hit.iSubItem); break;
    }
    return 0;
}

void CProfilesPage::ChooseProgram(int row)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    CComRef<IProfileProperties> properties
        = GetFeature<IProfileProperties>(RowObject<IProfile>(m_list, row), IID_IProfileProperties);
    const CString path = dialog.GetPathName();
    // The size is in bytes and includes the terminator: a path of 8 characters gives (8 + 1) * 2 =
    // 18.
    const ULONG size = static_cast<ULONG>((path.GetLength() + 1) * sizeof(WCHAR));
    if (properties
        && SUCCEEDED(properties->SetProperty(kPropertyAppPath,
                                             reinterpret_cast<const BYTE*>(static_cast<LPCWSTR>(path)), 0, size, 0)))
        FillProfileList(Manager().Get());
}

void CProfilesPage::ToggleFlag(int row, int column)
{
    CComRef<IProfileProperties> properties
        = GetFeature<IProfileProperties>(RowObject<IProfile>(m_list, row), IID_IProfileProperties);
    WORD flags = 0;
    if (!properties || FAILED(GetFlagsProperty(properties.Get(), &flags)))
        return;
    // The new state is the opposite of what the cell shows: "On" asks for off, an empty cell for
    // on. The refill then shows what the middleware holds afterwards.
    if (SUCCEEDED(SetFlagProperty(properties.Get(), kFlagOfColumn[column - kFirstFlagColumn],
                                  m_list.GetItemText(row, column) != L"On")))
        FillProfileList(Manager().Get());
}

LRESULT CProfilesPage::OnEndLabelEdit(WPARAM, LPARAM l)
{
    const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(l);
    IProfile* profile = RowObject<IProfile>(m_list, info->item.iItem);
    CString name;
    // The list passes a null text when the edit was cancelled. That, and a name equal to the
    // present one, ends here without a call to SetName.
    if (!info->item.pszText || !profile || (ReadName(profile, &name) && name == info->item.pszText))
        return 0;
    if (FAILED(profile->SetName(info->item.pszText)))
        AfxMessageBox(L"Cannot change profile name", MB_OK);
    else
        PostMessage(kRefill);
    // The list never takes the label itself: a rename shows through the refill, after the edit
    // box has gone.
    return 0;
}

LRESULT CProfilesPage::OnRefill(WPARAM, LPARAM)
{
    FillProfileList(Manager().Get());
    return 0;
}

LRESULT CProfilesPage::OnRightClick(WPARAM, LPARAM l)
{
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(l);
    RunMenuCommand(TrackContextMenu(*this, IDR_PROFILE_MENU), click->iItem);
    return 0;
}

void CProfilesPage::RunMenuCommand(UINT command, int row)
{
    CComRef<IProfileManager> manager = Manager();
    // For a click beside the rows there is no profile. Creating and importing work without one,
    // while deleting, exporting and activating test for it.
    IProfile* profile = RowObject<IProfile>(m_list, row);
    if (!manager)
        return;
    switch (command) {
    case ID_MENU_NEW: {
        CComRef<IProfile> created;
        if (FAILED(manager->CreateProfile(created.Put())))
            AfxMessageBox(L"Cannot add new profile!", MB_OK);
        FillProfileList(manager.Get());
        break;
    }
    case ID_MENU_DELETE:
        if (!profile)
            break;
        if (FAILED(manager->DeleteProfile(profile)))
            AfxMessageBox(L"Cannot delete profile!", MB_OK);
        // The refill releases the rows' references, so profile must not be used after this call.
        FillProfileList(manager.Get());
        break;
    case ID_MENU_IMPORT: {
        CFileDialog dialog(TRUE, L"vmp", L"*.vmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kProfileFilter, this);
        if (dialog.DoModal() != IDOK)
            break;
        CComRef<IProfile> imported;
        manager->ImportProfile(dialog.GetPathName(), imported.Put());
        FillProfileList(manager.Get());
        break;
    }
    case ID_MENU_EXPORT:
        if (profile) {
            CFileDialog dialog(FALSE, L"vmp", L"*.vmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kProfileFilter, this);
            if (dialog.DoModal() == IDOK)
                profile->Export(dialog.GetPathName());
        }
        break;
    // No refill is needed here: the check mark moves when the manager reports
    // OnActiveProfileChanged and the page handles the posted message.
    case ID_MENU_SET_ACTIVE_PROFILE:
        if (profile)
            manager->SetActiveProfile(profile);
        break;
    case ID_MENU_RESTORE_DEFAULT:
        if (CComRef<IProfileDefaults> defaults = QueryFeature<IProfileDefaults>(profile, IID_IProfileDefaults))
            defaults->RestoreDefault();
        break;
    }
}
