/*
 * Shows a device's acceleration switch and level, and writes the user's changes straight back. The
 * feature is fetched from the current device on each use instead of being kept, so a handler acts
 * on the device that is current at that moment. OnSetActive loads the controls, and the click and
 * scroll handlers write them.
 */
#include "mwtest/CAccelerationPage.h"

#include "VmMwApi.h"
#include "middleware/ComRef.h"
#include "mwtest/CVmMwApiSheet.h"
#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

#include <commctrl.h>

namespace {

CComRef<IAcceleration> GetAcceleration(const CWnd& page)
{
    // Empty when there is no device or it lacks the feature; callers then skip their reads or
    // writes.
    CComRef<IAcceleration> acceleration;
    if (CComRef<IDevice> device = CurrentDeviceOf(&page))
        device->GetFeature(__uuidof(IAcceleration), acceleration.PutVoid());
    return acceleration;
}

} // namespace

CAccelerationPage::CAccelerationPage() : CPropertyPage(IDD_ACCELERATION) {}

BOOL CAccelerationPage::OnInitDialog()
{
    // Has to precede OnSetActive's TBM_SETPOS, because a trackbar limits the position to its
    // range.
    SendDlgItemMessageW(m_hWnd, IDC_ACCEL_LEVEL, TBM_SETRANGE, TRUE, MAKELPARAM(1, 10));
    return CPropertyPage::OnInitDialog();
}

BOOL CAccelerationPage::OnSetActive()
{
    if (CComRef<IAcceleration> acceleration = GetAcceleration(*this)) {
        LONG enabled = 0;
        if (SUCCEEDED(acceleration->IsEnabled(&enabled))) {
            CheckDlgButton(m_hWnd, IDC_ACCEL_ENABLED, enabled ? BST_CHECKED : BST_UNCHECKED);
            ::EnableWindow(GetDlgItem(IDC_ACCEL_LEVEL), enabled != 0);
        }
        LONG level = 0;
        if (SUCCEEDED(acceleration->GetLevel(&level)))
            SendDlgItemMessageW(m_hWnd, IDC_ACCEL_LEVEL, TBM_SETPOS, TRUE, level);
    }
    return CPropertyPage::OnSetActive();
}

LRESULT CAccelerationPage::OnEnabledClicked(WPARAM, LPARAM)
{
    const bool enabled = IsDlgButtonChecked(m_hWnd, IDC_ACCEL_ENABLED) == BST_CHECKED;
    ::EnableWindow(GetDlgItem(IDC_ACCEL_LEVEL), enabled);
    if (CComRef<IAcceleration> acceleration = GetAcceleration(*this)) {
        if (enabled)
            acceleration->Enable();
        else
            acceleration->Disable();
    }
    return 0;
}

LRESULT CAccelerationPage::OnHScroll(WPARAM w, LPARAM l)
{
    const HWND bar = reinterpret_cast<HWND>(l);
    // Dragging sends many scroll messages; writing at SB_ENDSCROLL stores the final level once.
    // The null test keeps a scroll message without a control from matching a missing trackbar.
    if (bar && bar == GetDlgItem(IDC_ACCEL_LEVEL) && LOWORD(w) == SB_ENDSCROLL) {
        if (CComRef<IAcceleration> acceleration = GetAcceleration(*this))
            acceleration->SetLevel(static_cast<LONG>(::SendMessageW(bar, TBM_GETPOS, 0, 0)));
    }
    return Default();
}

const MessageMap* CAccelerationPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_ACCEL_ENABLED, BN_CLICKED, &CAccelerationPage::OnEnabledClicked),
        MapMessage(WM_HSCROLL, &CAccelerationPage::OnHScroll),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}
