/*
 * Shows and sets the mode of the current device, and prints the codes of raw input while the page
 * is active. OnSetActive reads the mode and registers for raw input; OnKillActive and OnDestroy
 * both take the registration back, with m_registered recording whether there is one. WM_INPUT then
 * runs through OnInput to ShowInput.
 */
#include "mwtest/CModePage.h"

#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/FeatureAccess.h"
#include "mwtest/RawInput.h"
#include "resources/VmMwTestAppRes.h"

#include <vector>

CModePage::CModePage() : CPropertyPage(IDD_MODE) {}

const MessageMap* CModePage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_MODE_NORMAL, BN_CLICKED, &CModePage::OnMode),
        MapCommand(IDC_MODE_DEFAULT, BN_CLICKED, &CModePage::OnMode),
        MapCommand(IDC_MODE_DRIVER, BN_CLICKED, &CModePage::OnMode),
        MapMessage(WM_INPUT, &CModePage::OnInput),
        MapMessage(WM_DESTROY, &CModePage::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

BOOL CModePage::OnSetActive()
{
    // All three are cleared first, so a device without the feature, a failed read or a mode
    // outside 1 to 3 leaves none checked.
    for (int id : {IDC_MODE_NORMAL, IDC_MODE_DEFAULT, IDC_MODE_DRIVER})
        CheckDlgButton(m_hWnd, id, BST_UNCHECKED);
    CComRef<IDevice> device = CurrentDeviceOf(this);
    LONG mode = 0;
    CComRef<IDeviceMode> feature = GetFeature<IDeviceMode>(device.Get(), IID_IDeviceMode);
    // Mode 2 checks the button with id IDC_MODE_NORMAL + 1, so the three ids must stay consecutive
    // and in mode order. OnMode relies on the same layout.
    if (feature && SUCCEEDED(feature->GetMode(&mode)) && mode >= 1 && mode <= 3)
        CheckDlgButton(m_hWnd, IDC_MODE_NORMAL + (mode - 1), BST_CHECKED);
    // While the page is shown, keystrokes reach the program only as raw input.
    RegisterInput(true);
    return CPropertyPage::OnSetActive();
}

BOOL CModePage::OnKillActive()
{
    RegisterInput(false);
    return CPropertyPage::OnKillActive();
}

LRESULT CModePage::OnDestroy(WPARAM, LPARAM)
{
    // Cancel closes the sheet without leaving the page.
    RegisterInput(false);
    return Default();
}

void CModePage::RegisterInput(bool on)
{
    // Switching off twice, on leaving and again on destruction, does nothing the second time. If
    // the removal fails, the flag stays set and the next call tries again.
    if (on)
        m_registered = RegisterRawKeyboardAndMouse(m_hWnd) != FALSE;
    else if (m_registered)
        m_registered = !RemoveRawKeyboardAndMouse();
}

LRESULT CModePage::OnMode(WPARAM w, LPARAM)
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    // The low word of w is the id of the button clicked: IDC_MODE_NORMAL + 2 gives mode 3.
    if (CComRef<IDeviceMode> feature = GetFeature<IDeviceMode>(device.Get(), IID_IDeviceMode))
        feature->SetMode(static_cast<LONG>(LOWORD(w) - IDC_MODE_NORMAL + 1));
    return 0;
}

LRESULT CModePage::OnInput(WPARAM, LPARAM l)
{
    std::vector<BYTE> buffer;
    if (ReadRawInput(l, &buffer))
        ShowInput(*reinterpret_cast<const RAWINPUT*>(buffer.data()));
    return Default();
}

void CModePage::ShowInput(const RAWINPUT& input)
{
    CString text;
    if (input.header.dwType == RIM_TYPEKEYBOARD) {
        text.Format(L"Key : Flags-0x%04x MakeCode-0x%04x", input.data.keyboard.Flags, input.data.keyboard.MakeCode);
        SetDlgItemTextW(m_hWnd, IDC_MODE_KEY, text);
    } else if (input.header.dwType == RIM_TYPEMOUSE && input.data.mouse.usButtonFlags != 0) {
        text.Format(L"Button : Flags-0x%04x ButtonData-0x%04x", input.data.mouse.usButtonFlags,
                    input.data.mouse.usButtonData);
        SetDlgItemTextW(m_hWnd, IDC_MODE_BUTTON, text);
    }
}
