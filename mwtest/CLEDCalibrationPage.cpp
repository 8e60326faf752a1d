/*
 * Drives two matching halves of a page, one for the scroll wheel and one for the logo, from a
 * table that gives each half its light ids, control ids and messages. Opening the page takes the
 * lights' colour and brightness interfaces, and selecting the tab refreshes the controls from
 * them. The swatch and the slider write to the software-controlled light; Apply then copies the
 * previewed colour and the slider position to the calibrated light. The control handlers find
 * their half from the control's id, so one handler serves both.
 */
#include "mwtest/CLEDCalibrationPage.h"

#include "framework/AfxMessageBox.h"
#include "framework/CColorDialog.h"
#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ColourSwatch.h"
#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

#include <commctrl.h>

namespace {

// Lights of the calibration collection.
const LONG kWheelCalibrated = 1;
const LONG kWheelSoftware = 2;
// The logo's pair runs the other way round from the wheel's: software before calibrated.
const LONG kLogoSoftware = 3;
const LONG kLogoCalibrated = 4;

// The strings fill HalfTexts by position, so their order must follow the order of the struct's
// fields.
const CLEDCalibrationPage::HalfTexts kWheelTexts = {
    L"Error!!! Cannot instantiate ILEDColor interface for Scroll Wheel!\n",
    L"Error!!! Cannot instantiate ILEDColor for Scroll Wheel LED software control!\n",
    L"Error!!! Cannot instantiate ILEDBrightness for Scroll Wheel LED software control!\n",
    L"Error!!! Cannot get Scroll Wheel LED color for software control!\n",
    L"Error!!! Cannot get Scroll Wheel brightness for software control!\n",
    L"Error!!! Cannot get Scroll Wheel color!\n",
    L"Error!!! Cannot get Scroll Wheel brightness!\n",
    L"Error!!! Cannot set Scroll Wheel LED color for software control!\n",
    L"Cannot set scroll wheel brightness level!!!",
    L"Error! Cannot get Scroll Wheel calibrated brightness!",
    L"Error!!! Cannot set Scroll Wheel calibrated color!\n",
    L"Error!!! Cannot get Scroll Wheel calibrated color!",
};

// The null entries silence three failures for the logo: reading the software brightness, storing
// the calibrated colour and reading that colour back.
const CLEDCalibrationPage::HalfTexts kLogoTexts = {
    L"Error!!! Cannot instantiate ILEDColor interface for Logo!\n",
    L"Error!!! Cannot instantiate ILEDColor for Logo LED software control!\n",
    L"Error!!! Cannot instantiate ILEDBrightness for Logo LED software control!\n",
    L"Error!!! Cannot get Logo LED color for software control!\n",
    nullptr,
    L"Error!!! Cannot get Logo color!\n",
    L"Error!!! Cannot get Logo brightness!\n",
    L"Error!!! Cannot set Logo LED color for software control!\n",
    L"Cannot set logo brightness calibrated brightness!!!",
    L"Error! Cannot get Logo calibrated brightness!",
    nullptr,
    nullptr,
};

void Report(LPCWSTR text)
{
    if (text)
        AfxMessageBox(text, MB_OK);
}

} // namespace

// Each initialiser fills a Half in the order of its declaration and stops at texts, so the
// interface references start empty and the previewed colour starts at 0, which is black.
CLEDCalibrationPage::CLEDCalibrationPage()
    : CPropertyPage(IDD_LED_CALIBRATION),
      m_halves{
          {kWheelCalibrated, kWheelSoftware, IDC_CAL_WHEEL_SWATCH, IDC_CAL_WHEEL_RED, IDC_CAL_WHEEL_BRIGHTNESS,
           IDC_CAL_WHEEL_PERCENT, IDC_CAL_WHEEL_APPLY, IDC_CAL_WHEEL_CAL_RED, IDC_CAL_WHEEL_CAL_BRIGHTNESS,
           &kWheelTexts},
          {kLogoCalibrated, kLogoSoftware, IDC_CAL_LOGO_SWATCH, IDC_CAL_LOGO_RED, IDC_CAL_LOGO_BRIGHTNESS,
           IDC_CAL_LOGO_PERCENT, IDC_CAL_LOGO_APPLY, IDC_CAL_LOGO_CAL_RED, IDC_CAL_LOGO_CAL_BRIGHTNESS, &kLogoTexts},
      }
{}

// Only a half's swatch, slider and Apply button lead back to it; the number fields give null. The
// result points into m_halves, so it is valid as long as the page object.
CLEDCalibrationPage::Half* CLEDCalibrationPage::HalfOf(UINT controlId)
{
    for (Half& half : m_halves)
        if (controlId == half.swatchId || controlId == half.trackBarId || controlId == half.applyId)
            return &half;
    return nullptr;
}

// A light that lacks a capability still gives TRUE: the lack is reported if there is a text for
// it, and the reference stays empty. That is why the rest of the page tests each reference before
// using it.
BOOL CLEDCalibrationPage::TakeLight(ILEDCollection* lights, LONG id, CComRef<ILEDColor>& colour, LPCWSTR noColor,
                                    CComRef<ILEDBrightness>& brightness, LPCWSTR noBrightness)
{
    CComRef<ILED> light;
    if (FAILED(lights->GetLEDById(id, light.Put())))
        return FALSE;
    if (FAILED(light->QueryInterface(__uuidof(ILEDColor), colour.PutVoid())))
        Report(noColor);
    if (FAILED(light->QueryInterface(__uuidof(ILEDBrightness), brightness.PutVoid())))
        Report(noBrightness);
    return TRUE;
}

BOOL CLEDCalibrationPage::OnInitDialog()
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IUnknown> calibration;
    CComRef<ILEDCollection> lights;
    if (device && SUCCEEDED(device->GetFeature(__uuidof(ILEDCalibration), calibration.PutVoid()))
        && SUCCEEDED(calibration->QueryInterface(__uuidof(ILEDCollection), lights.PutVoid()))) {
        // The null text means that a calibrated light without a brightness is passed over without
        // a message.
        for (Half& half : m_halves)
            TakeLight(lights.Get(), half.calLight, half.calColor, half.texts->noCalColor, half.calBrightness, nullptr);
        // A range of 0 to 100 lets the slider's position serve directly as the brightness
        // percentage.
        for (Half& half : m_halves)
            if (TakeLight(lights.Get(), half.swLight, half.swColor, half.texts->noSwColor, half.swBrightness,
                          half.texts->noSwBrightness))
                SendDlgItemMessageW(m_hWnd, half.trackBarId, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    }
    return CPropertyPage::OnInitDialog();
}

// Needs three consecutive control ids, for red, green and blue. With firstId n, RGB(255, 128, 0)
// puts 255 in n, 128 in n + 1 and 0 in n + 2.
void CLEDCalibrationPage::ShowColour(UINT firstId, COLORREF colour)
{
    SetDlgItemInt(m_hWnd, firstId, GetRValue(colour), TRUE);
    SetDlgItemInt(m_hWnd, firstId + 1, GetGValue(colour), TRUE);
    SetDlgItemInt(m_hWnd, firstId + 2, GetBValue(colour), TRUE);
}

void CLEDCalibrationPage::ShowPercent(UINT id, LONG value)
{
    CString text;
    text.Format(L"%d%%", static_cast<int>(value));
    SetDlgItemTextW(m_hWnd, id, text);
}

// Reads each of the four capabilities on its own, so one that is absent or fails does not hold
// back the others. Only the software light's colour is kept in half.colour, from which Apply later
// stores; the calibrated colour is just shown.
void CLEDCalibrationPage::Refresh(Half& half)
{
    COLORREF colour = 0;
    LONG value = 0;
    if (half.swColor) {
        if (SUCCEEDED(half.swColor->GetColor(&colour))) {
            half.colour = colour;
            ShowColour(half.redId, colour);
            // The swatch is owner-drawn, so the new colour appears only once a repaint brings
            // WM_DRAWITEM to OnDrawItem.
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        } else {
            Report(half.texts->getSwColor);
        }
    }
    if (half.swBrightness) {
        if (SUCCEEDED(half.swBrightness->GetBrightness(&value))) {
            SendDlgItemMessageW(m_hWnd, half.trackBarId, TBM_SETPOS, TRUE, value);
            ShowPercent(half.percentId, value);
        } else {
            Report(half.texts->getSwBrightness);
        }
    }
    if (half.calColor) {
        if (SUCCEEDED(half.calColor->GetColor(&colour)))
            ShowColour(half.calRedId, colour);
        else
            Report(half.texts->getCalColor);
    }
    if (half.calBrightness) {
        if (SUCCEEDED(half.calBrightness->GetBrightness(&value)))
            ShowPercent(half.calBrightnessId, value);
        else
            Report(half.texts->getCalBrightness);
    }
}

BOOL CLEDCalibrationPage::OnSetActive()
{
    for (Half& half : m_halves)
        Refresh(half);
    return CPropertyPage::OnSetActive();
}

// Empties the four references of both halves; the tests made on them elsewhere then find nothing
// to call.
LRESULT CLEDCalibrationPage::OnDestroy(WPARAM, LPARAM)
{
    for (Half& half : m_halves) {
        half.swColor.Release();
        half.calColor.Release();
        half.swBrightness.Release();
        half.calBrightness.Release();
    }
    return Default();
}

// The message carries the slider's window handle in l, so the id has to be looked up from it.
// While the thumb moves only the percentage follows; the light is written when SB_ENDSCROLL marks
// the end of the movement. Dragging from 20 to 60 shows the values on the way and then sends 60.
LRESULT CLEDCalibrationPage::OnHScroll(WPARAM w, LPARAM l)
{
    // The preview works only when both previewing lights take a brightness.
    Half* half = HalfOf(static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(l))));
    if (half && m_halves[0].swBrightness && m_halves[1].swBrightness) {
        const LONG position = static_cast<LONG>(::SendMessageW(reinterpret_cast<HWND>(l), TBM_GETPOS, 0, 0));
        if (LOWORD(w) == SB_ENDSCROLL)
            half->swBrightness->SetBrightness(position);
        ShowPercent(half->percentId, position);
    }
    return Default();
}

LRESULT CLEDCalibrationPage::OnSwatch(WPARAM w, LPARAM)
{
    Half* half = HalfOf(LOWORD(w));
    if (!half)
        return 0;
    CColorDialog dialog(0, 0, this);
    if (dialog.DoModal() != IDOK)
        return 0;
    // The kept colour changes only after the light has accepted the new one. A refused colour
    // therefore leaves the swatch, the numbers and what Apply would store as they were.
    if (half->swColor) {
        if (FAILED(half->swColor->SetColor(dialog.GetColor()))) {
            Report(half->texts->setSwColor);
        } else {
            half->colour = dialog.GetColor();
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
    ShowColour(half->redId, half->colour);
    return 0;
}

// Brightness and colour are stored separately, and a refused brightness does not stop the colour.
// After a successful write the value is read back, so the page shows what the light holds, which
// may differ from what was asked for.
LRESULT CLEDCalibrationPage::OnApply(WPARAM w, LPARAM)
{
    Half* half = HalfOf(LOWORD(w));
    if (!half)
        return 0;
    const LONG position = static_cast<LONG>(SendDlgItemMessageW(m_hWnd, half->trackBarId, TBM_GETPOS, 0, 0));
    if (half->calBrightness) {
        if (FAILED(half->calBrightness->SetBrightness(position))) {
            Report(half->texts->setCalBrightness);
        } else {
            LONG value = 0;
            if (FAILED(half->calBrightness->GetBrightness(&value))) {
                Report(half->texts->readCalBrightness);
                // Discards whatever the failed call may have left in value, so that 0% is shown.
                value = 0;
            }
            ShowPercent(half->calBrightnessId, value);
        }
    }
    if (half->calColor) {
        if (FAILED(half->calColor->SetColor(half->colour))) {
            Report(half->texts->setCalColor);
            return 0;
        }
        COLORREF colour = 0;
        if (FAILED(half->calColor->GetColor(&colour))) {
            Report(half->texts->readCalColor);
            colour = 0;
        }
        ShowColour(half->calRedId, colour);
    }
    return 0;
}

LRESULT CLEDCalibrationPage::OnDrawItem(WPARAM w, LPARAM l)
{
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    Half* half = HalfOf(static_cast<UINT>(w));
    // HalfOf also accepts the ids of the slider and the Apply button, so the swatch has to be
    // checked for separately; other items go to the default handling.
    if (!item || !half || item->CtlID != half->swatchId)
        return Default();
    DrawColourSwatch(*item, half->colour);
    return TRUE;
}

const MessageMap* CLEDCalibrationPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_DESTROY, &CLEDCalibrationPage::OnDestroy),
        MapMessage(WM_HSCROLL, &CLEDCalibrationPage::OnHScroll),
        MapCommand(IDC_CAL_WHEEL_SWATCH, BN_CLICKED, &CLEDCalibrationPage::OnSwatch),
        MapCommand(IDC_CAL_LOGO_SWATCH, BN_CLICKED, &CLEDCalibrationPage::OnSwatch),
        MapCommand(IDC_CAL_WHEEL_APPLY, BN_CLICKED, &CLEDCalibrationPage::OnApply),
        MapCommand(IDC_CAL_LOGO_APPLY, BN_CLICKED, &CLEDCalibrationPage::OnApply),
        MapMessage(WM_DRAWITEM, &CLEDCalibrationPage::OnDrawItem),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}
