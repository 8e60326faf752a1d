/*
 * Lists the named lights of the active profile and lets the user switch one on or off and set its
 * colour, effect and brightness. The list stores only light ids: each action looks the selected
 * light up afresh and asks it for the capability it needs. Selecting a light copies its state into
 * the controls, and changing a control writes back to the light. A flag marks text that the page
 * itself puts in a field, so that filling in the duration is not mistaken for the user typing.
 */
#include "mwtest/CLEDPage.h"

#include "framework/AfxMessageBox.h"
#include "framework/CColorDialog.h"
#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/DeviceFeatures.h"
#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

#include <commctrl.h>

namespace {

struct LightName
{
    LONG id;
    LPCWSTR name;
};

// The ids have gaps: 6, 8 and 9 have no name, and OnSetActive leaves a light without a name off
// the list.
const LightName kLightNames[] = {
    {1, L"SCROLL WHEEL"}, {2, L"DPI"},          {3, L"BATTERY"},    {4, L"LOGO"},
    {5, L"BACKLIGHT"},    {7, L"MACRO RECORD"}, {10, L"UNDERGLOW"}, {11, L"SIDESTRIPE"},
};

// The effect list's positions are the effect codes.
const LPCWSTR kEffects[] = {L"None", L"Blinking", L"Pulsating", L"SWControl", L"Apm"};
const LONG kEffectNone = 0;
const LONG kEffectApm = 4;

const UINT kEffectControls[]
    = {IDC_LED_EFFECT, IDC_LED_DURATION_LABEL, IDC_LED_DURATION, IDC_LED_DELAY_LABEL, IDC_LED_DELAY};

// Comes back empty both for a null light and for one that refuses the interface, so callers need a
// single test.
template <class Capability> CComRef<Capability> Capable(ILED* led)
{
    CComRef<Capability> capability;
    if (led)
        led->QueryInterface(__uuidof(Capability), capability.PutVoid());
    return capability;
}

} // namespace

CLEDPage::CLEDPage() : CPropertyPage(IDD_LED) {}

LPCWSTR CLEDPage::LightName(LONG id)
{
    for (const auto& light : kLightNames)
        if (light.id == id)
            return light.name;
    return nullptr;
}

void CLEDPage::DoDataExchange()
{
    DDX_Control(IDC_LED_COLOR, m_colour);
}

BOOL CLEDPage::OnInitDialog()
{
    ::EnableWindow(GetDlgItem(IDC_LED_ON), FALSE);
    // The combo box must keep this order, because ShowEffect and WriteEffect use its position as
    // the effect code: the fourth entry, SWControl, is 3.
    for (LPCWSTR effect : kEffects)
        SendDlgItemMessageW(m_hWnd, IDC_LED_EFFECT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(effect));
    SendDlgItemMessageW(m_hWnd, IDC_LED_BRIGHTNESS, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    return CPropertyPage::OnInitDialog();
}

// Looked up on each call and not cached, so a change of device or active profile takes effect at
// the next use.
HRESULT CLEDPage::GetLights(ILEDCollection** lights)
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    if (!device)
        return E_FAIL;
    return GetActiveProfileFeature(device.Get(), DeviceKind::AnyKind, __uuidof(ILEDCollection),
                                   reinterpret_cast<void**>(lights));
}

BOOL CLEDPage::OnSetActive()
{
    const HWND list = GetDlgItem(IDC_LED_LIST);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    CComRef<ILEDCollection> lights;
    if (SUCCEEDED(GetLights(lights.Put()))) {
        CComRef<ILED> led;
        // The collection is walked without asking for a count; the first index that GetLED refuses
        // ends it.
        for (LONG index = 0; SUCCEEDED(lights->GetLED(index, led.Put())); ++index) {
            LONG id = 0;
            LPCWSTR name = SUCCEEDED(led->GetLEDId(&id)) ? LightName(id) : nullptr;
            if (!name)
                continue;
            // LB_ADDSTRING returns where the entry landed, which in a sorted list need not be the
            // end, so the id is attached at that position.
            const LRESULT entry = ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
            ::SendMessageW(list, LB_SETITEMDATA, entry, id);
        }
    }
    OnSelChange(0, 0);
    return CPropertyPage::OnSetActive();
}

// Matches by id because list positions and collection indexes can differ: if the collection holds
// ids 1, 6 and 4, the light with id 6 is not listed, so LOGO cannot be at list position 2 although
// its index is 2. E_FAIL covers no selection, no collection and an id that is no longer there. On
// success the caller owns one reference, added here because candidate drops its own on return.
HRESULT CLEDPage::GetSelectedLED(ILED** led)
{
    if (!led)
        return E_POINTER;
    *led = nullptr;
    const HWND list = GetDlgItem(IDC_LED_LIST);
    const LRESULT selected = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR)
        return E_FAIL;
    const LONG wanted = static_cast<LONG>(::SendMessageW(list, LB_GETITEMDATA, selected, 0));
    CComRef<ILEDCollection> lights;
    if (FAILED(GetLights(lights.Put())))
        return E_FAIL;
    CComRef<ILED> candidate;
    for (LONG index = 0; SUCCEEDED(lights->GetLED(index, candidate.Put())); ++index) {
        LONG id = 0;
        if (SUCCEEDED(candidate->GetLEDId(&id)) && id == wanted) {
            *led = candidate.Get();
            (*led)->AddRef();
            return S_OK;
        }
    }
    return E_FAIL;
}

// Changing an edit control's text raises EN_CHANGE before the call returns, and OnDurationChange
// ignores it while the flag is set. The earlier value is restored, not simply cleared, so a call
// made under an outer guard leaves that guard in force.
void CLEDPage::SetText(UINT id, LONG value)
{
    const bool setting = m_settingText;
    m_settingText = true;
    SetDlgItemInt(m_hWnd, id, static_cast<UINT>(value), TRUE);
    m_settingText = setting;
}

void CLEDPage::Show(UINT id, bool show, bool enable)
{
    const HWND control = GetDlgItem(id);
    ::EnableWindow(control, enable);
    ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void CLEDPage::HideEffect()
{
    for (UINT id : kEffectControls)
        ::ShowWindow(GetDlgItem(id), SW_HIDE);
}

// A code outside the table clears the combo box selection and counts as untimed. Mode 1 with
// duration 500 selects Blinking and shows 500 in an enabled field; mode 4 with the same duration
// selects Apm and shows 0 in a disabled one. The delay is visible but disabled in either case.
void CLEDPage::ShowEffect(LONG mode, LONG duration, LONG delay)
{
    const bool known = mode >= 0 && mode < static_cast<LONG>(ARRAYSIZE(kEffects));
    SendDlgItemMessageW(m_hWnd, IDC_LED_EFFECT, CB_SETCURSEL, known ? mode : -1, 0);
    // None and Apm have no duration; the other effects run for one.
    const bool timed = known && mode != kEffectNone && mode != kEffectApm;
    SetText(IDC_LED_DURATION, timed ? duration : 0);
    SetText(IDC_LED_DELAY, timed ? delay : 0);
    Show(IDC_LED_EFFECT, true, true);
    Show(IDC_LED_DURATION_LABEL, true, timed);
    Show(IDC_LED_DURATION, true, timed);
    Show(IDC_LED_DELAY_LABEL, true, false);
    Show(IDC_LED_DELAY, true, false);
}

// Hides the slider for a light without a brightness. Otherwise the range is set before the
// position, since a trackbar keeps its position within its range.
void CLEDPage::ShowBrightness(ILED* led)
{
    CComRef<ILEDBrightness> brightness = Capable<ILEDBrightness>(led);
    const HWND bar = GetDlgItem(IDC_LED_BRIGHTNESS);
    if (!brightness) {
        ::ShowWindow(bar, SW_HIDE);
        return;
    }
    LONG value = 0;
    if (FAILED(brightness->GetBrightness(&value)))
        return;
    ::SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    ::SendMessageW(bar, TBM_SETTICFREQ, 1, 0);
    ::SendMessageW(bar, TBM_SETPOS, TRUE, value);
    Show(IDC_LED_BRIGHTNESS, true, true);
}

// OnSetActive also calls this directly with zeros, so it must not rely on its arguments.
LRESULT CLEDPage::OnSelChange(WPARAM, LPARAM)
{
    CComRef<ILED> led;
    if (FAILED(GetSelectedLED(led.Put())))
        return 0;
    ::EnableWindow(GetDlgItem(IDC_LED_ON), TRUE);
    LONG on = 0;
    // Setting the check mark from code raises no BN_CLICKED, so this does not write back to the
    // light and needs no guard flag.
    if (SUCCEEDED(led->GetState(&on)))
        CheckDlgButton(m_hWnd, IDC_LED_ON, on ? BST_CHECKED : BST_UNCHECKED);

    CComRef<ILEDColor> colour = Capable<ILEDColor>(led.Get());
    COLORREF value = 0;
    if (!colour) {
        Show(IDC_LED_COLOR, false, false);
        Show(IDC_LED_CHANGE_COLOR, false, false);
    } else if (SUCCEEDED(colour->GetColor(&value))) {
        m_colour.SetColor(value);
        Show(IDC_LED_COLOR, true, true);
        Show(IDC_LED_CHANGE_COLOR, true, true);
    }

    CComRef<ILEDEffect> effect = Capable<ILEDEffect>(led.Get());
    LONG mode = 0, duration = 0, delay = 0;
    if (!effect)
        HideEffect();
    else if (SUCCEEDED(effect->GetEffect(&mode, &duration, &delay)))
        ShowEffect(mode, duration, 0);

    ShowBrightness(led.Get());
    return 0;
}

LRESULT CLEDPage::OnLedClicked(WPARAM, LPARAM)
{
    CComRef<ILED> led;
    if (FAILED(GetSelectedLED(led.Put())))
        return 0;
    if (IsDlgButtonChecked(m_hWnd, IDC_LED_ON) == BST_CHECKED)
        led->TurnOn();
    else
        led->TurnOff();
    return 0;
}

LRESULT CLEDPage::OnChangeColor(WPARAM, LPARAM)
{
    // Tested first, so the colour dialog does not open when no light is selected.
    if (SendDlgItemMessageW(m_hWnd, IDC_LED_LIST, LB_GETCURSEL, 0, 0) == LB_ERR)
        return 0;
    CColorDialog dialog(0, 0, this);
    if (dialog.DoModal() != IDOK)
        return 0;
    m_colour.SetColor(dialog.GetColor());
    CComRef<ILED> led;
    if (FAILED(GetSelectedLED(led.Put())))
        return 0;
    if (CComRef<ILEDColor> colour = Capable<ILEDColor>(led.Get()))
        colour->SetColor(dialog.GetColor());
    return 0;
}

LRESULT CLEDPage::OnEffectChosen(WPARAM, LPARAM)
{
    CComRef<ILED> led;
    if (FAILED(GetSelectedLED(led.Put())))
        return 0;
    CComRef<ILEDEffect> effect = Capable<ILEDEffect>(led.Get());
    if (!effect) {
        HideEffect();
        return 0;
    }
    const LONG mode = static_cast<LONG>(SendDlgItemMessageW(m_hWnd, IDC_LED_EFFECT, CB_GETCURSEL, 0, 0));
    if (mode < 0)
        return 0;
    // A newly chosen effect starts from duration 0. ShowEffect fills the fields under the guard
    // flag, so the single write is the WriteEffect call that follows, which reads those fields
    // back.
    ShowEffect(mode, 0, 0);
    WriteEffect();
    ShowBrightness(led.Get());
    return 0;
}

// Sends mode, duration and delay together, taken from the controls, whichever of them changed.
// Text that is not an acceptable number and a SetEffect that fails end alike: the field returns to
// the duration the light holds.
void CLEDPage::WriteEffect()
{
    CComRef<ILED> led;
    if (FAILED(GetSelectedLED(led.Put())))
        return;
    CComRef<ILEDEffect> effect = Capable<ILEDEffect>(led.Get());
    if (!effect)
        return;
    const LONG mode = static_cast<LONG>(SendDlgItemMessageW(m_hWnd, IDC_LED_EFFECT, CB_GETCURSEL, 0, 0));
    LONG duration = 0;
    if (!ReadWholeNumber(GetDlgItem(IDC_LED_DURATION), &duration)) {
        AfxMessageBox(L"The duration is a number of milliseconds from 0 to 2147483647.", MB_OK);
        ShowHeldDuration(effect.Get());
        return;
    }
    const LONG delay = static_cast<LONG>(GetDlgItemInt(m_hWnd, IDC_LED_DELAY, nullptr, TRUE));
    if (FAILED(effect->SetEffect(mode, duration, delay)))
        ShowHeldDuration(effect.Get());
}

void CLEDPage::ShowHeldDuration(ILEDEffect* effect)
{
    LONG mode = 0, duration = 0, delay = 0;
    const bool setting = m_settingText;
    // Without the guard, replacing the text would raise EN_CHANGE and start another WriteEffect
    // from inside this one.
    m_settingText = true;
    if (SUCCEEDED(effect->GetEffect(&mode, &duration, &delay)))
        SetDlgItemInt(m_hWnd, IDC_LED_DURATION, static_cast<UINT>(duration), TRUE);
    else
        SetDlgItemTextW(m_hWnd, IDC_LED_DURATION, L"");
    // Selects the whole text, so the user's next keystroke replaces it.
    SendDlgItemMessageW(m_hWnd, IDC_LED_DURATION, EM_SETSEL, 0, -1);
    m_settingText = setting;
}

// EN_CHANGE comes with each edit, so typing 250 over a selected value writes 2, then 25, then 250
// to the light.
LRESULT CLEDPage::OnDurationChange(WPARAM, LPARAM)
{
    if (!m_settingText)
        WriteEffect();
    return 0;
}

// Runs when the slider releases the mouse, so a drag writes the final position once and not each
// step on the way.
LRESULT CLEDPage::OnBrightnessReleased(WPARAM, LPARAM)
{
    CComRef<ILED> led;
    if (FAILED(GetSelectedLED(led.Put())))
        return 0;
    if (CComRef<ILEDBrightness> brightness = Capable<ILEDBrightness>(led.Get()))
        brightness->SetBrightness(static_cast<LONG>(SendDlgItemMessageW(m_hWnd, IDC_LED_BRIGHTNESS, TBM_GETPOS, 0, 0)));
    return 0;
}

const MessageMap* CLEDPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_LED_LIST, LBN_SELCHANGE, &CLEDPage::OnSelChange),
        MapCommand(IDC_LED_ON, BN_CLICKED, &CLEDPage::OnLedClicked),
        MapCommand(IDC_LED_CHANGE_COLOR, BN_CLICKED, &CLEDPage::OnChangeColor),
        MapCommand(IDC_LED_EFFECT, CBN_SELENDOK, &CLEDPage::OnEffectChosen),
        MapCommand(IDC_LED_DURATION, EN_CHANGE, &CLEDPage::OnDurationChange),
        MapNotify(IDC_LED_BRIGHTNESS, NM_RELEASEDCAPTURE, &CLEDPage::OnBrightnessReleased),
    };
    // Chained to the base page's map, which handles the messages that have no entry here.
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}
