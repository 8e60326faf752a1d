/*
 * Lists the key assignments of the active profile and lets the user change them one at a time.
 * Selecting the tab goes from device to profile manager to active profile to key assignments, and
 * fills the list. A double click prepares one record, for the clicked row's key or for a newly
 * pressed one, and hands it to the edit step, which follows the same chain again, runs the dialog,
 * writes the record and refills the list. The key code kept as a row's item data ties the row to
 * its assignment.
 */
#include "mwtest/CKeysPage.h"

#include "mwtest/AssignmentText.h"
#include "mwtest/CButtonsDlg.h"
#include "mwtest/CNewKeyMappingDlg.h"
#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

#include <algorithm>

CKeysPage::CKeysPage() : CPropertyPage(IDD_KEYS) {}

const MessageMap* CKeysPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapNotify(IDC_KEY_LIST, NM_DBLCLK, &CKeysPage::OnDoubleClick),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

void CKeysPage::DoDataExchange()
{
    DDX_Control(IDC_KEY_LIST, m_list);
}

BOOL CKeysPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    static const ListColumn columns[]
        = {{L"Make Code", 100, LVCFMT_LEFT}, {L"Keys", 100, LVCFMT_LEFT}, {L"Mapping", 300, LVCFMT_LEFT}};
    PrepareReportList(m_list, columns);
    return result;
}

BOOL CKeysPage::OnSetActive()
{
    // Cleared before the lookup, so a device without key assignments shows an empty list and not
    // the previous device's keys.
    m_list.DeleteAllItems();
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IProfileManager> manager = GetFeature<IProfileManager>(device.Get(), IID_IProfileManager);
    CComRef<IProfile> profile = GetActiveProfile(manager.Get());
    if (CComRef<IKeyAssignments> keys = GetFeature<IKeyAssignments>(profile.Get(), IID_IKeyAssignments))
        FillKeyList(keys.Get());
    return CPropertyPage::OnSetActive();
}

void CKeysPage::FillKeyList(IKeyAssignments* assignments)
{
    KEY_COUNT keys{};
    if (!assignments || FAILED(assignments->GetKeyCount(&keys)))
        return;
    CTaskMem<ASSIGNMENT_RECORD> block
        = CTaskMem<ASSIGNMENT_RECORD>::Allocate(static_cast<SIZE_T>(keys.count) * sizeof(ASSIGNMENT_RECORD));
    // Goes in as the block's capacity in records; the call may change it.
    ULONG returned = keys.count;
    if (!block || FAILED(assignments->GetAssignments(&returned, block.Get())))
        return;
    m_list.DeleteAllItems();
    // Never past the block, whatever count the middleware gave back.
    returned = std::min(returned, keys.count);
    for (ULONG i = 0; i < returned; ++i) {
        const ASSIGNMENT_RECORD& record = block.Get()[i];
        CString code;
        code.Format(L"%08x", static_cast<unsigned>(record.key));
        const int row = AppendRow(m_list, code, record.key);
        m_list.SetItemText(row, 1, KeyCodeName(record.key));
        m_list.SetItemText(row, 2, FormatAssignmentText(record, AssignmentPage::Keys));
    }
}

LRESULT CKeysPage::OnDoubleClick(WPARAM, LPARAM l)
{
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(l);
    CTaskMem<ASSIGNMENT_RECORD> record = CTaskMem<ASSIGNMENT_RECORD>::Allocate(sizeof(ASSIGNMENT_RECORD));
    if (!record)
        return 0;
    // The index is -1 when the click hits no row, which leads to the new-key path below.
    if (click->iItem >= 0) {
        // Only the key is set here; EditKey reads the record before the dialog opens.
        record->key = static_cast<ULONG>(m_list.GetItemData(click->iItem));
        EditKey(record.Get(), true);
        return 0;
    }
    ULONG keyCode = 0;
    CNewKeyMappingDlg ask(this, &keyCode);
    if (ask.DoModal() != IDOK)
        return 0;
    // The new key is first proposed as mapped to itself.
    record->key = keyCode;
    record->type = kRecordSingleKey;
    SetRecordField(*record.Get(), kRecordMakeCode, RecordKeyMakeCode(keyCode));
    // Either prefix bit marks the key as extended; a key with neither gets 0.
    SetRecordField(*record.Get(), kRecordKeyFlags,
                   (RecordKeyPrefix(keyCode) & (kRecordKeyE0 | kRecordKeyE1)) ? kRecordFlagExtended : 0);
    EditKey(record.Get(), false);
    return 0;
}

void CKeysPage::EditKey(ASSIGNMENT_RECORD* record, bool readFirst)
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IProfileManager> manager = GetFeature<IProfileManager>(device.Get(), IID_IProfileManager);
    CComRef<IProfile> profile = GetActiveProfile(manager.Get());
    CComRef<IKeyAssignments> keys = GetFeature<IKeyAssignments>(profile.Get(), IID_IKeyAssignments);
    if (!keys)
        return;
    ULONG one = 1;
    // A new key skips this read and so keeps the self-mapping its caller proposed.
    if (readFirst && FAILED(keys->GetAssignments(&one, record)))
        return;
    CButtonsDlg dialog(this, record, manager.Get(), device.Get());
    if (dialog.DoModal() != IDOK || FAILED(keys->SetAssignments(1, record)))
        return;
    FillKeyList(keys.Get());
    // The same profile that was fetched above is made active again after the write, so the user's
    // choice of profile does not change.
    manager->SetActiveProfile(profile.Get());
}
