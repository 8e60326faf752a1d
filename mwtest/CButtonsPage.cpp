/*
 * Lists the buttons of the active profile with their assignments and lets a double click change
 * one. OnSetActive looks up the assignments interface afresh and fills the list from it;
 * OnKillActive and OnDestroy let it go. OnDoubleClick reads a single record, hands it to the
 * dialog, writes it back after OK and refills the list. It depends on the interface held since
 * OnSetActive and does nothing without it.
 */
#include "mwtest/CButtonsPage.h"

#include "mwtest/AssignmentText.h"
#include "mwtest/CButtonsDlg.h"
#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

#include <algorithm>

CButtonsPage::CButtonsPage() : CPropertyPage(IDD_BUTTONS) {}

const MessageMap* CButtonsPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapNotify(IDC_BUTTON_LIST, NM_DBLCLK, &CButtonsPage::OnDoubleClick),
        MapMessage(WM_DESTROY, &CButtonsPage::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

void CButtonsPage::DoDataExchange()
{
    DDX_Control(IDC_BUTTON_LIST, m_list);
}

BOOL CButtonsPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    static const ListColumn columns[] = {{L"Button", 100, LVCFMT_LEFT}, {L"Mapping", 300, LVCFMT_LEFT}};
    PrepareReportList(m_list, columns);
    return result;
}

BOOL CButtonsPage::OnSetActive()
{
    m_list.DeleteAllItems();
    // Dropped before the lookup, so that the old device's assignments are not held while the new
    // ones are being found.
    m_buttonAssignments.Release();
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IProfileManager> manager = GetMouseFeature<IProfileManager>(device.Get(), IID_IProfileManager);
    CComRef<IProfile> profile = GetActiveProfile(manager.Get());
    m_buttonAssignments = GetFeature<IButtonAssignments>(profile.Get(), IID_IButtonAssignments);
    if (m_buttonAssignments)
        FillButtonList(m_buttonAssignments.Get());
    return CPropertyPage::OnSetActive();
}

BOOL CButtonsPage::OnKillActive()
{
    m_buttonAssignments.Release();
    return CPropertyPage::OnKillActive();
}

LRESULT CButtonsPage::OnDestroy(WPARAM, LPARAM)
{
    // Covers a window that is destroyed while its tab is still the selected one.
    m_buttonAssignments.Release();
    return Default();
}

void CButtonsPage::FillButtonList(IButtonAssignments* assignments)
{
    m_list.DeleteAllItems();
    ULONG count = 0;
    if (!assignments || FAILED(assignments->GetButtonCount(&count)) || count == 0)
        return;
    CTaskMem<ASSIGNMENT_RECORD> block = CTaskMem<ASSIGNMENT_RECORD>::Allocate(count * sizeof(ASSIGNMENT_RECORD));
    // Passed in as the room in the block and read back as the number of records delivered.
    ULONG returned = count;
    if (!block || FAILED(assignments->GetAssignments(&returned, block.Get())))
        return;
    // Never past the block, whatever count the middleware gave back.
    returned = std::min(returned, count);
    for (ULONG i = 0; i < returned; ++i) {
        const ASSIGNMENT_RECORD& record = block.Get()[i];
        LPCWSTR name = ButtonName(record.key);
        // Records whose key has no button name get no row, so row and record numbers can differ:
        // if record 2 is skipped, record 3 lands in row 2. The key therefore goes along with the
        // row, and OnDoubleClick takes the button from the row's data.
        if (!name)
            continue;
        const int row = AppendRow(m_list, name, record.key);
        m_list.SetItemText(row, 1, FormatAssignmentText(record, AssignmentPage::Buttons));
    }
}

LRESULT CButtonsPage::OnDoubleClick(WPARAM, LPARAM l)
{
    if (!m_buttonAssignments || !m_list.GetSafeHwnd())
        return 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(l);
    const ULONG button = click->iItem >= 0 ? static_cast<ULONG>(m_list.GetItemData(click->iItem)) : 0;
    CComRef<IDevice> device = CurrentDeviceOf(this);
    if (!device)
        return 0;
    ASSIGNMENT_RECORD record{};
    // The key must be set before the call, as it is what tells GetAssignments which button is
    // wanted.
    record.key = button;
    ULONG one = 1;
    if (FAILED(m_buttonAssignments->GetAssignments(&one, &record)))
        return 0;

    CComRef<IProfileManager> profiles = GetFeature<IProfileManager>(device.Get(), IID_IProfileManager);
    CComRef<IMacroManager> macros = GetFeature<IMacroManager>(device.Get(), IID_IMacroManager);
    CComRef<IApplicationManager> programs = GetFeature<IApplicationManager>(device.Get(), IID_IApplicationManager);
    CButtonsDlg dialog(this, profiles.Get(), &record, macros.Get(), programs.Get());
    // The dialog edits the local record, so after Cancel there is nothing to undo; the test stops
    // there and SetAssignments is not called.
    if (dialog.DoModal() != IDOK || FAILED(m_buttonAssignments->SetAssignments(1, &record)))
        return 0;
    FillButtonList(m_buttonAssignments.Get());
    // The profile is applied again so that the device takes the change at once.
    if (CComRef<IProfile> active = GetActiveProfile(profiles.Get()))
        profiles->SetActiveProfile(active.Get());
    return 0;
}
