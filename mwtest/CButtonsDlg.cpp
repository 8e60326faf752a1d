/*
 * Edits one assignment record through buttons that pick the kind of assignment, each kind with its
 * own lists or fields. OnInitDialog fills the combo boxes first and then lets Preselect show what
 * the caller's record holds. OnOK goes the other way: BuildRecord turns the checked kind and its
 * choices back into a record, and the caller's record is overwritten only if no problem is
 * reported. Macro and program entries carry indexes into the GUID vectors as item data, so a
 * vector and its lists must be filled together. Profiles have no such vector: their GUID text is
 * the entry itself.
 */
#include "mwtest/CButtonsDlg.h"

#include "mwtest/AssignmentText.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

#include "framework/AfxMessageBox.h"

#include <commctrl.h>

#include <cwchar>

namespace {

// The mouse functions the dialog offers, in its order: "Backward" before "Forward".
const struct
{
    LPCWSTR text;
    // Goes into the combo as item data, because position and code differ: "Backward" stands at
    // position 4 with code 5, "Forward" at position 5 with code 4.
    ULONG code;
} kFunctions[] = {
    {L"Disabled", 0},  {L"Click", 1},         {L"Menu", 2},        {L"Universal Scrolling", 3},    {L"Backward", 5},
    {L"Forward", 4},   {L"Scroll Up", 6},     {L"Scroll Down", 7}, {L"On-The-Fly-Sensitivity", 8}, {L"Dpi Up", 9},
    {L"Dpi Down", 10}, {L"Double click", 11},
};

// The position plus one is the mode kept in the record: "Run Once" is 1, "Repeat until pressed
// again" is 4.
const LPCWSTR kRepeatModes[]
    = {L"Run Once", L"Run Multile times", L"Repeat while held down", L"Repeat until pressed again"};

// Selects by item data instead of position, for the lists where the two differ: mouse function
// code 4 ends at position 5, "Forward". Without a match the combo keeps the selection it had.
void SelectByData(HWND combo, DWORD_PTR data)
{
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (GetComboData(combo, i) == data) {
            ::SendMessageW(combo, CB_SETCURSEL, i, 0);
            return;
        }
    }
}

} // namespace

// The record is kept by pointer, not copied, so it must outlive the dialog. A null macro or
// program manager just leaves its list empty.
CButtonsDlg::CButtonsDlg(CWnd* parent, IProfileManager* profileManager, ASSIGNMENT_RECORD* record,
                         IMacroManager* macroManager, IApplicationManager* applicationManager)
    : CDialog(IDD_BUTTON_MAPPING, parent),
      m_record(record),
      m_forKey(false),
      m_profileManager(AddRefed(profileManager)),
      m_macroManager(AddRefed(macroManager)),
      m_applicationManager(AddRefed(applicationManager))
{}

// The flag set here changes nothing but the window title; filling, preselecting and saving are the
// same for keys and buttons.
CButtonsDlg::CButtonsDlg(CWnd* parent, ASSIGNMENT_RECORD* record, IProfileManager* profileManager, IDevice* device)
    : CDialog(IDD_BUTTON_MAPPING, parent),
      m_record(record),
      m_forKey(true),
      m_profileManager(AddRefed(profileManager)),
      m_macroManager(GetFeature<IMacroManager>(device, IID_IMacroManager)),
      m_applicationManager(GetFeature<IApplicationManager>(device, IID_IApplicationManager))
{}

const MessageMap* CButtonsDlg::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_MAP_MACRO, CBN_DROPDOWN, &CButtonsDlg::OnDropDown),
        MapCommand(IDC_MAP_PROFILE_ID, CBN_DROPDOWN, &CButtonsDlg::OnDropDown),
        MapCommand(IDC_MAP_REPEAT_MACRO, CBN_DROPDOWN, &CButtonsDlg::OnDropDown),
        MapCommand(IDC_MAP_APPLICATION_ID, CBN_DROPDOWN, &CButtonsDlg::OnDropDown),
    };
    // Built on the first call and then shared by every instance; CDialog's own map is chained
    // behind these entries.
    static const MessageMap map = MakeMessageMap(CDialog::GetMessageMap(), entries);
    return &map;
}

LRESULT CButtonsDlg::OnDropDown(WPARAM w, LPARAM)
{
    // The low word of a WM_COMMAND's wParam is the control's identifier, so one handler serves all
    // four lists.
    FitComboDroppedWidth(Item(LOWORD(w)));
    return 0;
}

BOOL CButtonsDlg::OnInitDialog()
{
    // The lists must be filled before Preselect runs, since it can select only entries that are
    // already there.
    FillProfiles();
    FillDpiStages();
    FillApplications();
    FillMacros();
    FillFixedLists();
    // A key's dialog is named after the key: button names would misname the keys 1 to 11.
    if (m_forKey)
        SetWindowText(KeyCodeName(m_record->key));
    else
        SetWindowText(ButtonName(m_record->key) ? ButtonName(m_record->key) : L"");
    Preselect();
    return CDialog::OnInitDialog();
}

void CButtonsDlg::FillProfiles()
{
    if (!m_profileManager)
        return;
    CComRef<IProfile> profile;
    // Ends at the first index that fails or yields no profile, so a gap in the numbering would
    // hide what follows it. A profile whose GetId fails is passed over without ending the loop.
    for (LONG i = 0; SUCCEEDED(m_profileManager->GetProfile(i, profile.Put())) && profile; ++i) {
        GUID id{};
        if (SUCCEEDED(profile->GetId(&id)))
            InsertComboEntry(Item(IDC_MAP_PROFILE_ID), -1, GuidText(id));
    }
}

// Lists the stages of the active profile in rising order from 1, so stage n stands at position n -
// 1. Preselect and BuildRecord both convert on that footing. Without a DPI feature the list stays
// empty.
void CButtonsDlg::FillDpiStages()
{
    CComRef<IProfile> profile = GetActiveProfile(m_profileManager.Get());
    CComRef<IDPI> dpi = GetFeature<IDPI>(profile.Get(), IID_IDPI);
    ULONG count = 0;
    CTaskMem<DPI_XY> stages;
    if (!dpi || FAILED(dpi->GetStages(&count, stages.Put())))
        return;
    for (ULONG i = 1; i <= count; ++i) {
        CString text;
        text.Format(L"%d", static_cast<int>(i));
        InsertComboEntry(Item(IDC_MAP_DPI_STAGE), -1, text);
    }
}

void CButtonsDlg::FillApplications()
{
    if (!m_applicationManager)
        return;
    CComRef<IApplication> application;
    for (LONG i = 0; SUCCEEDED(m_applicationManager->GetApplication(i, application.Put())) && application; ++i) {
        GUID id{};
        if (FAILED(application->GetId(&id)))
            continue;
        // The GUID goes in first, so that size() - 1 is its own index. That index can fall behind
        // i: if program 1 gives no identity, program 2 is stored at index 1.
        m_applicationIds.push_back(id);
        InsertComboEntry(Item(IDC_MAP_APPLICATION_ID), -1, GuidText(id), m_applicationIds.size() - 1);
    }
}

void CButtonsDlg::FillMacros()
{
    if (!m_macroManager)
        return;
    CComRef<IMacro> macro;
    for (LONG i = 0; SUCCEEDED(m_macroManager->GetMacro(i, macro.Put())) && macro; ++i) {
        GUID id{};
        if (FAILED(macro->GetId(&id)))
            continue;
        CString name;
        ReadName(macro.Get(), &name);
        m_macroIds.push_back(id);
        const CString text = name + L" - " + GuidText(id);
        // Both macro lists get the same position and item data, so the one vector serves them
        // both. Counting from the vector instead of i leaves no hole where a macro without an
        // identity was skipped.
        const int position = static_cast<int>(m_macroIds.size() - 1);
        InsertComboEntry(Item(IDC_MAP_MACRO), position, text, m_macroIds.size() - 1);
        InsertComboEntry(Item(IDC_MAP_REPEAT_MACRO), position, text, m_macroIds.size() - 1);
    }
}

void CButtonsDlg::FillFixedLists()
{
    const LPCWSTR profileActions[] = {L"None", L"Previous", L"Next", L"Profile ID"};
    // For profile and DPI actions the position is the action value itself: Preselect selects by it
    // and BuildRecord stores it. Reordering these texts would change what gets saved.
    for (int i = 0; i < 4; ++i)
        InsertComboEntry(Item(IDC_MAP_PROFILE_ACTION), i, profileActions[i], i);
    const LPCWSTR dpiActions[] = {L"None", L"Dpi Up", L"Dpi Down", L"Dpi Stage"};
    for (int i = 0; i < 4; ++i)
        InsertComboEntry(Item(IDC_MAP_DPI_ACTION), i, dpiActions[i], i);
    // Inserted by position, so the list keeps this order although it has the sort style.
    for (int i = 0; i < 4; ++i)
        InsertComboEntry(Item(IDC_MAP_REPEAT_MODE), i, kRepeatModes[i], i + 1);
    for (int i = 0; i < static_cast<int>(ARRAYSIZE(kFunctions)); ++i)
        InsertComboEntry(Item(IDC_MAP_BUTTON_FUNCTION), i, kFunctions[i].text, kFunctions[i].code);
}

// Returns the position in the combo, not the index in the vector. When no entry matches, the -1
// makes CB_SETCURSEL clear the selection; BuildRecord then sees a missing choice and keeps the
// GUID the record already has.
int CButtonsDlg::FindGuid(UINT comboId, const std::vector<GUID>& ids, const GUID& id) const
{
    HWND combo = Item(comboId);
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const DWORD_PTR index = GetComboData(combo, i);
        // Item data that is no index into the vector is skipped before it can be used to read from
        // it.
        if (index < ids.size() && IsEqualGUID(ids[index], id))
            return i;
    }
    return -1;
}

void CButtonsDlg::Preselect()
{
    const ASSIGNMENT_RECORD& record = *m_record;
    const ULONG action = GetRecordField(record, kRecordAction);
    switch (record.type) {
    case kRecordMouse:
        CheckDlgButton(m_hWnd, IDC_MAP_BUTTONS, BST_CHECKED);
        // 11 is the highest code in kFunctions. A larger action selects nothing, and BuildRecord
        // then keeps it as long as the kind stays a mouse function.
        if (action <= 11)
            SelectByData(Item(IDC_MAP_BUTTON_FUNCTION), action);
        break;
    case kRecordMacro:
        CheckDlgButton(m_hWnd, IDC_MAP_MACROS, BST_CHECKED);
        ::SendMessageW(Item(IDC_MAP_MACRO), CB_SETCURSEL,
                       FindGuid(IDC_MAP_MACRO, m_macroIds, GetRecordField(record, kRecordId)), 0);
        break;
    case kRecordProfile:
        CheckDlgButton(m_hWnd, IDC_MAP_PROFILES, BST_CHECKED);
        if (action <= kRecordActionById)
            ::SendMessageW(Item(IDC_MAP_PROFILE_ACTION), CB_SETCURSEL, action, 0);
        // The search starts at -1, that is, from the top of the list. A profile that is no longer
        // listed gives CB_ERR, which clears the selection; BuildRecord still keeps its GUID
        // through hadProfile.
        if (action == kRecordActionById)
            ::SendMessageW(Item(IDC_MAP_PROFILE_ID), CB_SETCURSEL,
                           ::SendMessageW(Item(IDC_MAP_PROFILE_ID), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(
                                              GuidText(GetRecordField(record, kRecordProfileId))))),
                           0);
        break;
    case kRecordDpi:
        // Every action is shown, as for profile switches, so that OK keeps what was there.
        CheckDlgButton(m_hWnd, IDC_MAP_DPI, BST_CHECKED);
        if (action <= kRecordActionById)
            ::SendMessageW(Item(IDC_MAP_DPI_ACTION), CB_SETCURSEL, action, 0);
        // Stages count from 1 and positions from 0, so stage 3 selects position 2.
        if (action == kRecordActionById)
            ::SendMessageW(Item(IDC_MAP_DPI_STAGE), CB_SETCURSEL, GetRecordField(record, kRecordDpiStage) - 1, 0);
        break;
    case kRecordSingleKey: {
        CheckDlgButton(m_hWnd, IDC_MAP_SINGLEKEY, BST_CHECKED);
        const WORD scan = GetRecordField(record, kRecordMakeCode);
        const ULONG flags = GetRecordField(record, kRecordKeyFlags);
        const bool extended = (flags & kRecordFlagExtended) != 0;
        // Pause goes in as Pause: through its scan code alone it would come back as Num Lock.
        UINT virtualKey;
        BYTE modifiers = 0;
        if (scan == kNumLockOrPause && extended) {
            virtualKey = VK_PAUSE;
        } else {
            virtualKey = MapVirtualKeyW(scan, MAPVK_VSC_TO_VK_EX);
            // Some keys share a scan code and differ only in the extended flag: 0x48 is the Up
            // arrow with it and 8 on the numeric keypad without it. HOTKEYF_EXT carries that
            // difference into the control.
            if (extended && scan != kNumLockOrPause)
                modifiers = HOTKEYF_EXT;
        }
        // Zero means that the scan code has no virtual key; the hot key control is then left as it
        // is.
        if (virtualKey != 0)
            ::SendMessageW(Item(IDC_MAP_HOTKEY), HKM_SETHOTKEY, MAKEWORD(virtualKey, modifiers), 0);
        // The modifiers are shown in check boxes and not in the hot key control, and BuildRecord
        // reads them from the same boxes.
        CheckDlgButton(m_hWnd, IDC_MAP_CTRL, (flags & kRecordFlagCtrl) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(m_hWnd, IDC_MAP_ALT, (flags & kRecordFlagAlt) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(m_hWnd, IDC_MAP_SHIFT, (flags & kRecordFlagShift) ? BST_CHECKED : BST_UNCHECKED);
        break;
    }
    case kRecordMacroRepeat: {
        CheckDlgButton(m_hWnd, IDC_MAP_MACROS_REPEAT, BST_CHECKED);
        ::SendMessageW(Item(IDC_MAP_REPEAT_MACRO), CB_SETCURSEL,
                       FindGuid(IDC_MAP_REPEAT_MACRO, m_macroIds, GetRecordField(record, kRecordId)), 0);
        const BYTE mode = GetRecordField(record, kRecordRepeatMode);
        SelectByData(Item(IDC_MAP_REPEAT_MODE), mode);
        // The stored count is shown only for the mode that uses it; the other modes show 1, a
        // value BuildRecord accepts if the user switches to counted repeats.
        CString count = L"1";
        if (mode == kRecordRepeatTimes)
            count.Format(L"%d", GetRecordField(record, kRecordRepeatCount));
        SetDlgItemTextW(m_hWnd, IDC_MAP_REPEAT_COUNT, count);
        break;
    }
    case kRecordLaunch:
        CheckDlgButton(m_hWnd, IDC_MAP_APPLICATION, BST_CHECKED);
        ::SendMessageW(Item(IDC_MAP_APPLICATION_ID), CB_SETCURSEL,
                       FindGuid(IDC_MAP_APPLICATION_ID, m_applicationIds, GetRecordField(record, kRecordId)), 0);
        break;
    }
}

// Works on a copy and writes to out only at the end, so a returned problem leaves out untouched.
// The chain reads the first checked kind only; with none checked, the record comes back unchanged.
CString CButtonsDlg::BuildRecord(ASSIGNMENT_RECORD* out) const
{
    ASSIGNMENT_RECORD record = *m_record;
    // A missing choice keeps the field it would set, but only while the record already holds that
    // kind of assignment: otherwise the old bytes would be read as the new kind's.
    auto selection = [&](UINT id) { return GetComboSelection(Item(id)); };
    if (IsChecked(IDC_MAP_BUTTONS)) {
        const int chosen = selection(IDC_MAP_BUTTON_FUNCTION);
        if (chosen < 0 && record.type != kRecordMouse)
            return L"Choose a mouse function.";
        if (chosen >= 0)
            SetRecordField(record, kRecordAction,
                           static_cast<ULONG>(GetComboData(Item(IDC_MAP_BUTTON_FUNCTION), chosen)));
        // The type is set last in each branch, because the tests before it need to know the kind
        // the record held until now.
        record.type = kRecordMouse;
    } else if (IsChecked(IDC_MAP_APPLICATION) || IsChecked(IDC_MAP_MACROS)) {
        const bool program = IsChecked(IDC_MAP_APPLICATION);
        const ULONG type = program ? kRecordLaunch : kRecordMacro;
        const UINT comboId = program ? IDC_MAP_APPLICATION_ID : IDC_MAP_MACRO;
        const std::vector<GUID>& ids = program ? m_applicationIds : m_macroIds;
        const int chosen = selection(comboId);
        // A missing choice becomes ids.size(), the first index out of range, so the comparisons
        // below treat "nothing chosen" and "bad index" alike.
        const DWORD_PTR index = chosen >= 0 ? GetComboData(Item(comboId), chosen) : ids.size();
        if (index >= ids.size() && record.type != type)
            return program ? L"Choose a program." : L"Choose a macro.";
        if (index < ids.size()) {
            SetRecordField(record, kRecordId, ids[index]);
            // The repeat fields are reset with the GUID, so that nothing of an earlier repeat
            // assignment stays behind in a plain one.
            SetRecordField(record, kRecordRepeatMode, kRecordRepeatOnce);
            SetRecordField(record, kRecordRepeatCount, BYTE{0});
            SetRecordField(record, kRecordRepeatSpare, WORD{0});
        }
        record.type = type;
    } else if (IsChecked(IDC_MAP_MACROS_REPEAT)) {
        const int chosen = selection(IDC_MAP_REPEAT_MACRO);
        const DWORD_PTR index = chosen >= 0 ? GetComboData(Item(IDC_MAP_REPEAT_MACRO), chosen) : m_macroIds.size();
        const int modeChosen = selection(IDC_MAP_REPEAT_MODE);
        if (record.type != kRecordMacroRepeat && index >= m_macroIds.size())
            return L"Choose a macro.";
        if (record.type != kRecordMacroRepeat && modeChosen < 0)
            return L"Choose how the macro repeats.";
        if (index < m_macroIds.size())
            SetRecordField(record, kRecordId, m_macroIds[index]);
        // With no mode chosen, mode and count both stay as they were; the typed count is not even
        // read.
        if (modeChosen >= 0) {
            const ULONG mode = static_cast<ULONG>(GetComboData(Item(IDC_MAP_REPEAT_MODE), modeChosen));
            BYTE count = 1;
            if (mode == kRecordRepeatTimes) {
                // The count is one byte: a larger number is refused rather than cut to its low byte.
                const CString text = WindowTextOf(Item(IDC_MAP_REPEAT_COUNT));
                wchar_t* end = nullptr;
                // "12x" is refused because parsing stops at the x, "abc" because it gives 0, and
                // "300" because it exceeds 255; cut to one byte it would have become 44.
                const unsigned long value = wcstoul(text, &end, 10);
                if (text.IsEmpty() || *end != L'\0' || value < 1 || value > 255)
                    return L"The repeat count must be a number from 1 to 255.";
                count = static_cast<BYTE>(value);
            }
            SetRecordField(record, kRecordRepeatMode, static_cast<BYTE>(mode));
            SetRecordField(record, kRecordRepeatCount, count);
            SetRecordField(record, kRecordRepeatSpare, 0);
        }
        record.type = kRecordMacroRepeat;
    } else if (IsChecked(IDC_MAP_PROFILES)) {
        const int action = selection(IDC_MAP_PROFILE_ACTION);
        if (action < 0 && record.type != kRecordProfile)
            return L"Choose a profile switch.";
        if (action == kRecordActionById) {
            // A record that already switches to a profile by GUID may keep it when the list offers
            // no match, for instance after that profile was removed. A record of another kind or
            // action has no such GUID to fall back on.
            const bool hadProfile
                = record.type == kRecordProfile && GetRecordField(record, kRecordAction) == kRecordActionById;
            GUID id{};
            const int chosen = selection(IDC_MAP_PROFILE_ID);
            const bool converts = chosen >= 0 && GuidFromText(GetComboText(Item(IDC_MAP_PROFILE_ID), chosen), &id);
            if (!converts && !hadProfile)
                return L"Choose a profile.";
            if (converts)
                SetRecordField(record, kRecordProfileId, id);
        }
        if (action >= 0)
            SetRecordField(record, kRecordAction, static_cast<ULONG>(action));
        record.type = kRecordProfile;
    } else if (IsChecked(IDC_MAP_DPI)) {
        const int action = selection(IDC_MAP_DPI_ACTION);
        if (action < 0 && record.type != kRecordDpi)
            return L"Choose a DPI action.";
        if (action == kRecordActionById) {
            const int stage = selection(IDC_MAP_DPI_STAGE);
            if (stage < 0)
                return L"Choose a DPI stage.";
            SetRecordField(record, kRecordDpiStage, static_cast<ULONG>(stage + 1));
        }
        if (action >= 0)
            SetRecordField(record, kRecordAction, static_cast<ULONG>(action));
        record.type = kRecordDpi;
    } else if (IsChecked(IDC_MAP_SINGLEKEY)) {
        const WORD hotKey = static_cast<WORD>(::SendMessageW(Item(IDC_MAP_HOTKEY), HKM_GETHOTKEY, 0, 0));
        WORD scan = 0;
        bool extended = false;
        if (!ScanCodeFromHotKey(hotKey, &scan, &extended))
            return L"Press the key to assign.";
        // Built up from zero, so a modifier the user has unchecked does not survive from the old
        // record.
        ULONG flags = 0;
        if (IsChecked(IDC_MAP_SHIFT))
            flags |= kRecordFlagShift;
        if (IsChecked(IDC_MAP_CTRL))
            flags |= kRecordFlagCtrl;
        if (IsChecked(IDC_MAP_ALT))
            flags |= kRecordFlagAlt;
        if (extended)
            flags |= kRecordFlagExtended;
        SetRecordField(record, kRecordMakeCode, scan);
        SetRecordField(record, kRecordKeyFlags, flags);
        record.type = kRecordSingleKey;
    }
    *out = record;
    return CString();
}

void CButtonsDlg::OnOK()
{
    ASSIGNMENT_RECORD record{};
    const CString problem = BuildRecord(&record);
    // Returning without the base class call keeps the dialog open with the user's choices, and the
    // caller's record is still unchanged.
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK);
        return;
    }
    *m_record = record;
    CDialog::OnOK();
}
