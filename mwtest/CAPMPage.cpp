/*
 * Shows and edits the levels and event alerts of a device's APM feature. OnSetActive fetches the
 * manager and fills both lists; the handlers then write a change to the feature and read the lists
 * back from it, so the screen follows what the feature reports. Clicking or dragging a column
 * header of the levels list picks the level that Apply, Delete and Colour work on, through
 * m_selectedLevel and m_levelColour. Work that must wait until a list or header has finished its
 * own notification is posted: check box switches and the rebuild after a drag.
 */
#include "mwtest/CAPMPage.h"

#include "framework/AfxMessageBox.h"
#include "framework/CColorDialog.h"
#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/ColourSwatch.h"
#include "mwtest/DeviceFeatures.h"
#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

#include <algorithm>

namespace {

// The position is the row, and the row plus one is the event number passed to IAPMAlerts, so
// reordering the names would attach them to other events.
const LPCWSTR kEventNames[CAPMPage::kEventCount] = {
    L"OwnBaseUnderAttackEvent", L"AllyBaseUnderAttackEvent",    L"OwnUnitUnderAttackEvent", L"AllyUnitUnderAttackEvent",
    L"BuildingCompleteEvent",   L"UpgradeCompleteEvent",        L"TrainingCompleteEvent",   L"ResourceDepletedEvent",
    L"ResourceExhaustedEvent",  L"SpecializationCompleteEvent", L"ResearchCompleteEvent",   L"WarpInCompleteEvent",
    L"CalldownLaunchEvent",     L"MorphCompleteEvent",          L"MothershipStartedEvent",  L"MothershipCompletedEvent",
};

struct EventColumn
{
    LPCWSTR heading;
    int width;
};
// The position is the list's column number, which the three constants below must match. A repeat
// column stands for its number plus one: column 1 is "2x", column 4 is "5x".
const EventColumn kEventColumns[]
    = {{L"Event", 180}, {L"2x", 30}, {L"3x", 30}, {L"4x", 30}, {L"5x", 30}, {L"Color", 50}};
const int kFirstRepeatColumn = 1;
const int kLastRepeatColumn = 4;
const int kColourColumn = 5;

// Posted to rebuild the levels list once a header has finished with its own notification.
const UINT kRefillLevelsMessage = WM_APP + 1;

} // namespace

CAPMPage::CAPMPage() : CPropertyPage(IDD_APM) {}

CAPMPage::~CAPMPage() = default;

LPCWSTR CAPMPage::EventName(int row)
{
    return row >= 0 && row < kEventCount ? kEventNames[row] : nullptr;
}

int CAPMPage::RepeatColumn(LONG count)
{
    // The unsigned cast turns a negative count into a huge one, so it also ends in -1. A count of
    // 3 gives column 2, and 6 gives 0.
    const ULONG repeat = static_cast<ULONG>(count);
    if (repeat > 6)
        return -1;
    return repeat >= 2 && repeat <= 5 ? static_cast<int>(repeat) - 1 : 0;
}

COLORREF CAPMPage::InvertColour(COLORREF colour)
{
    // The mask keeps the top byte of the COLORREF zero. Pure red, 0x0000FF, becomes 0xFFFF00,
    // which is cyan.
    return (colour ^ 0xFFFFFF) & 0xFFFFFF;
}

void CAPMPage::DoDataExchange()
{
    DDX_Control(IDC_APM_LEVELS, m_levelsList);
    DDX_Control(IDC_APM_EVENTS, m_eventsList);
}

BOOL CAPMPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    if (!result)
        return result;
    m_eventsList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    for (int column = 0; column < static_cast<int>(ARRAYSIZE(kEventColumns)); ++column)
        m_eventsList.InsertColumn(column, kEventColumns[column].heading, LVCFMT_CENTER, kEventColumns[column].width);
    // The rows are made once, here; FillEventList later changes just their contents and relies on
    // all of them being present.
    for (int row = 0; row < kEventCount; ++row)
        m_eventsList.InsertItem(row, EventName(row));
    return result;
}

int CAPMPage::ReadNumber(UINT id) const
{
    WCHAR text[32] = L"";
    GetDlgItemTextW(m_hWnd, id, text, ARRAYSIZE(text));
    // Text that is no number counts as 0, without a message. The header handlers use this for the
    // lower limit, which ShowLevel has written; limits the user submits go through ReadLimit.
    return _wtoi(text);
}

CComRef<IAPMAlerts> CAPMPage::GetAlerts() const
{
    // Stays empty when there is no manager or it does not offer the interface, so callers test the
    // result.
    CComRef<IAPMAlerts> alerts;
    if (m_apmManager)
        m_apmManager->QueryInterface(__uuidof(IAPMAlerts), alerts.PutVoid());
    return alerts;
}

BOOL CAPMPage::OnSetActive()
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IAPMManager> fetched;
    // When no device or feature is found now, the manager of an earlier activation stays in use.
    // The page refuses activation only if it has none at all.
    if (device && SUCCEEDED(GetKindFeature(device.Get(), DeviceKind::AnyKind, __uuidof(IAPMManager), fetched.PutVoid()))
        && fetched.Get() != m_apmManager.Get())
        m_apmManager = std::move(fetched);
    if (!m_apmManager)
        return FALSE;

    CComRef<IAPMLevel> first;
    if (SUCCEEDED(m_apmManager->GetLevel(0, first.Put()))) {
        SetDlgItemTextW(m_hWnd, IDC_APM_LOWER, L"0");
        LONG threshold = 0;
        if (SUCCEEDED(first->GetThreshold(&threshold)))
            SetDlgItemInt(m_hWnd, IDC_APM_UPPER, static_cast<UINT>(threshold), TRUE);
        if (SUCCEEDED(first->GetColor(&m_levelColour)))
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    FillLevelList();
    FillEventList();
    return CPropertyPage::OnSetActive();
}

void CAPMPage::FillLevelList()
{
    if (!m_apmManager)
        return;
    // Every level is read before a column changes: the list paints itself while its columns are
    // made, and a band painted before its colour was known would keep the wrong one.
    struct Band
    {
        LONG threshold;
        COLORREF colour;
    };
    std::vector<Band> bands;
    CComRef<IAPMLevel> level;
    // The first index that GetLevel refuses ends the list; the number of levels is not asked for.
    for (int i = 0; SUCCEEDED(m_apmManager->GetLevel(i, level.Put())); ++i) {
        Band band{0, CLR_NONE};
        if (FAILED(level->GetThreshold(&band.threshold)))
            continue;
        if (FAILED(level->GetColor(&band.colour)))
            band.colour = CLR_NONE;
        bands.push_back(band);
    }
    m_levelColours.clear();
    for (const Band& band : bands)
        m_levelColours.push_back(band.colour);

    m_levelsList.DeleteAllItems();
    // Deletes column 0 until the list reports that none is left.
    while (m_levelsList.SendMessage(LVM_DELETECOLUMN, 0))
        ;
    LONG previous = 0;
    for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
        const LONG threshold = bands[i].threshold;
        // A column is as many pixels wide as its band: thresholds 50, 120 and 200 give widths 50,
        // 70 and 80. A threshold below the previous one gives width 0 rather than a negative
        // width.
        m_levelsList.InsertColumn(i, L"", LVCFMT_RIGHT, std::max<LONG>(threshold - previous, 0));
        CString text;
        text.Format(L"%d", static_cast<int>(threshold));
        // The single row can be inserted once the first column exists; later thresholds become its
        // subitems.
        if (m_levelsList.GetItemCount() == 0)
            m_levelsList.InsertItem(0, text);
        else
            m_levelsList.SetItemText(0, i, text);
        previous = threshold;
    }
}

void CAPMPage::FillEventList()
{
    CComRef<IAPMAlerts> alerts = GetAlerts();
    for (int row = 0; row < kEventCount; ++row) {
        const LONG event = row + 1;
        // A refresh shows the state the device holds, unchecking too; a box whose state cannot be
        // read is left as it is.
        BYTE enabled = 0;
        if (alerts && SUCCEEDED(alerts->GetEnabled(event, &enabled)))
            ShowAlertEnabled(row, enabled != 0);
        LONG repeat = 0;
        // A count that cannot be read clears the four repeat cells, while -1 from RepeatColumn
        // skips the loop and leaves them as they are.
        const int shown = alerts && SUCCEEDED(alerts->GetRepeat(event, &repeat)) ? RepeatColumn(repeat) : 0;
        if (shown >= 0)
            for (int column = kFirstRepeatColumn; column <= kLastRepeatColumn; ++column)
                m_eventsList.SetItemText(row, column, column == shown ? L"On" : L"");
        COLORREF colour = CLR_NONE;
        if (!alerts || FAILED(alerts->GetAlertColor(event, &colour)))
            colour = CLR_NONE;
        // The item data carries the colour to OnEventsCustomDraw, where CLR_NONE means that the
        // cell is drawn as usual.
        m_eventsList.SetItemData(row, colour);
    }
    // Clears the selection mark, from which OnEventsDblClk takes the row for a colour change.
    m_eventsList.SendMessage(LVM_SETSELECTIONMARK, 0, -1);
    m_eventsList.Invalidate();
}

BOOL CAPMPage::ShowLevel(int b)
{
    CComRef<IAPMLevel> level;
    if (!m_apmManager || FAILED(m_apmManager->GetLevel(b, level.Put())))
        return FALSE;
    LONG lower = 0;
    CComRef<IAPMLevel> below;
    // A level stores just its upper limit; the lower one is the threshold of the level before it.
    // With thresholds 50 and 120, level 1 shows 50 and 120, and level 0 starts at 0.
    if (b != 0 && SUCCEEDED(m_apmManager->GetLevel(b - 1, below.Put())) && FAILED(below->GetThreshold(&lower)))
        lower = 0;
    SetDlgItemInt(m_hWnd, IDC_APM_LOWER, static_cast<UINT>(lower), TRUE);
    LONG upper = 0;
    if (SUCCEEDED(level->GetThreshold(&upper)))
        SetDlgItemInt(m_hWnd, IDC_APM_UPPER, static_cast<UINT>(upper), TRUE);
    if (SUCCEEDED(level->GetColor(&m_levelColour)))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

int CAPMPage::LevelHeaderItem(LPARAM l) const
{
    // Both lists' headers carry the identifier 0: only the levels list's edits the levels.
    const auto* header = reinterpret_cast<const NMHEADERW*>(l);
    if (!header || header->hdr.hwndFrom != m_levelsList.GetHeaderCtrl())
        return -1;
    return header->iItem;
}

LRESULT CAPMPage::OnHeaderItemClick(WPARAM, LPARAM l)
{
    const int b = LevelHeaderItem(l);
    if (b >= 0 && ShowLevel(b))
        m_selectedLevel = b;
    return 0;
}

LRESULT CAPMPage::OnHeaderBeginTrack(WPARAM, LPARAM l)
{
    const int b = LevelHeaderItem(l);
    if (b >= 0) {
        // Puts the level's lower limit into its field before the drag starts; the handlers for the
        // width change and the end of the drag add the column width to that field.
        ShowLevel(b);
        m_selectedLevel = b;
    }
    return 0;
}

LRESULT CAPMPage::OnHeaderItemChanging(WPARAM, LPARAM l)
{
    const auto* header = reinterpret_cast<const NMHEADERW*>(l);
    // LevelHeaderItem is tested first because it gives -1 for a null header, which keeps the later
    // tests from dereferencing it. With a lower limit of 50, dragging the column to 90 pixels
    // shows 140 as the upper limit.
    if (LevelHeaderItem(l) >= 0 && header->pitem && (header->pitem->mask & HDI_WIDTH))
        SetDlgItemInt(m_hWnd, IDC_APM_UPPER, static_cast<UINT>(ReadNumber(IDC_APM_LOWER) + header->pitem->cxy), TRUE);
    return 0;
}

LRESULT CAPMPage::OnHeaderEndTrack(WPARAM, LPARAM l)
{
    const auto* header = reinterpret_cast<const NMHEADERW*>(l);
    const int b = LevelHeaderItem(l);
    CComRef<IAPMLevel> level;
    // The same order of tests as in OnHeaderItemChanging guards against a null header.
    if (b < 0 || !m_apmManager || !header->pitem || !(header->pitem->mask & HDI_WIDTH)
        || FAILED(m_apmManager->GetLevel(b, level.Put())))
        return 0;
    // The header still works on its columns after this notification: rebuild them afterwards.
    if (SUCCEEDED(level->SetThreshold(ReadNumber(IDC_APM_LOWER) + header->pitem->cxy)))
        PostMessage(kRefillLevelsMessage);
    return 0;
}

LRESULT CAPMPage::OnHeaderIgnored(WPARAM, LPARAM)
{
    // Zero lets the header go on tracking when it answers HDN_TRACK.
    return 0;
}

LRESULT CAPMPage::OnRefillLevels(WPARAM, LPARAM)
{
    FillLevelList();
    return 0;
}

LRESULT CAPMPage::OnLevelsCustomDraw(WPARAM, LPARAM l)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
    switch (draw->nmcd.dwDrawStage) {
    // Custom draw has to be requested stage by stage: without these two answers the list would not
    // ask about single cells, and the columns would keep their default colours.
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        // The bounds check covers a paint in which the list's columns and m_levelColours do not
        // match in number.
        if (draw->iSubItem >= 0 && static_cast<size_t>(draw->iSubItem) < m_levelColours.size()
            && m_levelColours[draw->iSubItem] != CLR_NONE) {
            draw->clrTextBk = m_levelColours[draw->iSubItem];
            draw->clrText = InvertColour(m_levelColours[draw->iSubItem]);
            // Tells the list to use the colours just changed in the structure.
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    default: return CDRF_DODEFAULT;
    }
}

LRESULT CAPMPage::OnEventsCustomDraw(WPARAM, LPARAM l)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const COLORREF colour = static_cast<COLORREF>(draw->nmcd.lItemlParam);
        RECT cell;
        if (draw->iSubItem == kColourColumn && colour != CLR_NONE
            && m_eventsList.GetSubItemRect(static_cast<int>(draw->nmcd.dwItemSpec), kColourColumn, LVIR_BOUNDS,
                                           &cell)) {
            // Text and background get the same colour, so the cell appears as a solid block.
            draw->clrText = colour;
            draw->clrTextBk = colour;
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    }
    default: return CDRF_DODEFAULT;
    }
}

bool CAPMPage::ReadLimit(UINT id, LONG* limit) const
{
    if (ReadWholeNumber(GetDlgItem(id), limit))
        return true;
    AfxMessageBox(L"A limit is a whole number from 0 to 2147483647.", MB_OK);
    return false;
}

LRESULT CAPMPage::OnAdd(WPARAM, LPARAM)
{
    CComRef<IAPMLevel> level;
    LONG upper = 0;
    // The order matters: without a manager no message box appears, and AddLevel is not reached
    // with a limit that was refused.
    if (m_apmManager && ReadLimit(IDC_APM_UPPER, &upper) && SUCCEEDED(m_apmManager->AddLevel(upper, level.Put())))
        FillLevelList();
    return 0;
}

LRESULT CAPMPage::OnDelete(WPARAM, LPARAM)
{
    CComRef<IAPMLevel> level;
    if (m_apmManager && SUCCEEDED(m_apmManager->GetLevel(m_selectedLevel, level.Put()))) {
        // The selection keeps its index afterwards, so another Delete asks for whatever level then
        // has that index.
        m_apmManager->RemoveLevel(level.Get());
        FillLevelList();
    }
    return 0;
}

LRESULT CAPMPage::OnApply(WPARAM, LPARAM)
{
    if (m_selectedLevel == -1 || !m_apmManager)
        return 0;
    LONG lower = 0, upper = 0;
    // Both limits are checked before anything is written, so a refused one leaves the levels
    // unchanged. The second is not read if the first was refused, which gives one message at most.
    if (!ReadLimit(IDC_APM_LOWER, &lower) || !ReadLimit(IDC_APM_UPPER, &upper))
        return 0;
    CComRef<IAPMLevel> level;
    // The lower limit is stored as the threshold of the level before. For level 2 with limits 50
    // and 120, level 1 gets 50 and level 2 gets 120.
    if (SUCCEEDED(m_apmManager->GetLevel(m_selectedLevel - 1, level.Put())))
        level->SetThreshold(lower);
    if (SUCCEEDED(m_apmManager->GetLevel(m_selectedLevel, level.Put())) && SUCCEEDED(level->SetThreshold(upper)))
        level->SetColor(m_levelColour);
    // Runs whether or not the writes succeeded, so the list shows the thresholds and colours the
    // feature now holds.
    FillLevelList();
    return 0;
}

LRESULT CAPMPage::OnColour(WPARAM, LPARAM)
{
    CComRef<IAPMLevel> level;
    // The level is fetched before the dialog opens, so without one the user is not asked for a
    // colour.
    if (!m_apmManager || FAILED(m_apmManager->GetLevel(m_selectedLevel, level.Put())))
        return 0;
    CColorDialog dialog(m_levelColour, CC_FULLOPEN, this);
    if (dialog.DoModal() == IDOK && SUCCEEDED(level->SetColor(dialog.GetColor()))) {
        // Follows the successful write, so a refused colour does not reach the swatch or a later
        // Apply.
        m_levelColour = dialog.GetColor();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        FillLevelList();
    }
    return 0;
}

LRESULT CAPMPage::OnDrawItem(WPARAM w, LPARAM l)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    if (w == IDC_APM_COLOR && item)
        DrawColourSwatch(*item, m_levelColour);
    return Default();
}

LRESULT CAPMPage::OnEventChanged(WPARAM, LPARAM l)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(l);
    // The posted message reads the new state.
    if (!m_settingChecks && IsCheckBoxSwitch(*change))
        PostMessage(kCheckClickedMessage, static_cast<WPARAM>(change->iItem), 0);
    return 0;
}

void CAPMPage::ShowAlertEnabled(int row, bool enabled)
{
    // The list sends its change notification from inside ListView_SetCheckState, so the flag has
    // to be set around that call. Restoring the former value, not false, keeps an outer caller's
    // setting in force.
    const bool setting = m_settingChecks;
    m_settingChecks = true;
    ListView_SetCheckState(m_eventsList.m_hWnd, row, enabled);
    m_settingChecks = setting;
    m_alertEnabled[row] = enabled;
}

LRESULT CAPMPage::OnCheckClicked(WPARAM w, LPARAM)
{
    const int row = static_cast<int>(w);
    if (!m_apmManager || row < 0 || row >= kEventCount)
        return 0;
    const bool checked = ListView_GetCheckState(m_eventsList.m_hWnd, row) != 0;
    // Switching a box on and off again before the posted messages are handled makes both read the
    // original state, and nothing is written.
    if (checked == m_alertEnabled[row])
        return 0;
    CComRef<IAPMAlerts> alerts = GetAlerts();
    // A change the device does not take is undone on the screen.
    if (!alerts || FAILED(alerts->SetEnabled(row + 1, checked ? 1 : 0)))
        ShowAlertEnabled(row, !checked);
    else
        m_alertEnabled[row] = checked;
    return 0;
}

LRESULT CAPMPage::OnEventsDblClk(WPARAM, LPARAM l)
{
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(l);
    if (!m_apmManager)
        return 0;
    const int row = click->iItem;
    const int column = click->iSubItem;
    if (row >= 0 && row < kEventCount && column >= kFirstRepeatColumn && column <= kLastRepeatColumn) {
        // Double-clicking an empty cell sets its count, and one showing "On" sets 0. An empty cell
        // in column 2 ("3x") therefore writes 3.
        if (CComRef<IAPMAlerts> alerts = GetAlerts())
            alerts->SetRepeat(row + 1, m_eventsList.GetItemText(row, column).IsEmpty() ? column + 1 : 0);
    } else if (column == kColourColumn) {
        // The row comes from the list's selection mark here, not from the click's item.
        const int mark = static_cast<int>(m_eventsList.SendMessage(LVM_GETSELECTIONMARK));
        if (mark >= 0 && mark < kEventCount) {
            CColorDialog dialog(0, 0, this);
            CComRef<IAPMAlerts> alerts;
            if (dialog.DoModal() == IDOK && (alerts = GetAlerts()))
                alerts->SetAlertColor(mark + 1, dialog.GetColor());
        }
    }
    // Reads everything back, so a change the device refused is not left on the screen, and resets
    // the selection mark.
    FillEventList();
    return 0;
}

LRESULT CAPMPage::OnDestroy(WPARAM, LPARAM)
{
    // Drops the feature with the window; a window made later has to fetch it again in OnSetActive.
    m_apmManager.Release();
    return Default();
}

const MessageMap* CAPMPage::GetMessageMap() const
{
    // The base class's map is passed along for messages not listed here. The entries with
    // identifier 0 receive the header notifications of both lists, which LevelHeaderItem tells
    // apart.
    static const MessageEntry entries[] = {
        MapMessage(WM_DESTROY, &CAPMPage::OnDestroy),
        MapNotify(0, HDN_ITEMCLICKW, &CAPMPage::OnHeaderItemClick),
        MapNotify(0, HDN_BEGINTRACKW, &CAPMPage::OnHeaderBeginTrack),
        MapNotify(0, HDN_TRACKW, &CAPMPage::OnHeaderIgnored),
        MapNotify(0, HDN_ITEMCHANGINGW, &CAPMPage::OnHeaderItemChanging),
        MapNotify(0, HDN_ENDTRACKW, &CAPMPage::OnHeaderEndTrack),
        MapNotify(0, HDN_ITEMCHANGEDW, &CAPMPage::OnHeaderIgnored),
        MapNotify(IDC_APM_LEVELS, NM_CUSTOMDRAW, &CAPMPage::OnLevelsCustomDraw),
        MapCommand(IDC_APM_ADD, BN_CLICKED, &CAPMPage::OnAdd),
        MapCommand(IDC_APM_DELETE, BN_CLICKED, &CAPMPage::OnDelete),
        MapCommand(IDC_APM_APPLY, BN_CLICKED, &CAPMPage::OnApply),
        MapCommand(IDC_APM_COLOR, BN_CLICKED, &CAPMPage::OnColour),
        MapMessage(WM_DRAWITEM, &CAPMPage::OnDrawItem),
        MapNotify(IDC_APM_EVENTS, LVN_ITEMCHANGED, &CAPMPage::OnEventChanged),
        MapNotify(IDC_APM_EVENTS, NM_DBLCLK, &CAPMPage::OnEventsDblClk),
        MapNotify(IDC_APM_EVENTS, NM_CUSTOMDRAW, &CAPMPage::OnEventsCustomDraw),
        MapMessage(kCheckClickedMessage, &CAPMPage::OnCheckClicked),
        MapMessage(kRefillLevelsMessage, &CAPMPage::OnRefillLevels),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}
