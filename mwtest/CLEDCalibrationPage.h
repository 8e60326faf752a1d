#pragma once

#include "VmMwApi.h"
#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"

// Calibration of the scroll wheel's and the logo's lights: a colour and a brightness are
// previewed live through a software-controlled light, then stored as the calibrated values.
// The capabilities are taken once, from the device current when the page is first shown, and
// kept until the page's window goes.
class CLEDCalibrationPage : public CPropertyPage
{
public:
    CLEDCalibrationPage();

    // The messages of one half; NULL where a failure is not reported.
    struct HalfTexts
    {
        LPCWSTR noCalColor;
        LPCWSTR noSwColor;
        LPCWSTR noSwBrightness;
        LPCWSTR getSwColor;
        LPCWSTR getSwBrightness;
        LPCWSTR getCalColor;
        LPCWSTR getCalBrightness;
        LPCWSTR setSwColor;
        LPCWSTR setCalBrightness;
        LPCWSTR readCalBrightness;
        LPCWSTR setCalColor;
        LPCWSTR readCalColor;
    };

    // One half of the page: its lights' capabilities, its previewed colour and its controls.
    struct Half
    {
        LONG calLight, swLight;
        UINT swatchId, redId, trackBarId, percentId, applyId, calRedId, calBrightnessId;
        const HalfTexts* texts;
        CComRef<ILEDColor> swColor, calColor;
        CComRef<ILEDBrightness> swBrightness, calBrightness;
        COLORREF colour = 0;
    };

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnHScroll(WPARAM, LPARAM);
    LRESULT OnSwatch(WPARAM, LPARAM);
    LRESULT OnApply(WPARAM, LPARAM);
    LRESULT OnDrawItem(WPARAM, LPARAM);

    // FALSE when the collection has no light of that id.
    BOOL TakeLight(ILEDCollection* lights, LONG id, CComRef<ILEDColor>& colour, LPCWSTR noColor,
                   CComRef<ILEDBrightness>& brightness, LPCWSTR noBrightness);
    void Refresh(Half& half);
    void ShowColour(UINT firstId, COLORREF colour);
    void ShowPercent(UINT id, LONG value);
    Half* HalfOf(UINT controlId);

    Half m_halves[2];
};
