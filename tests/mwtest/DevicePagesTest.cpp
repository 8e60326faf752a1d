// The LED, LED calibration, acceleration, polling rate, keyboard layout and settings pages of the
// real sheet against the simulated mouse and keyboard.
#include "MwSimTest.h"
#include "PageDriver.h"
#include "SheetSession.h"

#include "resources/VmMwTestApp2Res.h"

#include <commctrl.h>

using namespace PageDriver;

namespace {

// Opens the pages of the real sheet in the test's own process, works their controls, and checks
// the outcome through the middleware's interfaces to the simulated mouse and keyboard. A test
// usually readies the device first, then lets CSheetSession open the sheet, acts inside the lambda
// and reads the device back with the helpers of this fixture. The helpers fetch the feature anew
// on each call and answer an impossible value when a step fails, so a missing interface shows up
// as a failed comparison. Simulated state must be changed before the page is selected, because
// pages load their values then.
class DevicePages : public MwSimTest
{
protected:
    // Lights hang off the active profile here, so the same id on another profile is another light.
    // The result is empty if the profile, the collection or the id is missing; ColourOf,
    // BrightnessOf, EffectOf and StateOf accept that.
    CComRef<ILED> Light(LONG device, LONG id) const
    {
        CComRef<ILEDCollection> lights;
        CComRef<ILED> light;
        if (CComRef<IProfile> profile = ActiveProfile(device))
            if (SUCCEEDED(profile->GetFeature(IID_ILEDCollection, lights.PutVoid())))
                lights->GetLEDById(id, light.Put());
        return light;
    }
    // Calibration belongs to the device and not to a profile, and its lights have a numbering of
    // their own: 2 and 3 preview the wheel and the logo, 1 and 4 hold their calibrated values. The
    // feature is fetched as a plain IUnknown and then asked for its collection.
    CComRef<ILED> CalibrationLight(LONG id) const
    {
        CComRef<IUnknown> calibration;
        CComRef<ILEDCollection> lights;
        CComRef<ILED> light;
        if (CComRef<IDevice> device = Device(kMouse))
            if (SUCCEEDED(device->GetFeature(IID_ILEDCalibration, calibration.PutVoid()))
                && SUCCEEDED(calibration->QueryInterface(IID_ILEDCollection, lights.PutVoid())))
                lights->GetLEDById(id, light.Put());
        return light;
    }
    // CLR_NONE has its top byte set, which RGB() leaves at zero, so a failed read cannot equal a
    // colour a test expects.
    static COLORREF ColourOf(ILED* light)
    {
        CComRef<ILEDColor> colour;
        COLORREF value = CLR_NONE;
        if (light && SUCCEEDED(light->QueryInterface(IID_ILEDColor, colour.PutVoid())))
            colour->GetColor(&value);
        return value;
    }
    // Stays at -1, outside the brightnesses used here, when the light is missing or offers no
    // brightness.
    static LONG BrightnessOf(ILED* light)
    {
        CComRef<ILEDBrightness> brightness;
        LONG value = -1;
        if (light && SUCCEEDED(light->QueryInterface(IID_ILEDBrightness, brightness.PutVoid())))
            brightness->GetBrightness(&value);
        return value;
    }
    // The three values are compared as one, so a write that gets the mode right but disturbs the
    // duration or the delay still fails the test.
    struct Effect
    {
        LONG mode = -1, duration = -1, delay = -1;
        bool operator==(const Effect& other) const
        {
            return mode == other.mode && duration == other.duration && delay == other.delay;
        }
    };
    // One call reads the whole effect. A light without ILEDEffect leaves the three defaults of -1,
    // which match none of the effects the tests expect.
    static Effect EffectOf(ILED* light)
    {
        CComRef<ILEDEffect> effect;
        Effect value;
        if (light && SUCCEEDED(light->QueryInterface(IID_ILEDEffect, effect.PutVoid())))
            effect->GetEffect(&value.mode, &value.duration, &value.delay);
        return value;
    }
    // The switch is part of ILED itself, so no further interface is queried. 0 is off, 1 is on,
    // and -1 means there was no light to ask.
    static LONG StateOf(ILED* light)
    {
        LONG on = -1;
        if (light)
            light->GetState(&on);
        return on;
    }
    // The rate is a feature of the device, unlike the lights and the DPI, which are reached
    // through the active profile.
    CComRef<IPollingRate> PollingRate() const
    {
        CComRef<IPollingRate> rate;
        if (CComRef<IDevice> device = Device(kMouse))
            device->GetFeature(IID_IPollingRate, rate.PutVoid());
        return rate;
    }
    // The code is the interval in milliseconds, so 1 stands for 1000 Hz and 8 for 125 Hz; -1 means
    // no rate could be read.
    LONG RateCode() const
    {
        LONG code = -1;
        if (CComRef<IPollingRate> rate = PollingRate())
            rate->GetRate(&code);
        return code;
    }
    CComRef<IAcceleration> Acceleration() const
    {
        CComRef<IAcceleration> acceleration;
        if (CComRef<IDevice> device = Device(kMouse))
            device->GetFeature(IID_IAcceleration, acceleration.PutVoid());
        return acceleration;
    }
};

using LedPage = DevicePages;
using LedCalibrationPage = DevicePages;
using SmallDevicePages = DevicePages;

// A track bar sends this notice itself when a real mouse lets go of it. No mouse is involved in
// these tests, so the notice is built by hand. It is sent and not posted: the page has handled it
// before the call returns, and the structure on the stack stays valid that long.
void NotifyReleasedCapture(HWND page, int id)
{
    NMHDR notice{GetDlgItem(page, id), static_cast<UINT_PTR>(id), static_cast<UINT>(NM_RELEASEDCAPTURE)};
    SendMessageW(page, WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
}

// Gives CB_ERR, which is -1, when the box has no selection; AnUnknownRateCodeSelectsNoEntry relies
// on that.
int ComboSelection(HWND page, int id)
{
    return static_cast<int>(SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0));
}

} // namespace

// Id 3 is the light the page calls BATTERY. Renamed to 6 it drops out, and the other three close
// up without a gap.
TEST_F(LedPage, ListsTheKnownLightsOfTheActiveProfileInTheMiddlewaresOrder)
{
    // A light of an id the page does not know is not listed.
    StateEdit edit(Control(),
                   [](std::wstring& xml) { ReplaceAfter(xml, L"kind=\"mouse\"", L"<Led id=\"3\"", L"<Led id=\"6\""); });
    // Checked before the sheet opens, since a list filled from the unedited state would make the
    // comparison meaningless.
    ASSERT_TRUE(edit.Loaded());
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_led, [&](CSheetSession& session, CLEDPage& page) {
        EXPECT_EQ(ListBoxEntries(page.GetDlgItem(IDC_LED_LIST)),
                  (std::vector<std::wstring>{L"SCROLL WHEEL", L"DPI", L"LOGO"}));
        ASSERT_TRUE(session.ChooseDevice(kKeyboardName));
        // The page is selected again after the change of device, so that the list examined is the
        // keyboard's.
        ASSERT_TRUE(session.Select(page));
        EXPECT_EQ(ListBoxEntries(page.GetDlgItem(IDC_LED_LIST)),
                  (std::vector<std::wstring>{L"LOGO", L"BACKLIGHT", L"MACRO RECORD"}));
        // Until a light is chosen only the list and the switch show, the switch disabled.
        EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(IDC_LED_ON)));
        for (int id :
             {IDC_LED_COLOR, IDC_LED_CHANGE_COLOR, IDC_LED_EFFECT, IDC_LED_DURATION, IDC_LED_BRIGHTNESS, IDC_LED_SAVE})
            EXPECT_FALSE(IsShown(page.m_hWnd, id)) << id;
    });
}

TEST_F(LedPage, SelectingALightShowsWhatItOffersAndWritesNothing)
{
    // The effect is written straight to the device before the sheet exists. The delay of 200 is
    // chosen because the page shows 0 for it in this mode: a page that wrote back what it shows
    // would turn {1, 500, 200} into {1, 500, 0}.
    CComRef<ILEDEffect> logoEffect;
    ASSERT_HRESULT_SUCCEEDED(Light(kMouse, 4)->QueryInterface(IID_ILEDEffect, logoEffect.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(logoEffect->SetEffect(1, 500, 200));
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_led, [&](CSheetSession& session, CLEDPage& page) {
        // Cleared after the page has opened, so the counts below cover just the calls that
        // selecting lights causes.
        Control()->ClearCallLog();

        ChooseListEntry(page.m_hWnd, IDC_LED_LIST, 3); // LOGO: colour, brightness, effect; on
        EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(IDC_LED_ON)));
        EXPECT_EQ(IsDlgButtonChecked(page.m_hWnd, IDC_LED_ON), BST_CHECKED);
        EXPECT_TRUE(IsShown(page.m_hWnd, IDC_LED_COLOR));
        // The swatch is painted when its window gets round to it, so the pixel is polled and not
        // read once.
        EXPECT_TRUE(WaitFor([&] { return CentrePixel(page.GetDlgItem(IDC_LED_COLOR)) == RGB(0, 0, 255); }, 5000));
        EXPECT_TRUE(IsShown(page.m_hWnd, IDC_LED_CHANGE_COLOR));
        EXPECT_EQ(ComboSelection(page.m_hWnd, IDC_LED_EFFECT), 1);
        EXPECT_EQ(ComboEntries(page.GetDlgItem(IDC_LED_EFFECT)),
                  (std::vector<std::wstring>{L"None", L"Blinking", L"Pulsating", L"SWControl", L"Apm"}));
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_LED_DURATION), L"500");
        EXPECT_TRUE(IsWindowEnabled(page.GetDlgItem(IDC_LED_DURATION)));
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_LED_DELAY), L"0");
        // The blinking effect takes a duration but no delay, so the delay field is greyed and
        // shows 0 whatever the light holds.
        EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(IDC_LED_DELAY)));
        EXPECT_TRUE(IsShown(page.m_hWnd, IDC_LED_BRIGHTNESS));
        EXPECT_EQ(TrackBarPosition(page.m_hWnd, IDC_LED_BRIGHTNESS), 100);
        // Showing the effect is not writing it: the stored delay stays.
        EXPECT_EQ(CountCalls(L"ILEDEffect::SetEffect"), 0);
        EXPECT_TRUE(EffectOf(Light(kMouse, 4).Get()) == (Effect{1, 500, 200}));

        ChooseListEntry(page.m_hWnd, IDC_LED_LIST, 1); // DPI: colour only
        EXPECT_TRUE(IsShown(page.m_hWnd, IDC_LED_COLOR));
        for (int id : {IDC_LED_EFFECT, IDC_LED_DURATION, IDC_LED_DELAY, IDC_LED_BRIGHTNESS})
            EXPECT_FALSE(IsShown(page.m_hWnd, id)) << id;

        ChooseListEntry(page.m_hWnd, IDC_LED_LIST, 2); // BATTERY: effect only, None
        EXPECT_FALSE(IsShown(page.m_hWnd, IDC_LED_COLOR));
        EXPECT_FALSE(IsShown(page.m_hWnd, IDC_LED_CHANGE_COLOR));
        EXPECT_TRUE(IsShown(page.m_hWnd, IDC_LED_EFFECT));
        EXPECT_EQ(ComboSelection(page.m_hWnd, IDC_LED_EFFECT), 0);
        EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(IDC_LED_DURATION)));
        // The log was not cleared in between, so this covers the selections of LOGO, DPI and
        // BATTERY together.
        EXPECT_EQ(CountCalls(L"ILEDEffect::SetEffect"), 0);
    });
}

// After every control the light is read back from the device, with no Apply step between the
// action and the check.
TEST_F(LedPage, EachControlWritesTheSelectedLightAtOnce)
{
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_led, [&](CSheetSession& session, CLEDPage& page) {
        ChooseListEntry(page.m_hWnd, IDC_LED_LIST, 3);
        CComRef<ILED> logo = Light(kMouse, 4);

        // Two clicks take the light from on to off and back, so the later steps work on a light in
        // its first state.
        Click(page.m_hWnd, IDC_LED_ON);
        EXPECT_EQ(StateOf(logo.Get()), 0);
        Click(page.m_hWnd, IDC_LED_ON);
        EXPECT_EQ(StateOf(logo.Get()), 1);

        ChooseComboEntry(page.m_hWnd, IDC_LED_EFFECT, 1);
        // Choosing an effect writes it with duration and delay 0; the duration follows as a write
        // of its own when it is typed.
        EXPECT_TRUE(EffectOf(logo.Get()) == (Effect{1, 0, 0}));
        Type(page.m_hWnd, IDC_LED_DURATION, L"750");
        EXPECT_TRUE(EffectOf(logo.Get()) == (Effect{1, 750, 0}));
        ChooseComboEntry(page.m_hWnd, IDC_LED_EFFECT, 4);
        // The 750 typed for the blinking effect is not carried over: the new effect starts again
        // at 0, and as it takes no duration the field is disabled.
        EXPECT_TRUE(EffectOf(logo.Get()) == (Effect{4, 0, 0}));
        EXPECT_FALSE(IsWindowEnabled(page.GetDlgItem(IDC_LED_DURATION)));

        // The brightness is written when the mouse lets go of the track bar, not while it moves.
        MoveTrackBar(page.m_hWnd, IDC_LED_BRIGHTNESS, 45, TB_THUMBTRACK);
        // The bar already stands at 45 here while the light still holds 100; only the release
        // below sends the new value.
        EXPECT_EQ(BrightnessOf(logo.Get()), 100);
        NotifyReleasedCapture(page.m_hWnd, IDC_LED_BRIGHTNESS);
        EXPECT_EQ(BrightnessOf(logo.Get()), 45);

        // The answer to the colour dialog is prepared before the click, because the dialog is
        // modal and has to be answered while the click is still being handled.
        CDialogScript script;
        ThenPickColour(script, RGB(10, 20, 30));
        Click(page.m_hWnd, IDC_LED_CHANGE_COLOR);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(ColourOf(logo.Get()), RGB(10, 20, 30));
        EXPECT_TRUE(WaitFor([&] { return CentrePixel(page.GetDlgItem(IDC_LED_COLOR)) == RGB(10, 20, 30); }, 5000));
    });
}

// The duration field never shows a number the light does not hold: one too large to be a duration
// is refused with a message, one the device refuses gives way to the light's own.
TEST_F(LedPage, ADurationThatIsNotWrittenIsNotShown)
{
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_led, [&](CSheetSession& session, CLEDPage& page) {
        ChooseListEntry(page.m_hWnd, IDC_LED_LIST, 3);
        ChooseComboEntry(page.m_hWnd, IDC_LED_EFFECT, 1);
        CComRef<ILED> logo = Light(kMouse, 4);
        Type(page.m_hWnd, IDC_LED_DURATION, L"750");
        ASSERT_TRUE(EffectOf(logo.Get()) == (Effect{1, 750, 0}));

        // A row gives the text typed, whether the page answers with a message box, and the
        // duration the light must hold afterwards. 2147483647 is the largest LONG and passes,
        // while 2147483648 is one too many and is refused. Empty text counts as 0, and blanks
        // around a number are ignored, so " 40 " becomes 40.
        const struct
        {
            LPCWSTR typed;
            bool refused;
            LONG held;
        } cases[] = {
            {L"99999999999", true, 750}, {L"-99999999999", true, 750},       {L"2147483648", true, 750},
            {L"12x", true, 750},         {L"2147483647", false, 2147483647}, {L"", false, 0},
            {L" 40 ", false, 40},
        };
        for (const auto& c : cases) {
            std::vector<std::wstring> texts;
            CDialogScript script;
            // A message box is scripted for refused rows alone. The count of texts below then
            // tells whether the box came up.
            if (c.refused)
                ThenMessageBox(script, &texts);
            Type(page.m_hWnd, IDC_LED_DURATION, c.typed);
            EXPECT_TRUE(script.Done()) << c.typed;
            EXPECT_EQ(texts.size(), c.refused ? 1u : 0u) << c.typed;
            EXPECT_TRUE(EffectOf(logo.Get()) == (Effect{1, c.held, 0})) << c.typed;
            // The field falls back to the light's own number after a refusal, so "12x" gives way
            // to 750.
            if (c.refused) {
                EXPECT_EQ(ItemText(page.m_hWnd, IDC_LED_DURATION), std::to_wstring(c.held)) << c.typed;
            }
            // Puts the light back to 750, which the refused rows expect to find. Without it, a
            // refused row placed after an accepted one would be measured against that row's
            // duration.
            Type(page.m_hWnd, IDC_LED_DURATION, L"750");
        }

        // A duration the device does not take.
        Fail(L"ILEDEffect::SetEffect");
        Type(page.m_hWnd, IDC_LED_DURATION, L"900");
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_LED_DURATION), L"750");
        EXPECT_TRUE(EffectOf(logo.Get()) == (Effect{1, 750, 0}));
    });
}

TEST_F(LedCalibrationPage, PreviewedColourAndBrightnessBecomeTheCalibratedValuesOfEachHalf)
{
    CSheetSession::RunOnPage(
        kMouseName, &CSheetPages::m_ledCalibration, [&](CSheetSession& session, CLEDCalibrationPage& page) {
            const HWND p = page.m_hWnd;
            // The opening state, full brightness and full red, differs from the values applied
            // below, so an action that does nothing cannot pass.
            EXPECT_EQ(TrackBarPosition(p, IDC_CAL_WHEEL_BRIGHTNESS), 100);
            EXPECT_EQ(ItemText(p, IDC_CAL_WHEEL_PERCENT), L"100%");
            EXPECT_EQ(ItemText(p, IDC_CAL_WHEEL_RED), L"255");

            // The controls and lights of one half of the page, so that wheel and logo go through
            // the same steps.
            struct Half
            {
                int swatch, trackBar, percent, apply, red, calRed, calBrightness;
                // Picking and dragging change the preview light; Apply carries its values over to
                // the calibrated one.
                LONG previewLight, calibratedLight;
                COLORREF colour;
                LONG brightness;
            };
            // The two halves use different colours and brightnesses, so a value that lands in the
            // wrong half is noticed.
            const Half halves[] = {
                {IDC_CAL_WHEEL_SWATCH, IDC_CAL_WHEEL_BRIGHTNESS, IDC_CAL_WHEEL_PERCENT, IDC_CAL_WHEEL_APPLY,
                 IDC_CAL_WHEEL_RED, IDC_CAL_WHEEL_CAL_RED, IDC_CAL_WHEEL_CAL_BRIGHTNESS, 2, 1, RGB(200, 100, 50), 40},
                {IDC_CAL_LOGO_SWATCH, IDC_CAL_LOGO_BRIGHTNESS, IDC_CAL_LOGO_PERCENT, IDC_CAL_LOGO_APPLY,
                 IDC_CAL_LOGO_RED, IDC_CAL_LOGO_CAL_RED, IDC_CAL_LOGO_CAL_BRIGHTNESS, 3, 4, RGB(5, 6, 7), 65},
            };
            for (const Half& half : halves) {
                CDialogScript script;
                ThenPickColour(script, half.colour);
                Click(p, half.swatch);
                EXPECT_TRUE(script.Done());
                EXPECT_EQ(ColourOf(CalibrationLight(half.previewLight).Get()), half.colour);
                EXPECT_TRUE(WaitFor([&] { return CentrePixel(GetDlgItem(p, half.swatch)) == half.colour; }, 5000));
                EXPECT_EQ(ItemText(p, half.red), std::to_wstring(GetRValue(half.colour)));
                // Counts on the resource ids of red, green and blue following one another in that
                // order: blue is red + 2. The calibrated fields below are addressed the same way.
                EXPECT_EQ(ItemText(p, half.red + 2), std::to_wstring(GetBValue(half.colour)));

                // A drag shows the value as it goes and previews it once, when it ends.
                MoveTrackBar(p, half.trackBar, half.brightness, TB_THUMBTRACK);
                EXPECT_EQ(ItemText(p, half.percent), std::to_wstring(half.brightness) + L"%");
                // In the second round this also shows that the wheel's drag left the logo's
                // preview light at 100.
                EXPECT_EQ(BrightnessOf(CalibrationLight(half.previewLight).Get()), 100);
                MoveTrackBar(p, half.trackBar, half.brightness, SB_ENDSCROLL);
                EXPECT_EQ(BrightnessOf(CalibrationLight(half.previewLight).Get()), half.brightness);

                Click(p, half.apply);
                // Colour and brightness are checked on the calibrated light and in the page's
                // fields, as the page could show a value that it failed to store.
                EXPECT_EQ(ColourOf(CalibrationLight(half.calibratedLight).Get()), half.colour);
                EXPECT_EQ(BrightnessOf(CalibrationLight(half.calibratedLight).Get()), half.brightness);
                EXPECT_EQ(ItemText(p, half.calRed), std::to_wstring(GetRValue(half.colour)));
                EXPECT_EQ(ItemText(p, half.calRed + 1), std::to_wstring(GetGValue(half.colour)));
                EXPECT_EQ(ItemText(p, half.calBrightness), std::to_wstring(half.brightness) + L"%");
            }
        });
}

// Table driven: each row makes one middleware method fail, performs one action in a fresh sheet
// and compares the messages in number, order and wording.
TEST_F(LedCalibrationPage, EveryFailureShowsItsOwnMessage)
{
    // The values index the ids array further down, so the two must be kept in the same order.
    enum Action { Open, WheelApply, LogoApply, WheelSwatch, LogoSwatch };
    // An empty message list is an expectation too: the failure must pass without a word.
    struct Case
    {
        const wchar_t* method;
        LONG nth; // 0: every call
        Action action;
        std::vector<std::wstring> messages;
    };
    // The halves are not symmetrical. Opening without brightness gives three messages where
    // opening without colour gives four, and the colour failures of the logo's Apply give none
    // where the wheel's give one. A single failing call, nth 1, is used for the reads that Apply
    // makes.
    const Case cases[] = {
        {L"ILEDColor::GetColor",
         0,
         Open,
         {L"Error!!! Cannot get Scroll Wheel LED color for software control!\n",
          L"Error!!! Cannot get Scroll Wheel color!\n", L"Error!!! Cannot get Logo LED color for software control!\n",
          L"Error!!! Cannot get Logo color!\n"}},
        {L"ILEDBrightness::GetBrightness",
         0,
         Open,
         {L"Error!!! Cannot get Scroll Wheel brightness for software control!\n",
          L"Error!!! Cannot get Scroll Wheel brightness!\n", L"Error!!! Cannot get Logo brightness!\n"}},
        {L"ILEDBrightness::SetBrightness", 0, WheelApply, {L"Cannot set scroll wheel brightness level!!!"}},
        {L"ILEDBrightness::SetBrightness", 0, LogoApply, {L"Cannot set logo brightness calibrated brightness!!!"}},
        {L"ILEDBrightness::GetBrightness", 1, WheelApply, {L"Error! Cannot get Scroll Wheel calibrated brightness!"}},
        {L"ILEDBrightness::GetBrightness", 1, LogoApply, {L"Error! Cannot get Logo calibrated brightness!"}},
        {L"ILEDColor::SetColor", 0, WheelApply, {L"Error!!! Cannot set Scroll Wheel calibrated color!\n"}},
        {L"ILEDColor::SetColor", 0, LogoApply, {}},
        {L"ILEDColor::GetColor", 1, WheelApply, {L"Error!!! Cannot get Scroll Wheel calibrated color!"}},
        {L"ILEDColor::GetColor", 1, LogoApply, {}},
        {L"ILEDColor::SetColor",
         0,
         WheelSwatch,
         {L"Error!!! Cannot set Scroll Wheel LED color for software control!\n"}},
        {L"ILEDColor::SetColor", 0, LogoSwatch, {L"Error!!! Cannot set Logo LED color for software control!\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.method << " #" << c.nth << " action " << c.action);
        // A fault with nth 0 stays in force, so the one from the row before would otherwise spoil
        // the opening of this sheet.
        Control()->ClearFaults();
        std::vector<std::wstring> messages;
        CSheetSession::Run([&](CSheetSession& session) {
            CLEDCalibrationPage& page = session.Pages().m_ledCalibration;
            ASSERT_TRUE(session.ChooseDevice(kMouseName));
            CDialogScript script;
            if (c.action == Open) {
                // The page reads its lights while it is being selected, so for Open the fault has
                // to be in place before that.
                Control()->InjectFault(c.method, c.nth, E_FAIL);
                for (size_t i = 0; i < c.messages.size(); ++i)
                    ThenMessageBox(script, &messages);
                ASSERT_TRUE(session.Select(page));
            } else {
                ASSERT_TRUE(session.Select(page));
                // The colour dialog comes up before the failing write, so its answer is queued
                // ahead of the message boxes.
                if (c.action == WheelSwatch || c.action == LogoSwatch)
                    ThenPickColour(script, RGB(1, 2, 3));
                for (size_t i = 0; i < c.messages.size(); ++i)
                    ThenMessageBox(script, &messages);
                // Injected after the page has opened without faults, so that the calls counted for
                // nth start with the click and not with the page's own loading.
                Control()->InjectFault(c.method, c.nth, E_FAIL);
                // Open has the filler 0 in first place because it clicks nothing.
                const int ids[]
                    = {0, IDC_CAL_WHEEL_APPLY, IDC_CAL_LOGO_APPLY, IDC_CAL_WHEEL_SWATCH, IDC_CAL_LOGO_SWATCH};
                Click(page.m_hWnd, ids[c.action]);
            }
            // The result is not checked here: a message that never came leaves the list short, and
            // the comparison after the session reports it.
            WaitFor([&] { return script.Done(); }, 2000);
            // A preview colour the light did not take leaves the fields as they were.
            if (c.action == WheelSwatch) {
                EXPECT_EQ(ItemText(page.m_hWnd, IDC_CAL_WHEEL_RED), L"255");
            }
        });
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(LedCalibrationPage, MissingCapabilitiesAreReportedWhenThePageOpens)
{
    // Light 1 without colour, light 2 without anything, light 3 without brightness.
    StateEdit edit(Control(), [](std::wstring& xml) {
        // The search starts at the Calibration element, because a light of a profile may carry the
        // same id. In caps, c is colour and b is brightness.
        ReplaceAfter(xml, L"<Calibration>", L"<Led id=\"1\" caps=\"cb\"", L"<Led id=\"1\" caps=\"b\"");
        ReplaceAfter(xml, L"<Calibration>", L"<Led id=\"2\" caps=\"cb\"", L"<Led id=\"2\" caps=\"\"");
        ReplaceAfter(xml, L"<Calibration>", L"<Led id=\"3\" caps=\"cb\"", L"<Led id=\"3\" caps=\"c\"");
    });
    ASSERT_TRUE(edit.Loaded());
    std::vector<std::wstring> messages;
    CSheetSession::Run([&](CSheetSession& session) {
        CLEDCalibrationPage& page = session.Pages().m_ledCalibration;
        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        CDialogScript script;
        // Four messages in all: one for light 1, two for light 2, which lacks both capabilities,
        // and one for light 3.
        for (int i = 0; i < 4; ++i)
            ThenMessageBox(script, &messages);
        ASSERT_TRUE(session.Select(page));
        WaitFor([&] { return script.Done(); }, 2000);
        // Without both previewing brightnesses the track bars do nothing at all.
        const std::wstring before = ItemText(page.m_hWnd, IDC_CAL_LOGO_PERCENT);
        MoveTrackBar(page.m_hWnd, IDC_CAL_LOGO_BRIGHTNESS, 30, SB_ENDSCROLL);
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_CAL_LOGO_PERCENT), before);
    });
    // The order is that of the page's checks: the wheel's calibrated light, the wheel's preview
    // colour and brightness, then the logo.
    EXPECT_EQ(messages,
              (std::vector<std::wstring>{
                  L"Error!!! Cannot instantiate ILEDColor interface for Scroll Wheel!\n",
                  L"Error!!! Cannot instantiate ILEDColor for Scroll Wheel LED software control!\n",
                  L"Error!!! Cannot instantiate ILEDBrightness for Scroll Wheel LED software control!\n",
                  L"Error!!! Cannot instantiate ILEDBrightness for Logo LED software control!\n"}));
}

// The simulated mouse starts with acceleration on and at level 5, which the first checks confirm.
TEST_F(SmallDevicePages, AccelerationIsSwitchedAndItsLevelWrittenAtTheEndOfADrag)
{
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_acceleration,
                             [&](CSheetSession& session, CAccelerationPage& page) {
                                 const HWND p = page.m_hWnd;
                                 EXPECT_EQ(IsDlgButtonChecked(p, IDC_ACCEL_ENABLED), BST_CHECKED);
                                 EXPECT_TRUE(IsWindowEnabled(GetDlgItem(p, IDC_ACCEL_LEVEL)));
                                 EXPECT_EQ(TrackBarPosition(p, IDC_ACCEL_LEVEL), 5);
                                 CComRef<IAcceleration> acceleration = Acceleration();
                                 LONG enabled = -1, level = -1;

                                 Click(p, IDC_ACCEL_ENABLED);
                                 acceleration->IsEnabled(&enabled);
                                 EXPECT_EQ(enabled, 0);
                                 // The level bar follows the check box. The second click switches
                                 // acceleration on again before the level is tried.
                                 EXPECT_FALSE(IsWindowEnabled(GetDlgItem(p, IDC_ACCEL_LEVEL)));
                                 Click(p, IDC_ACCEL_ENABLED);
                                 acceleration->IsEnabled(&enabled);
                                 EXPECT_EQ(enabled, 1);

                                 MoveTrackBar(p, IDC_ACCEL_LEVEL, 8, TB_THUMBTRACK);
                                 acceleration->GetLevel(&level);
                                 // The bar is at 8 but the device still has 5. The same position
                                 // sent with SB_ENDSCROLL, which equals TB_ENDTRACK, is what gets
                                 // written. The LED page's brightness waits for the released
                                 // capture instead.
                                 EXPECT_EQ(level, 5);
                                 MoveTrackBar(p, IDC_ACCEL_LEVEL, 8, SB_ENDSCROLL);
                                 acceleration->GetLevel(&level);
                                 EXPECT_EQ(level, 8);
                             });
}

TEST_F(SmallDevicePages, PollingRatesAreListedAndEveryRateWrittenAsItsInterval)
{
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_pollingRate,
                             [&](CSheetSession& session, CPollingRatePage& page) {
                                 const HWND p = page.m_hWnd;
                                 EXPECT_EQ(ComboEntries(GetDlgItem(p, IDC_POLLING_RATES)),
                                           (std::vector<std::wstring>{L"125Hz", L"250Hz", L"500Hz", L"1000Hz"}));
                                 EXPECT_EQ(ComboSelection(p, IDC_POLLING_RATES), 3);
                                 // Each rate is sent as its interval in milliseconds, 250 Hz included.
                                 const struct
                                 {
                                     int entry;
                                     LONG code;
                                 } choices[] = {{2, 2}, {0, 8}, {1, 4}, {3, 1}};
                                 for (const auto& choice : choices) {
                                     ChooseComboEntry(p, IDC_POLLING_RATES, choice.entry);
                                     EXPECT_EQ(RateCode(), choice.code) << "entry " << choice.entry;
                                 }
                                 // The loop ended on 1000 Hz. Storing 250 Hz, leaving for another
                                 // page and coming back shows that the stored code 4 is turned
                                 // back into entry 1.
                                 ChooseComboEntry(p, IDC_POLLING_RATES, 1);
                                 ASSERT_TRUE(session.Select(session.Pages().m_settings));
                                 ASSERT_TRUE(session.Select(page));
                                 EXPECT_EQ(ComboSelection(p, IDC_POLLING_RATES), 1);
                             });
}

// The page knows the codes 1, 2, 4 and 8; for 3 it must leave the box without a selection and not
// settle on a neighbour.
TEST_F(SmallDevicePages, AnUnknownRateCodeSelectsNoEntry)
{
    // No setter takes the code: the device reports it all the same.
    ASSERT_HRESULT_SUCCEEDED(Control()->InjectAnswer(L"IPollingRate::GetRate", 3));
    // Makes sure the injected answer really reaches a caller before the page is judged by it.
    ASSERT_EQ(RateCode(), 3);
    CSheetSession::RunOnPage(kMouseName, &CSheetPages::m_pollingRate,
                             [&](CSheetSession& session, CPollingRatePage& page) {
                                 EXPECT_EQ(ComboSelection(page.m_hWnd, IDC_POLLING_RATES), CB_ERR);
                             });
}

TEST_F(SmallDevicePages, KeyboardLayoutCodeIsShownInLowerCaseHexadecimal)
{
    CSheetSession::Run([&](CSheetSession& session) {
        CKeyboardLayoutPage& page = session.Pages().m_keyboardLayout;
        ASSERT_TRUE(session.Select(page));
        // No device has been chosen yet, so only the label is there.
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_KEYBOARD_LAYOUT), L"Keyboard layout: ");
        ASSERT_TRUE(session.ChooseDevice(kKeyboardName));
        ASSERT_TRUE(session.Select(page));
        // Code 1 is padded to two digits.
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_KEYBOARD_LAYOUT), L"Keyboard layout: 01");
        {
            // The state file holds the code in decimal: 10 there appears as 0a, which checks the
            // base, the padding and the lower case in one go.
            StateEdit edit(Control(), [](std::wstring& xml) {
                ReplaceAfter(xml, L"kind=\"keyboard\"", L"layout=\"1\"", L"layout=\"10\"");
            });
            ASSERT_TRUE(edit.Loaded());
            // Leaving and returning makes the page read the layout again, as the device itself has
            // not been chosen anew.
            ASSERT_TRUE(session.Select(session.Pages().m_settings));
            ASSERT_TRUE(session.Select(page));
            EXPECT_EQ(ItemText(page.m_hWnd, IDC_KEYBOARD_LAYOUT), L"Keyboard layout: 0a");
        }
        // A mouse has no keyboard layout: the text stays.
        ASSERT_TRUE(session.ChooseDevice(kMouseName));
        ASSERT_TRUE(session.Select(page));
        EXPECT_EQ(ItemText(page.m_hWnd, IDC_KEYBOARD_LAYOUT), L"Keyboard layout: 0a");
    });
}

namespace {

// HKLM SOFTWARE\VELMO as the test found it, put back when the test ends.
class LoggingKey
{
public:
    // Records whether the key was there and, separately, whether it held the value, since a key
    // without the value has to be restored as just that. KEY_WOW64_64KEY is used throughout the
    // class so that a 32-bit and a 64-bit build work on the same key.
    LoggingKey()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
            m_existed = true;
            DWORD size = sizeof(m_byte);
            m_hadValue = RegQueryValueExW(key, L"LogEnabled", nullptr, nullptr, &m_byte, &size) == ERROR_SUCCESS;
            RegCloseKey(key);
        }
    }
    // Runs on every way out of the test, a failed ASSERT included. A key that was not there at
    // first is deleted again; otherwise the key is made first, because the test may have removed
    // it, and then the value is written back or taken out.
    ~LoggingKey()
    {
        if (!m_existed) {
            RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kPath, KEY_WOW64_64KEY, 0);
            return;
        }
        Create();
        if (m_hadValue)
            Write(m_byte);
        else
            DeleteValue();
    }

    // RegCreateKeyExW opens a key that already exists and leaves its values alone, so this can be
    // called in either case. Writing under HKEY_LOCAL_MACHINE normally needs an elevated process.
    static void Create()
    {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key,
                        nullptr);
        RegCloseKey(key);
    }
    // RegDeleteKeyExW does not delete a key that has subkeys, and the result is not reported here,
    // so a caller who needs the key gone must ask Exists afterwards.
    static void Remove() { RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kPath, KEY_WOW64_64KEY, 0); }
    // Opens the key without creating it, so nothing is stored when the key is missing; call Create
    // first.
    static void Write(BYTE byte)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
            RegSetValueExW(key, L"LogEnabled", 0, REG_BINARY, &byte, sizeof(byte));
            RegCloseKey(key);
        }
    }
    // Takes out the value and leaves the key, the state in which Read gives -1 while Exists is
    // true.
    static void DeleteValue()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, L"LogEnabled");
            RegCloseKey(key);
        }
    }
    static bool Exists()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    // The stored byte, or -1 when there is none.
    static int Read()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPath, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
            return -1;
        BYTE byte = 0;
        DWORD size = sizeof(byte);
        const LONG result = RegQueryValueExW(key, L"LogEnabled", nullptr, nullptr, &byte, &size);
        RegCloseKey(key);
        // The return type is int so that -1 stays apart from the stored bytes 0 to 255.
        return result == ERROR_SUCCESS ? byte : -1;
    }

private:
    static constexpr const wchar_t* kPath = L"SOFTWARE\\VELMO";
    bool m_existed = false;
    bool m_hadValue = false;
    // Has a meaning only when m_hadValue is true.
    BYTE m_byte = 0;
};

using SettingsPage = MwSimTest;

} // namespace

TEST_F(SettingsPage, LoggingBitsAreWrittenWithTheOtherBitsKept)
{
    // Must come before the first change to the key, as its constructor takes the record that the
    // destructor restores.
    LoggingKey saved;
    // Create and DeleteValue together give a fixed start, a key with no value, whatever the
    // machine had before.
    LoggingKey::Create();
    LoggingKey::DeleteValue();
    CSheetSession::Run([&](CSheetSession& session) {
        CSettingsPage& page = session.Pages().m_settings;
        ASSERT_TRUE(session.Select(page));
        const HWND p = page.m_hWnd;
        wchar_t profile[MAX_PATH] = {};
        GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
        EXPECT_EQ(ItemText(p, IDC_SETTINGS_LOG_PATH), std::wstring(profile) + L"\\VmMwApi.log");
        EXPECT_EQ(IsDlgButtonChecked(p, IDC_SETTINGS_FILE_LOGGING), BST_UNCHECKED);

        // No value yet: each click writes its bit into the byte as it stands.
        Click(p, IDC_SETTINGS_FILE_LOGGING);
        // File logging is bit 0 and debug output bit 1. The three clicks give 1, then 1 | 2 = 3,
        // then 3 without bit 0 = 2.
        EXPECT_EQ(LoggingKey::Read(), 1);
        Click(p, IDC_SETTINGS_DEBUG_OUTPUT);
        EXPECT_EQ(LoggingKey::Read(), 3);
        Click(p, IDC_SETTINGS_FILE_LOGGING);
        EXPECT_EQ(LoggingKey::Read(), 2);

        // Bits the page does not show are kept.
        LoggingKey::Write(0x84);
        // The page reads the byte when it is selected, so a detour over another page is needed
        // before the boxes show the new one.
        ASSERT_TRUE(session.Select(session.Pages().m_keyboardLayout));
        ASSERT_TRUE(session.Select(page));
        EXPECT_EQ(IsDlgButtonChecked(p, IDC_SETTINGS_FILE_LOGGING), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(p, IDC_SETTINGS_DEBUG_OUTPUT), BST_UNCHECKED);
        Click(p, IDC_SETTINGS_FILE_LOGGING);
        // 0x84 has neither of the two low bits, so both boxes start unchecked; setting bit 0 gives
        // 0x85 with the high bits untouched.
        EXPECT_EQ(LoggingKey::Read(), 0x85);
        LoggingKey::Write(0x03);
        ASSERT_TRUE(session.Select(session.Pages().m_keyboardLayout));
        ASSERT_TRUE(session.Select(page));
        EXPECT_EQ(IsDlgButtonChecked(p, IDC_SETTINGS_FILE_LOGGING), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(p, IDC_SETTINGS_DEBUG_OUTPUT), BST_CHECKED);
    });
}

// The page writes only into a key that is already there. With the key removed the click cannot be
// stored, and the box must fall back to unchecked instead of claiming a setting that does not
// exist.
TEST_F(SettingsPage, AClickThatCannotBeStoredDoesNotStayChecked)
{
    LoggingKey saved;
    LoggingKey::Remove();
    // Subkeys would keep Remove from working, and with the key still present the click would
    // succeed and the test would prove nothing.
    ASSERT_FALSE(LoggingKey::Exists()) << "another test left keys under the vendor key";
    CSheetSession::Run([&](CSheetSession& session) {
        CSettingsPage& page = session.Pages().m_settings;
        ASSERT_TRUE(session.Select(page));
        Click(page.m_hWnd, IDC_SETTINGS_DEBUG_OUTPUT);
        EXPECT_EQ(IsDlgButtonChecked(page.m_hWnd, IDC_SETTINGS_DEBUG_OUTPUT), BST_UNCHECKED);
        // Confirms that the click left no value behind, so the unchecked box agrees with the
        // registry.
        EXPECT_EQ(LoggingKey::Read(), -1);
    });
}
