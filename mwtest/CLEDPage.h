#pragma once

#include "VmMwApi.h"
#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"
#include "mwtest/CColorEdit.h"

// The lights of the current device's active profile: on or off, colour, effect and brightness
// of the one selected, each written as soon as its control changes.
class CLEDPage : public CPropertyPage
{
public:
    CLEDPage();

    // The light of the selected entry: E_FAIL when none is selected or no light of the active
    // profile has its id, E_POINTER for a NULL led.
    virtual HRESULT GetSelectedLED(ILED** led);

    // The name listed for a light id, or NULL for an id that is not listed.
    static LPCWSTR LightName(LONG id);

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnSelChange(WPARAM, LPARAM);
    LRESULT OnLedClicked(WPARAM, LPARAM);
    LRESULT OnChangeColor(WPARAM, LPARAM);
    LRESULT OnEffectChosen(WPARAM, LPARAM);
    LRESULT OnDurationChange(WPARAM, LPARAM);
    LRESULT OnBrightnessReleased(WPARAM, LPARAM);

    // The profile's light collection through the device's kind interface.
    HRESULT GetLights(ILEDCollection** lights);
    // Shows the effect controls for mode with the duration and delay given (no write).
    void ShowEffect(LONG mode, LONG duration, LONG delay);
    void HideEffect();
    void ShowBrightness(ILED* led);
    // Writes the chosen effect with the duration and delay the page shows. A duration that is
    // refused, by the page or the device, gives way to the one the light holds.
    void WriteEffect();
    void ShowHeldDuration(ILEDEffect* effect);
    void SetText(UINT id, LONG value);
    void Show(UINT id, bool show, bool enable);

    CColorEdit m_colour;
    // The page's own text changes of the duration field are not the user's and write nothing.
    bool m_settingText = false;
};
