/*
 * Drives a page that shows and edits a table of x and y stages, one of them active, together with
 * the current resolution. The feature comes from the current device's active profile and stays in
 * m_feature until Leave. Edits to the table read it whole from the device, change it and send it
 * back with SetStages. Derived pages supply the feature's id and subscribe to its events through
 * Connect and Disconnect. Stage numbers count from 1 and list entries from 0, so the code converts
 * wherever the two meet.
 */
#include "mwtest/CStageTablePage.h"

#include "framework/AfxMessageBox.h"
#include "middleware/TaskMem.h"
#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/DeviceFeatures.h"
#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

#include <commctrl.h>

#include <vector>

namespace {

const WCHAR kActiveMarker = L'>';
const LPCWSTR kApplyFailure = L"Cannot set active Dpi level!!!";

// The track bars that move together, each with its edit, under their check box.
struct TrackPair
{
    // All five are control ids; paired is the check box that makes the two bars follow each other.
    UINT first, firstText, second, secondText, paired;
};
const TrackPair kPairs[] = {
    {IDC_STAGE_X, IDC_STAGE_X_TEXT, IDC_STAGE_Y, IDC_STAGE_Y_TEXT, IDC_STAGE_PAIRED},
    {IDC_CURRENT_X, IDC_CURRENT_X_TEXT, IDC_CURRENT_Y, IDC_CURRENT_Y_TEXT, IDC_CURRENT_PAIRED},
};

const UINT kTrackBars[] = {IDC_CURRENT_X, IDC_CURRENT_Y, IDC_STAGE_X, IDC_STAGE_Y};

// The device's stage table, freed when it goes.
struct StageTable
{
    ULONG count = 0;
    CTaskMem<DPI_XY> stages;

    HRESULT Read(IDPI* feature) { return feature->GetStages(&count, stages.Put()); }
    // Stage n (from 1), or NULL outside the table.
    const DPI_XY* Stage(ULONG n) const { return n >= 1 && n <= count && stages ? &stages.Get()[n - 1] : nullptr; }
};

} // namespace

CStageTablePage::CStageTablePage(UINT templateId, REFIID featureIid)
    : CPropertyPage(templateId), m_featureIid(featureIid)
{}

CString CStageTablePage::StageText(ULONG stage, bool active)
{
    CString text;
    // The leading character must stay equal to kActiveMarker, by which MoveActiveMarker finds the
    // marked entry.
    text.Format(active ? L">Stage %lu" : L"Stage %lu", static_cast<unsigned long>(stage));
    return text;
}

void CStageTablePage::Fetch()
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    // A failure is not reported from here; callers test m_feature instead.
    if (device)
        GetActiveProfileFeature(device.Get(), DeviceKind::MouseOnly, m_featureIid, m_feature.PutVoid());
}

BOOL CStageTablePage::OnInitDialog()
{
    Fetch();
    LONG minimum = 0, maximum = 0, step = 0;
    // The ranges are set before OnSetActive sets the first positions, because a track bar limits a
    // position to its range.
    if (m_feature && SUCCEEDED(m_feature->GetRange(&minimum, &maximum, &step))) {
        for (UINT id : kTrackBars) {
            SendDlgItemMessageW(m_hWnd, id, TBM_SETRANGEMIN, FALSE, minimum);
            SendDlgItemMessageW(m_hWnd, id, TBM_SETRANGEMAX, FALSE, maximum);
            SendDlgItemMessageW(m_hWnd, id, TBM_SETTICFREQ, step, 0);
        }
    }
    return CPropertyPage::OnInitDialog();
}

BOOL CStageTablePage::OnSetActive()
{
    // The first activation uses the feature OnInitDialog fetched; later ones fetch again, because
    // OnKillActive released it.
    if (!m_feature)
        Fetch();
    if (m_feature) {
        DPI_XY current{};
        if (SUCCEEDED(m_feature->GetCurrentDPI(&current)))
            ShowCurrentDpi(current.x, current.y);
        STAGE_LIMITS limits{};
        if (SUCCEEDED(m_feature->GetStageLimits(&limits))) {
            StageTable table;
            // This table supplies just the count for the number box and the up-down control;
            // FillStageList reads its own. A failed read shows 0 and leaves the list alone.
            if (FAILED(table.Read(m_feature.Get())))
                table.count = 0;
            else
                FillStageList();
            SetDlgItemInt(m_hWnd, IDC_STAGE_COUNT, table.count, FALSE);
            // The lower limit of 1 keeps the user from stepping down to an empty table.
            SendDlgItemMessageW(m_hWnd, IDC_STAGE_COUNT_SPIN, UDM_SETRANGE32, 1, limits.maxStages);
            SendDlgItemMessageW(m_hWnd, IDC_STAGE_COUNT_SPIN, UDM_SETPOS32, 0, static_cast<LPARAM>(table.count));
        }
        Connect();
    }
    return CPropertyPage::OnSetActive();
}

// This can run several times in a row, from OnKillActive, OnDestroy and a derived destructor, so
// Disconnect has to cope with having nothing to drop. The subscription ends before the feature it
// was made on is released.
void CStageTablePage::Leave()
{
    Disconnect();
    m_feature.Release();
}

BOOL CStageTablePage::OnKillActive()
{
    Leave();
    return CPropertyPage::OnKillActive();
}

LRESULT CStageTablePage::OnDestroy(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    Leave();
    return result;
}

void CStageTablePage::ShowCurrentDpi(LONG x, LONG y)
{
    // TBM_SETPOS sends no WM_HSCROLL, so OnHScroll does not run and a checked pair box does not
    // overwrite one axis with the other.
    SendDlgItemMessageW(m_hWnd, IDC_CURRENT_X, TBM_SETPOS, TRUE, x);
    SetDlgItemInt(m_hWnd, IDC_CURRENT_X_TEXT, static_cast<UINT>(x), TRUE);
    SendDlgItemMessageW(m_hWnd, IDC_CURRENT_Y, TBM_SETPOS, TRUE, y);
    SetDlgItemInt(m_hWnd, IDC_CURRENT_Y_TEXT, static_cast<UINT>(y), TRUE);
}

void CStageTablePage::ShowStage(ULONG stage)
{
    // The values are read from the device each time, so positions moved on the track bars but not
    // applied are replaced.
    StageTable table;
    if (!m_feature || FAILED(table.Read(m_feature.Get())))
        return;
    // Only a stage inside the table the device gave is read.
    if (const DPI_XY* values = table.Stage(stage)) {
        SendDlgItemMessageW(m_hWnd, IDC_STAGE_X, TBM_SETPOS, TRUE, values->x);
        SetDlgItemInt(m_hWnd, IDC_STAGE_X_TEXT, static_cast<UINT>(values->x), TRUE);
        SendDlgItemMessageW(m_hWnd, IDC_STAGE_Y, TBM_SETPOS, TRUE, values->y);
        SetDlgItemInt(m_hWnd, IDC_STAGE_Y_TEXT, static_cast<UINT>(values->y), TRUE);
    }
}

void CStageTablePage::FillStageList()
{
    const HWND list = GetDlgItem(IDC_STAGE_LIST);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    StageTable table;
    if (!m_feature || FAILED(table.Read(m_feature.Get())))
        return;
    for (ULONG stage = 1; stage <= table.count; ++stage)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StageText(stage, false).GetString()));
    ULONG active = 0;
    // Without a readable active stage inside the table, no entry is marked and nothing is shown.
    if (SUCCEEDED(m_feature->GetActiveStage(&active)) && table.Stage(active)) {
        // Stage 3 is entry 2.
        MoveActiveMarker(static_cast<int>(active) - 1);
        ShowStage(active);
    }
}

// A list box cannot change an entry's text in place, so the entry is deleted and inserted again at
// the same index. A selected entry loses its selection this way.
void CStageTablePage::ReplaceEntry(int index, const CString& text)
{
    const HWND list = GetDlgItem(IDC_STAGE_LIST);
    ::SendMessageW(list, LB_DELETESTRING, index, 0);
    ::SendMessageW(list, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.GetString()));
}

void CStageTablePage::MoveActiveMarker(int k)
{
    const HWND list = GetDlgItem(IDC_STAGE_LIST);
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    // Every old marker is removed before the new one is set. With entry 0 marked and k = 2,
    // ">Stage 1" becomes "Stage 1" and "Stage 3" becomes ">Stage 3". The selection is set last
    // because replacing the entry would drop it.
    for (int i = 0; i < count; ++i) {
        CString text;
        const int length = static_cast<int>(::SendMessageW(list, LB_GETTEXTLEN, i, 0));
        ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.GetBuffer(length)));
        text.ReleaseBuffer(length);
        if (text.GetAt(0) == kActiveMarker)
            ReplaceEntry(i, text.Mid(1));
    }
    // An index outside the list just leaves no entry marked.
    if (k < 0 || k >= count)
        return;
    ReplaceEntry(k, StageText(static_cast<ULONG>(k) + 1, true));
    ::SendMessageW(list, LB_SETCURSEL, k, 0);
}

LRESULT CStageTablePage::OnStageSelChange(WPARAM, LPARAM)
{
    const LRESULT selected = SendDlgItemMessageW(m_hWnd, IDC_STAGE_LIST, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR)
        ShowStage(static_cast<ULONG>(selected) + 1);
    return 0;
}

LRESULT CStageTablePage::OnStageDblClk(WPARAM, LPARAM)
{
    const LRESULT selected = SendDlgItemMessageW(m_hWnd, IDC_STAGE_LIST, LB_GETCURSEL, 0, 0);
    if (!m_feature || selected == LB_ERR)
        return 0;
    // The marker moves only once the device has accepted the stage, so the list does not show a
    // stage as active that was refused.
    if (SUCCEEDED(m_feature->SetActiveStage(static_cast<ULONG>(selected) + 1)))
        MoveActiveMarker(static_cast<int>(selected));
    return 0;
}

LRESULT CStageTablePage::OnApplyCurrent(WPARAM, LPARAM)
{
    if (!m_feature)
        return 0;
    const LONG x = static_cast<LONG>(SendDlgItemMessageW(m_hWnd, IDC_CURRENT_X, TBM_GETPOS, 0, 0));
    const bool paired = IsDlgButtonChecked(m_hWnd, IDC_CURRENT_PAIRED) == BST_CHECKED;
    // While the pair box is checked the x position counts for both axes, whatever the y bar shows.
    const LONG y = paired ? x : static_cast<LONG>(SendDlgItemMessageW(m_hWnd, IDC_CURRENT_Y, TBM_GETPOS, 0, 0));
    if (FAILED(m_feature->SetCurrentDPI(x, y)))
        AfxMessageBox(paired ? PairedApplyFailure() : kApplyFailure, MB_OK);
    return 0;
}

LRESULT CStageTablePage::OnApplyStage(WPARAM, LPARAM)
{
    // SetStages takes the whole table, so it is read first and a single entry is changed in place;
    // the other stages go back as the device gave them.
    StageTable table;
    if (!m_feature || FAILED(table.Read(m_feature.Get())))
        return 0;
    // Only a selected stage of the table is changed.
    const LRESULT selected = SendDlgItemMessageW(m_hWnd, IDC_STAGE_LIST, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR || !table.Stage(static_cast<ULONG>(selected) + 1))
        return 0;
    DPI_XY& stage = table.stages.Get()[selected];
    stage.x = static_cast<LONG>(SendDlgItemMessageW(m_hWnd, IDC_STAGE_X, TBM_GETPOS, 0, 0));
    stage.y = IsDlgButtonChecked(m_hWnd, IDC_STAGE_PAIRED) == BST_CHECKED
        ? stage.x
        : static_cast<LONG>(SendDlgItemMessageW(m_hWnd, IDC_STAGE_Y, TBM_GETPOS, 0, 0));
    m_feature->SetStages(table.count, table.stages.Get());
    return 0;
}

// m_feature is used here without a test, so the caller must have made one, as OnVScroll does. A
// count of 0 or above the device's limit is ignored.
void CStageTablePage::SetStageCount(ULONG count)
{
    STAGE_LIMITS limits{};
    if (FAILED(m_feature->GetStageLimits(&limits)) || count == 0 || count > static_cast<ULONG>(limits.maxStages))
        return;
    StageTable table;
    if (FAILED(table.Read(m_feature.Get())))
        return;
    // The table handed over holds count stages: kept ones as they are, added ones as a copy of
    // the last stage (of the current resolution when there was none).
    std::vector<DPI_XY> stages(count);
    DPI_XY fill{};
    if (const DPI_XY* last = table.Stage(table.count))
        fill = *last;
    else if (FAILED(m_feature->GetCurrentDPI(&fill)))
        return;
    // With x values 400 and 800 in the table, a count of 4 gives 400, 800, 800, 800, and a count
    // of 1 keeps only 400.
    for (ULONG i = 0; i < count; ++i)
        stages[i] = i < table.count ? table.stages.Get()[i] : fill;
    const HRESULT hr = m_feature->SetStages(count, stages.data());
    if (SUCCEEDED(hr)) {
        SetDlgItemInt(m_hWnd, IDC_STAGE_COUNT, count, FALSE);
        FillStageList();
    } else {
        // The device keeps the number it had, whatever the failure: the up-down control goes back
        // to it, or its next click would count from a number the device never took.
        SendDlgItemMessageW(m_hWnd, IDC_STAGE_COUNT_SPIN, UDM_SETPOS32, 0, static_cast<LPARAM>(table.count));
    }
}

LRESULT CStageTablePage::OnVScroll(WPARAM w, LPARAM l)
{
    const HWND spin = GetDlgItem(IDC_STAGE_COUNT_SPIN);
    // SB_ENDSCROLL arrives when the button is let go, so holding it down sends one new table at
    // the end rather than one per step. The window test leaves out scrolling by other controls.
    if (m_feature && LOWORD(w) == SB_ENDSCROLL && reinterpret_cast<HWND>(l) == spin) {
        const LRESULT position = ::SendMessageW(spin, UDM_GETPOS32, 0, 0);
        if (position > 0)
            SetStageCount(static_cast<ULONG>(position));
    }
    return Default();
}

LRESULT CStageTablePage::OnHScroll(WPARAM, LPARAM l)
{
    const HWND bar = reinterpret_cast<HWND>(l);
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(bar));
    for (const TrackPair& pair : kPairs) {
        if (id != pair.first && id != pair.second)
            continue;
        // Dragging changes only the controls; the device gets the values when one of the apply
        // buttons is clicked.
        const LONG position = static_cast<LONG>(::SendMessageW(bar, TBM_GETPOS, 0, 0));
        SetDlgItemInt(m_hWnd, id == pair.first ? pair.firstText : pair.secondText, static_cast<UINT>(position), TRUE);
        // With the stage pair checked, moving the y bar to 800 also sets the x bar and its text to
        // 800. Setting the partner raises no further WM_HSCROLL, so the two bars do not answer
        // each other.
        if (IsDlgButtonChecked(m_hWnd, pair.paired) == BST_CHECKED) {
            SendDlgItemMessageW(m_hWnd, id == pair.first ? pair.second : pair.first, TBM_SETPOS, TRUE, position);
            SetDlgItemInt(m_hWnd, id == pair.first ? pair.secondText : pair.firstText, static_cast<UINT>(position),
                          TRUE);
        }
    }
    return Default();
}

const MessageMap* CStageTablePage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_HSCROLL, &CStageTablePage::OnHScroll),
        MapMessage(WM_DESTROY, &CStageTablePage::OnDestroy),
        MapMessage(WM_VSCROLL, &CStageTablePage::OnVScroll),
        MapCommand(IDC_STAGE_LIST, LBN_DBLCLK, &CStageTablePage::OnStageDblClk),
        MapCommand(IDC_STAGE_LIST, LBN_SELCHANGE, &CStageTablePage::OnStageSelChange),
        MapCommand(IDC_STAGE_APPLY_CURRENT, BN_CLICKED, &CStageTablePage::OnApplyCurrent),
        MapCommand(IDC_STAGE_APPLY_STAGE, BN_CLICKED, &CStageTablePage::OnApplyStage),
    };
    // The base class's map is passed along so that messages not listed here are still looked up
    // there. CSensitivityScalerPage has no map of its own and relies on this one.
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}
