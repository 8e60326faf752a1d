// The real FerroglintTray.exe from the program folder against the simulated middleware, driven as
// the user, the keyboard and the system would drive it: through its icon's callback and menu,
// vmmwctl, injected input, the foreground window and device notices.
#include "SysTray/DeviceManager.h"
#include "SysTray/OnScreenDisplay.h"
#include "SysTray/PcManager.h"
#include "SysTray/TrayNotifyIcon.h"

#include "middleware/AssignmentRecord.h"

#include "Backdrop.h"
#include "MacroEventCompare.h"
#include "TrayProgramFixture.h"

#include <gtest/gtest.h>

#include <dbt.h>
#include <shellapi.h>
#include <wtsapi32.h>

#include <algorithm>
#include <map>

namespace {

// The same code is written out as 0x3B in the vmmwctl commands "otf assign 0x3B" and "press 0x3B".
// Change them together, or a test looks at another key than the one it drove.
constexpr ULONG kKeyF1 = 0x3B;
constexpr COLORREF kNameColour = COnScreenDisplay::kTextColour;
// The switch timer's period and the slack a loaded machine needs on top of it.
constexpr DWORD kSwitchWithinMs = 5000 + 3000;

// Builds an input event of type 2, with the make code in the low 16 bits and bit 16 set for a
// release: Key(0x1E) holds 0x1E, Key(0x1E, true) holds 0x1001E.
MACRO_EVENT Key(ULONG make, bool up = false)
{
    return MACRO_EVENT{2, make | (up ? 0x10000u : 0u)};
}

// The events without their delays, and whether a delay stands between every two inputs.
std::vector<MACRO_EVENT> Inputs(const std::vector<MACRO_EVENT>& events, bool* delaysBetween)
{
    std::vector<MACRO_EVENT> inputs;
    *delaysBetween = true;
    // Events have to alternate, with inputs at even indexes and delays (type 3) at odd ones.
    // Input, delay, input passes; two inputs in a row put an input at index 1 and clear the flag,
    // though both are still returned. An empty list leaves the flag true, so compare the returned
    // inputs as well.
    for (size_t i = 0; i < events.size(); ++i) {
        const bool delay = events[i].type == 3;
        if (delay != (i % 2 == 1))
            *delaysBetween = false;
        if (!delay)
            inputs.push_back(events[i]);
    }
    return inputs;
}

// The profile rows whose check column is not blank, from the menu's look: its height without
// profiles (two rows and the frame), with one (a row and two separators more) and with eleven.
std::vector<int> CheckedRows(const RECT& menu, std::map<int, int>& heights)
{
    // Solves the three heights for the unknown metrics, so 0, 1 and 11 must have been measured
    // before. With heights of 50, 86 and 306, the row is (306 - 86) / 10 = 22, the separator (86 -
    // 50 - 22) / 2 = 7 and the frame (50 - 44) / 2 = 3. The map is not const because operator[]
    // adds a zero for a missing key.
    const int row = (heights[11] - heights[1]) / 10;
    const int separator = (heights[1] - heights[0] - row) / 2;
    const int frame = (heights[0] - 2 * row) / 2;
    const int checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
    std::vector<int> checked;
    // A row height of zero or less means the heights were not usable; nothing is scanned then and
    // the result is empty.
    for (int i = 0; i < 11 && row > 0; ++i) {
        // Above the first profile stand the frame, the configurator's entry and one separator.
        // With a row of 22, a separator of 7 and a frame of 3, profile 0 starts 32 pixels below
        // the menu's top and profile 1 at 54.
        const int top = menu.top + frame + row + separator + i * row;
        // The column left of the text, inside the row's height.
        const RECT column = {menu.left + frame + 1, top + 2, menu.left + frame + checkWidth, top + row - 2};
        // A blank column is of one colour, so a single pixel that differs from the first one
        // counts as a mark. This needs no knowledge of the theme's colours. The two pixels trimmed
        // above and below keep the neighbouring rows out.
        const std::vector<COLORREF> pixels = ScreenPixels(column);
        if (std::any_of(pixels.begin(), pixels.end(), [&](COLORREF pixel) { return pixel != pixels.front(); }))
            checked.push_back(i);
    }
    return checked;
}

} // namespace

TEST_F(TrayProgram, ASecondStartEndsAtOnceWithoutAWindow)
{
    StartTray();
    CTestProgram second;
    ASSERT_TRUE(second.StartFromDist(L"FerroglintTray.exe"));
    DWORD exitCode = STILL_ACTIVE;
    ASSERT_TRUE(second.WaitForExit(kStepMs, &exitCode));
    EXPECT_TRUE(second.TopLevelWindows(false).empty());
    EXPECT_TRUE(m_tray.IsRunning());
    // A second instance that had connected before ending would raise this count, and one that had
    // disturbed the first would lower it.
    EXPECT_EQ(SinkCount(__uuidof(_IProfileManagerEvents)), 1) << "the first one's connections are untouched";
}

TEST_F(TrayProgram, TheMenuListsUpToElevenProfilesAndAChoiceActivatesIt)
{
    struct Case
    {
        // The number of profiles to create, which is also the key under which the menu's height is
        // kept.
        int profiles;
        int choice; // -1: none, the menu is dismissed
    };
    // The menu's height grows by one row per listed profile, and by two separators with the first.
    std::map<int, int> heights;
    StartTray();
    // The order matters: CheckedRows needs the heights for 0, 1 and 11, so these cases come before
    // or with its first call. The last case has one profile more than the menu lists, and its
    // choice of 10 is the last row that can be chosen.
    for (const Case& test : {Case{0, -1}, Case{1, 0}, Case{11, 10}, Case{12, 10}}) {
        SCOPED_TRACE(test.profiles);
        std::vector<std::wstring> names = MakeProfiles(test.profiles);
        // A failed ASSERT inside a helper returns only from that helper, so the test has to look
        // for it and stop by itself.
        if (HasFatalFailure())
            return;
        HWND menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "no menu";
        const RECT rect = ScreenRect(menu);
        heights[test.profiles] = rect.bottom - rect.top;
        EXPECT_FALSE(SaveScreenshot(menu, (L"TrayMenu." + std::to_wstring(test.profiles)).c_str()).empty());
        if (test.profiles >= 11) {
            EXPECT_EQ(CheckedRows(rect, heights), std::vector<int>{0}) << "the active profile is the first";
        }
        if (test.choice < 0) {
            PostMenuKey(menu, VK_ESCAPE);
        } else {
            // The configurator's entry, then the profiles: separators are passed over.
            for (int i = 0; i < test.choice + 2; ++i)
                PostMenuKey(menu, VK_DOWN);
            // The selection has reached the chosen row by now. For choice 10 there were twelve
            // steps down: the first lands on the configurator's entry, the second on profile 0 and
            // the twelfth on profile 10.
            PostMenuKey(menu, VK_RETURN);
            const std::wstring chosen = names[size_t(test.choice)];
            EXPECT_TRUE(WaitFor([&] { return ActiveProfileName() == chosen; }, kStepMs)) << ActiveProfileName();
        }
        // The menu has to be gone before the next case makes its profiles and opens another, or
        // the old window could be taken for the new one.
        EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }, kStepMs));
    }
    // The division drops a remainder, which the next check brings to light: a difference of 220
    // gives a row of 22 and 10 * 22 = 220, while 225 also gives 22 and then fails.
    const int row = (heights[11] - heights[1]) / 10;
    EXPECT_EQ(heights[11] - heights[1], 10 * row);
    // With the first profile the menu gains its row and the separators; growth by exactly one row
    // would mean that no separators were added.
    EXPECT_GT(heights[1] - heights[0], row) << "no separators around the profiles";
    EXPECT_EQ(heights[12], heights[11]) << "the twelfth profile is listed";
}

TEST_F(TrayProgram, AChangeOfProfileShowsItsNameForTwoSecondsWhenItsFlagIsSet)
{
    StartTray();
    // The display's window is there from the start but hidden, so it is searched for without
    // asking for visibility, and the same handle serves for the whole test.
    HWND osd = m_tray.FindTopLevel(WindowQuery{L"qvd_osd", L"", WindowQuery::kAnyId, false});
    ASSERT_NE(osd, nullptr);
    ASSERT_FALSE(IsWindowVisible(osd));

    // "Office" has the flag clear: nothing shows.
    ASSERT_EQ(Ctl(L"activate Office"), 0);
    // To show that something does not happen, the wait has to run its full time. Here the 1500 ms
    // are spent whenever the test passes.
    EXPECT_FALSE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, 1500)) << "shown without the flag";

    // The band lies where it will show; a window of another colour under it shows through the
    // band's key colour.
    const RECT rect = ScreenRect(osd);
    const COLORREF under = RGB(0x30, 0x60, 0x90);
    CBackdrop backdrop(rect, under);
    // The backdrop must be painted before the name is shown, because the later checks read pixels
    // from the screen and would otherwise judge whatever lay there before.
    ASSERT_TRUE(WaitFor([&] { return ScreenPixel(POINT{rect.left + 2, rect.top + 2}) == under; }, kStepMs));
    ASSERT_EQ(Ctl(L"activate Gaming"), 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs)) << "not shown";
    // Taken when the window is first seen, which may be a little after it was shown, so the
    // measured span can come out shorter than the real one.
    const ULONGLONG shown = NowMs();
    // A window counts as visible before its contents are painted, so the letters are waited for
    // separately.
    EXPECT_TRUE(WaitFor([&] { return CountScreenColour(rect, kNameColour) > 0; }, kStepMs))
        << "no letters in the name's green";
    EXPECT_EQ(ScreenPixel(POINT{rect.left + 2, (rect.top + rect.bottom) / 2}), under)
        << "the key colour is not see-through";
    SaveScreenRect(rect, L"TrayProgram.ProfileName");
    // The limit lies well above the longest accepted span of 3500 ms. A name that stays for, say,
    // four seconds is then reported with its measured span and not as never hidden.
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(osd); }, 6000)) << "never hidden";
    const ULONGLONG span = NowMs() - shown;
    // Two seconds are expected; the margins of 500 ms below and 1500 ms above take up the polling
    // and a loaded machine.
    EXPECT_GE(span, 1500u);
    EXPECT_LE(span, 3500u);
}

TEST_F(TrayProgram, AProgramBoundToAProfileInFrontMakesItActiveWithinOnePeriod)
{
    {
        // The manager lives in its own block, so it is gone before the tray starts and the tray
        // finds the bindings already made.
        CDeviceManager manager;
        ASSERT_TRUE(manager.SetProfileAppName(L"Office", L"TrayStandIn.exe"));
        ASSERT_TRUE(manager.SetProfileFlag(L"Office", TRUE));
        // Bound to the same program by a name that differs only in case: never chosen.
        ASSERT_TRUE(manager.SetProfileAppName(L"Gaming", L"traystandin.exe"));
        ASSERT_TRUE(manager.SetProfileFlag(L"Gaming", TRUE));
    }
    StartTray();
    CTestProgram program;
    HWND window = StartStandIn(&program, TRAY_STAND_IN, L"Bound");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(BringToForeground(window));
    const ULONGLONG inFront = NowMs();
    // A profile switch depends on the tray's periodic look at the foreground window. The window
    // may come to the front just after such a look, so a whole period of 5000 ms has to fit, plus
    // 3000 ms of slack.
    ASSERT_TRUE(WaitFor([&] { return ActiveProfileName() == L"Office"; }, kSwitchWithinMs)) << ActiveProfileName();
    EXPECT_LE(NowMs() - inFront, kSwitchWithinMs);
    EXPECT_EQ(GetForegroundWindow(), window) << "the switch took the foreground";
}

TEST_F(TrayProgram, AnOnTheFlyRecordingBecomesAMacroOnTheChosenKey)
{
    StartTray();
    CTestProgram typist;
    HWND window = StartStandIn(&typist, TRAY_STAND_IN, L"Typist");
    ASSERT_NE(window, nullptr);
    // The names from before the recording are kept so that the new macro can be found as the one
    // name that was not there.
    const std::vector<std::wstring> macrosBefore = MacroNames();
    // Neither value is a state the checks accept, so a light that was never read cannot pass for
    // one that is on or off.
    LONG on = -1, effect = -1;

    ASSERT_EQ(Ctl(L"otf start"), 0);
    ASSERT_TRUE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 1 && effect == 0; }, kStepMs))
        << "the light is not steady on";
    EXPECT_EQ(DeviceMode(), CDeviceManager::kModeRecord);
    // The light can be on while the tray is still busy with the start. Typing waits until it is
    // idle, or the first key might come before the recording does.
    ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
    ASSERT_TRUE(BringToForeground(window));
    PressKey('A');
    PressKey('B');
    // Two keys, each pressed and released, make four inputs. They have to have gone through the
    // tray before the end is sent, or the last ones would be missing from the macro.
    DrainTrayInput(4);

    ASSERT_EQ(Ctl(L"otf end"), 0);
    ASSERT_TRUE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 1 && effect == 1; }, kStepMs))
        << "the light is not blinking";
    // The key that follows must come after the tray has dealt with the end; otherwise it could
    // still be recorded, and the test would fail for its own haste.
    ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
    // Typed after the end: not recorded.
    PressKey('C');
    DrainTrayInput(2);

    ASSERT_EQ(Ctl(L"otf assign 0x3B"), 0);
    ASSERT_TRUE(WaitFor([&] { return MacroNames().size() == macrosBefore.size() + 1; }, kStepMs)) << "no macro";
    std::wstring created;
    for (const std::wstring& name : MacroNames())
        if (std::find(macrosBefore.begin(), macrosBefore.end(), name) == macrosBefore.end())
            created = name;
    EXPECT_EQ(created, L"New Macro1");
    bool delaysBetween = false;
    const std::vector<MACRO_EVENT> inputs = Inputs(MacroEvents(created.c_str()), &delaysBetween);
    // 0x1E and 0x30 are the scan codes of A and B, each as a press and a release. The comparison
    // is exact, so a C typed after the end would show up here as a further pair.
    EXPECT_EQ(inputs, (std::vector<MACRO_EVENT>{Key(0x1E), Key(0x1E, true), Key(0x30), Key(0x30, true)}));
    EXPECT_TRUE(delaysBetween);

    // The macro's appearance does not mean that the key already points to it, so the key's record
    // is waited for on its own.
    ASSERT_TRUE(WaitFor([&] { return KeyRecord(L"Default", kKeyF1).type == kRecordMacroRepeat; }, kStepMs));
    // The type alone would also fit a key bound to some other macro; the id ties F1 to the one
    // just created.
    EXPECT_TRUE(IsEqualGUID(GetRecordField(KeyRecord(L"Default", kKeyF1), kRecordId), MacroId(created.c_str())));
    RecordLed(L"Default", &on, &effect);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(DeviceMode(), CDeviceManager::kModeNormal);

    // A cancelled recording leaves nothing.
    ASSERT_EQ(Ctl(L"otf start"), 0);
    ASSERT_TRUE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 1; }, kStepMs));
    ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
    PressKey('D');
    DrainTrayInput(2);
    ASSERT_EQ(Ctl(L"otf cancel"), 0);
    EXPECT_TRUE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 0; }, kStepMs));
    EXPECT_EQ(DeviceMode(), CDeviceManager::kModeNormal);
    // The one macro more is that of the first recording; the cancelled one with D must not have
    // added a second.
    EXPECT_EQ(MacroNames().size(), macrosBefore.size() + 1);
}

TEST_F(TrayProgram, ALaunchKeyStartsItsProgram)
{
    // The key is bound before the tray starts. The macro around the call ends the test if the
    // helper failed, since its own ASSERT would return only from the helper.
    ASSERT_NO_FATAL_FAILURE(BindLaunchedStandIn(kKeyF1));
    StartTray();
    ASSERT_EQ(Ctl(L"press 0x3B"), 0);
    ASSERT_TRUE(WaitForLaunchedStandIn()) << "not started";
    // Exactly one: a key press that was handled twice would leave two copies running.
    EXPECT_TRUE(WaitFor([&] { return RunningFrom(LaunchedStandIn()) == 1; }, kStepMs));
}

TEST_F(TrayProgram, UnpluggingPausesItAndEndsOnlyOurConfiguratorPluggingResumesIt)
{
    // Another program of the configurator's name, not of our installation: left alone.
    const std::wstring foreign = InstallFile(kConfiguratorImage);
    ASSERT_TRUE(CopyFileW(TRAY_STAND_IN, foreign.c_str(), FALSE));
    CTestProgram other;
    ASSERT_NE(StartStandIn(&other, foreign, L"Foreign"), nullptr);
    StartTray();
    CTestProgram configurator;
    ASSERT_TRUE(configurator.StartFromDist(kConfiguratorImage));
    // Waiting for its window makes sure that the configurator is really up when the keyboard goes.
    // One that is still starting would not show whether the tray ends a running program.
    ASSERT_NE(configurator.WaitForTopLevel(WindowQuery{L"SINGLE_INSTANCE_APP_KORIN_T2", L"", WindowQuery::kAnyId, true},
                                           kStartMs),
              nullptr);

    ASSERT_EQ(Ctl(L"unplug keyboard"), 0);
    EXPECT_TRUE(configurator.WaitForExit(kStepMs)) << "our configurator still runs";
    EXPECT_TRUE(WaitFor([&] { return SinksAdvised(0); }, kStepMs)) << "still listening";
    EXPECT_TRUE(other.IsRunning()) << "a program of another installation was ended";
    EXPECT_TRUE(m_tray.IsRunning());

    ASSERT_EQ(Ctl(L"plug keyboard"), 0);
    EXPECT_TRUE(WaitFor([&] { return SinksAdvised(1); }, kStepMs)) << "not connected again";
    // Listening again: a change shows the name.
    HWND osd = m_tray.FindTopLevel(WindowQuery{L"qvd_osd", L"", WindowQuery::kAnyId, false});
    ASSERT_EQ(Ctl(L"activate Gaming"), 0);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs));
}

// A configurator ended with the keyboard's removal may have left the keyboard in plain-key mode
// (its single-key popup was open): back again, with no configurator running, the keyboard is in
// normal mode.
TEST_F(TrayProgram, TheKeyboardIsBackInNormalModeOnceTheConfiguratorItsRemovalEndedIsGone)
{
    StartTray();
    CTestProgram configurator;
    ASSERT_TRUE(configurator.StartFromDist(kConfiguratorImage));
    ASSERT_NE(configurator.WaitForTopLevel(WindowQuery{L"SINGLE_INSTANCE_APP_KORIN_T2", L"", WindowQuery::kAnyId, true},
                                           kStartMs),
              nullptr);
    // The configurator's start has to be over before the mode is set below, so that nothing it
    // does on starting can overwrite it.
    ASSERT_TRUE(configurator.WaitUntilIdle(kStepMs));
    // As the configurator's single-key popup leaves it.
    ASSERT_TRUE(SUCCEEDED(FeatureOf<IDeviceMode>(Keyboard())->SetMode(CDeviceManager::kModeRecord)));

    ASSERT_EQ(Ctl(L"unplug keyboard"), 0);
    // The configurator must be gone before the keyboard returns, because normal mode is expected
    // only when none is running.
    ASSERT_TRUE(configurator.WaitForExit(kStepMs));
    ASSERT_EQ(Ctl(L"plug keyboard"), 0);
    EXPECT_TRUE(WaitFor([&] { return DeviceMode() == CDeviceManager::kModeNormal; }, kStepMs));
}

TEST_F(TrayProgram, ADoubleClickOnTheIconStartsTheConfiguratorOnce)
{
    const std::wstring configurator = InstallFile(kConfiguratorImage);
    ASSERT_TRUE(CopyFileW(TRAY_STAND_IN, configurator.c_str(), FALSE));
    StartTray();
    const POINT icon = IconCentre();
    ASSERT_GE(icon.x, 0) << "the icon is not on the screen";

    DoubleClickAt(icon);
    ASSERT_TRUE(WaitFor([&] { return RunningFrom(configurator) == 1; }, kStepMs)) << "not started";
    EXPECT_TRUE(WaitFor([&] { return StandInLog().find(configurator) != std::wstring::npos; }, kStepMs))
        << "not by its full path: " << StandInLog();

    // Again while it runs: nothing, and no menu.
    DoubleClickAt(IconCentre());
    // Once the tray is idle the second double click has been handled, and the wait that follows
    // covers only what may still come of it.
    ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
    // A menu opened by a single click appears only after the double-click time, so a shorter wait
    // would miss a double click wrongly taken for two single ones.
    EXPECT_FALSE(WaitFor([&] { return RunningFrom(configurator) > 1 || OpenMenuWindow() != nullptr; },
                         GetDoubleClickTime() + 1000));
}

TEST_F(TrayProgram, TheSessionSuspendsItUntilItResumesAndNoDeviceChangeWakesIt)
{
    StartTray();
    // Each pair is a way for the session to go away and the notice that brings it back. The loop
    // runs them in turn on the same tray, so each resume must restore the state the next pair
    // starts from.
    const struct
    {
        WPARAM suspend;
        WPARAM resume;
    } cases[] = {
        {WTS_SESSION_LOCK, WTS_SESSION_UNLOCK},
        {WTS_SESSION_LOGOFF, WTS_SESSION_LOGON},
        {WTS_CONSOLE_DISCONNECT, WTS_CONSOLE_CONNECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suspend);
        // Posted straight to the tray's dialog, as the system would deliver it, so the test does
        // not need to lock or log off the real session.
        PostMessageW(m_dialog, WM_WTSSESSION_CHANGE, c.suspend, 1);
        ASSERT_TRUE(WaitFor([&] { return SinksAdvised(0); }, kStepMs)) << "still listening";
        // The keyboard is there: a change of the device tree leaves the suspended tray asleep.
        DWORD_PTR result = 0;
        // Sent and not posted, so the call comes back once the dialog has handled the notice or
        // the time is up. A tray that hangs then cannot hang the test.
        SendMessageTimeoutW(m_dialog, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_NORMAL, kStepMs, &result);
        DrainTrayInput(2);
        ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
        EXPECT_FALSE(WaitFor([&] { return !SinksAdvised(0); }, 1500)) << "woken by a device change";
        // Nor does a recording reach it.
        ASSERT_EQ(Ctl(L"otf start"), 0);
        LONG on = -1, effect = -1;
        EXPECT_FALSE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 1; }, 1500));
        // The recording is cancelled while the tray still sleeps, so that none is open when it
        // listens again.
        ASSERT_EQ(Ctl(L"otf cancel"), 0);
        PostMessageW(m_dialog, WM_WTSSESSION_CHANGE, c.resume, 1);
        ASSERT_TRUE(WaitFor([&] { return SinksAdvised(1); }, kStepMs)) << "not listening again";
    }
    // Remote sessions coming and going change nothing.
    PostMessageW(m_dialog, WM_WTSSESSION_CHANGE, WTS_REMOTE_DISCONNECT, 1);
    EXPECT_FALSE(WaitFor([&] { return !SinksAdvised(1); }, 1500));

    // Awake, a missed arrival is made good by the next change of the device tree.
    ASSERT_EQ(Ctl(L"unplug keyboard"), 0);
    // The tray has to have let go of the keyboard first; otherwise the final wait for one
    // connection could be met by the old one.
    ASSERT_TRUE(WaitFor([&] { return SinksAdvised(0); }, kStepMs));
    ASSERT_TRUE(SUCCEEDED(Control()->SetDevicePresent(0, 1)));
    DWORD_PTR result = 0;
    SendMessageTimeoutW(m_dialog, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_NORMAL, kStepMs, &result);
    EXPECT_TRUE(WaitFor([&] { return SinksAdvised(1); }, kStepMs)) << "not connected again";
}

TEST_F(TrayProgram, ItListensAgainAfterTheMiddlewareRestarted)
{
    StartTray();
    RestartMiddleware();
    if (HasFatalFailure())
        return;
    // The tray is allowed a whole period of its switch timer here, and not just the usual step, to
    // find the new middleware.
    ASSERT_TRUE(WaitFor([&] { return SinksAdvised(1); }, kSwitchWithinMs)) << "not listening to the new middleware";
    HWND osd = m_tray.FindTopLevel(WindowQuery{L"qvd_osd", L"", WindowQuery::kAnyId, false});
    ASSERT_NE(osd, nullptr);
    // A connection that is merely counted proves little; a profile change that reaches the display
    // shows that events arrive through it.
    ASSERT_EQ(Ctl(L"activate Gaming"), 0);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs)) << "the change was not heard";
}

TEST_F(TrayProgram, TheIconComesBackWhenTheTaskbarIsMadeAgain)
{
    StartTray();
    ASSERT_TRUE(WaitFor([&] { return IconCentre().x >= 0; }, kStepMs)) << "no icon";
    // A new taskbar knows no icons.
    NOTIFYICONDATAW icon = {};
    // The shell knows an icon by its window and number, so this process can remove the tray's icon
    // by naming both. The tray itself is not told.
    icon.cbSize = sizeof(icon);
    icon.hWnd = m_dialog;
    icon.uID = CTrayNotifyIcon::kIconId;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));
    // The icon must be seen to be gone before the message goes out, or the last wait would succeed
    // on the old one.
    ASSERT_TRUE(WaitFor([&] { return IconCentre().x < 0; }, kStepMs));
    // A registered message has the same number in every program of the session, and the broadcast
    // reaches the tray as the shell's own would.
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(WaitFor([&] { return IconCentre().x >= 0; }, kStepMs)) << "the icon was not added again";
}

TEST_F(TrayProgram, ASingleClickOnTheIconOpensTheMenuOnceTheDoubleClickTimeIsOver)
{
    StartTray();
    const POINT icon = IconCentre();
    ASSERT_GE(icon.x, 0) << "the icon is not on the screen";
    const ULONGLONG clicked = NowMs();
    ClickAt(icon);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (menu = OpenMenuWindow()) != nullptr; }, kStepMs)) << "no menu";
    // The clock is read before the click is injected; the 50 ms allow for coarse timers. With a
    // double-click time of 500 ms, a menu after 450 ms is accepted and one after 300 ms is not.
    EXPECT_GE(NowMs() - clicked, ULONGLONG(GetDoubleClickTime()) - 50) << "opened before a double click was ruled out";
    EXPECT_FALSE(SaveScreenshot(menu, L"TrayMenu.SingleClick").empty());
    PostMenuKey(menu, VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }, kStepMs));
}

TEST_F(TrayProgram, AMenuChoiceActivatesTheChosenOfTwoNamesakesAndShowsItsNameByItsFlag)
{
    // "Gaming" shows its name, "Office" does not; Office now bears Gaming's name too.
    CComRef<IProfileManager> profiles = Profiles();
    // Both ids are taken while the names still differ. After the renaming, a search for "Gaming"
    // could no longer tell the two apart.
    GUID first = {}, second = {};
    FindProfile(L"Gaming")->GetId(&first);
    FindProfile(L"Office")->GetId(&second);
    RenameProfile(L"Office", L"Gaming");
    const std::vector<std::wstring> names = ProfileNames();
    // The positions below rest on this order: renaming must not have moved the profiles. The block
    // that follows confirms by id that the former "Office" is at position 2.
    ASSERT_EQ(names, (std::vector<std::wstring>{L"Default", L"Gaming", L"Gaming"}));
    const int firstAt = 1, secondAt = 2;
    {
        GUID id = {};
        CComRef<IProfile> profile;
        ASSERT_TRUE(SUCCEEDED(profiles->GetProfile(secondAt, profile.Put())) && SUCCEEDED(profile->GetId(&id)));
        ASSERT_TRUE(IsEqualGUID(id, second));
    }
    StartTray();
    HWND osd = m_tray.FindTopLevel(WindowQuery{L"qvd_osd", L"", WindowQuery::kAnyId, false});
    ASSERT_NE(osd, nullptr);
    // An ASSERT inside the lambda returns only from the lambda. The waits for the active profile
    // after each call are what stop the test if a choice went wrong.
    auto choose = [&](int profile) {
        HWND menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "no menu";
        // The configurator's entry, then the profiles: separators are passed over.
        for (int i = 0; i < profile + 2; ++i)
            PostMenuKey(menu, VK_DOWN);
        PostMenuKey(menu, VK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }, kStepMs));
    };
    choose(secondAt);
    // Compared by id, because the active profile's name would be "Gaming" whichever of the two had
    // been chosen.
    ASSERT_TRUE(WaitFor([&] { return IsEqualGUID(ActiveProfileId(), second); }, kStepMs)) << "another was activated";
    // The second namesake is chosen first, while the display is still hidden. In the other order,
    // the first one's name could still be on the screen and spoil this check.
    EXPECT_FALSE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, 1500)) << "shown although its flag is clear";
    choose(firstAt);
    ASSERT_TRUE(WaitFor([&] { return IsEqualGUID(ActiveProfileId(), first); }, kStepMs));
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs)) << "its name is not shown";
}

TEST_F(TrayProgram, AnAutomaticSwitchShowsTheNameWhenTheProfilesFlagIsSet)
{
    {
        CDeviceManager manager;
        ASSERT_TRUE(manager.SetProfileAppName(L"Office", L"TrayStandIn.exe"));
        ASSERT_TRUE(manager.SetProfileFlags(L"Office", TRUE, FALSE, TRUE));
    }
    StartTray();
    HWND osd = m_tray.FindTopLevel(WindowQuery{L"qvd_osd", L"", WindowQuery::kAnyId, false});
    ASSERT_NE(osd, nullptr);
    CTestProgram program;
    HWND window = StartStandIn(&program, TRAY_STAND_IN, L"Bound");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(BringToForeground(window));
    // The switch is confirmed before the display is looked at, so a failure tells whether the
    // profile or only its name was missing.
    ASSERT_TRUE(WaitFor([&] { return ActiveProfileName() == L"Office"; }, kSwitchWithinMs)) << ActiveProfileName();
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs)) << "the name is not shown";
}

TEST_F(TrayProgram, AVeryLongNameIsCutInTheMenuAndTheDisplay)
{
    // Renamed before the tray starts, so both the menu and the display meet the long name from the
    // beginning.
    RenameProfile(L"Gaming", std::wstring(5000, L'n').c_str());
    StartTray();
    HWND menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "no menu";
    const RECT menuRect = ScreenRect(menu);
    EXPECT_FALSE(SaveScreenshot(menu, L"TrayMenu.LongName").empty());
    EXPECT_LT(menuRect.right - menuRect.left, GetSystemMetrics(SM_CXSCREEN) / 2) << "the menu is too wide";
    PostMenuKey(menu, VK_ESCAPE);
    // An open menu could lie over the band and cover the pixels that are read next.
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }, kStepMs));

    HWND osd = m_tray.FindTopLevel(WindowQuery{L"qvd_osd", L"", WindowQuery::kAnyId, false});
    ASSERT_NE(osd, nullptr);
    const RECT rect = ScreenRect(osd);
    const COLORREF under = RGB(0x30, 0x60, 0x90);
    CBackdrop backdrop(rect, under);
    ASSERT_TRUE(WaitFor([&] { return ScreenPixel(POINT{rect.left + 2, rect.top + 2}) == under; }, kStepMs));
    ASSERT_TRUE(SUCCEEDED(Control()->SwitchProfile(0, 1))) << "the long name's profile";
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs)) << "not shown";
    // Letters must have been found before the left part is checked for having none; an unpainted
    // band would pass that check as well.
    ASSERT_TRUE(WaitFor([&] { return CountScreenColour(rect, kNameColour) > 0; }, kStepMs));
    SaveScreenRect(rect, L"TrayProgram.LongName");
    // The name ends at the right edge; a cut name leaves the left part of the band empty.
    const RECT left = {rect.left, rect.top, rect.left + (rect.right - rect.left) / 4, rect.bottom};
    // Only the left quarter is examined: on a band 1920 pixels wide, a cut name may reach from the
    // right edge to pixel 480 but not beyond.
    EXPECT_EQ(CountScreenColour(left, kNameColour), 0) << "the name runs across the screen";
}

namespace {

// A taskbar that refuses every icon: the shell hands an icon to the first window of its class.
LRESULT CALLBACK RefusingTaskbar(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Shell_NotifyIconW hands its request to the taskbar in this message, and FALSE is the answer
    // that makes it fail. The rest goes to the default handling, which creating and destroying the
    // window depend on.
    if (message == WM_COPYDATA)
        return FALSE;
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

TEST_F(TrayProgram, WithoutItsIconItSaysSoAndNothingWakesIt)
{
    WNDCLASSW taskbarClass = {};
    taskbarClass.lpfnWndProc = RefusingTaskbar;
    taskbarClass.hInstance = GetModuleHandleW(nullptr);
    taskbarClass.lpszClassName = L"Shell_TrayWnd";
    RegisterClassW(&taskbarClass);
    HWND taskbar = CreateWindowExW(0, taskbarClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   taskbarClass.hInstance, nullptr);
    ASSERT_NE(taskbar, nullptr);
    // The shell's search for the class goes from the top of the window order, so this window has
    // to stand above the real taskbar, and has to do so before the tray starts.
    SetWindowPos(taskbar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    ASSERT_TRUE(m_tray.StartFromDist(L"FerroglintTray.exe"));
    WindowQuery box;
    box.className = L"#32770";
    box.visibleOnly = true;
    HWND message = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (message = m_tray.FindTopLevel(box)) != nullptr; }, kStartMs)) << "no message";
    bool said = false;
    // A message box keeps its text in a static child window, and its icon may be another one, so
    // all of them are looked through.
    for (HWND text : Descendants(message, WindowQuery{L"Static", L"", WindowQuery::kAnyId, false}))
        said = said || WindowText(text) == L"Failed to create tray icon 1";
    EXPECT_TRUE(said);
    ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
    EXPECT_FALSE(SaveScreenshot(message, L"TrayProgram.NoIcon").empty());
    // Answers the box as its OK button would, without needing the foreground or the mouse.
    PostMessageW(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(message); }, kStepMs));
    // From here on the real taskbar is found again and would accept an icon. That the tray stays
    // asleep below is then its own doing and not a second refusal.
    DestroyWindow(taskbar);
    UnregisterClassW(taskbarClass.lpszClassName, taskbarClass.hInstance);

    WindowQuery dialog;
    dialog.className = L"#32770";
    // A message box and the tray's dialog share this window class. The search is right only
    // because the box is known to be gone, and it includes hidden windows.
    m_dialog = m_tray.FindTopLevel(dialog);
    ASSERT_NE(m_dialog, nullptr);
    // The keyboard arriving, the device tree changing and the session resuming find it asleep.
    ASSERT_EQ(Ctl(L"plug keyboard"), 0);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(m_dialog, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_NORMAL, kStepMs, &result);
    PostMessageW(m_dialog, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 1);
    DrainTrayInput(3);
    ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
    EXPECT_FALSE(WaitFor([&] { return !SinksAdvised(0); }, 2000)) << "woken without its icon";
    // The display's window must be missing altogether, not just hidden.
    EXPECT_EQ(m_tray.FindTopLevel(WindowQuery{L"qvd_osd", L"", WindowQuery::kAnyId, false}), nullptr);
    EXPECT_TRUE(m_tray.IsRunning());
}
