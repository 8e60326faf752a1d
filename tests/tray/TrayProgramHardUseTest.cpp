// The real FerroglintTray.exe under the use that found its faults: outside text, a middleware that
// hangs, profiles of one name, lights and modes left behind by a recording, the display's names.
#include "SysTray/DeviceManager.h"
#include "SysTray/OnScreenDisplay.h"
#include "SysTray/PcManager.h"
#include "SysTray/TrayNotifyIcon.h"

#include "middleware/AssignmentRecord.h"

#include "Backdrop.h"
#include "TrayProgramFixture.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <algorithm>
#include <vector>

namespace {

// The code the control tool takes as text in "press 0x3B"; kKeyF1 + 1 is the 0x3C used further
// down.
constexpr ULONG kKeyF1 = 0x3B;
constexpr COLORREF kNameColour = COnScreenDisplay::kTextColour;
// The switch timer's period and the slack a loaded machine needs on top of it.
constexpr DWORD kSwitchWithinMs = 5000 + 3000;

} // namespace

TEST_F(TrayProgram, ALaunchPathLongerThanTheShellTakesStartsNothingAndTheTrayGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(BindLaunchedStandIn(kKeyF1));
    StartTray();
    // Just past what the shell is known to take, where it overran, and far past it.
    for (size_t length : {size_t(MAX_PATH), size_t(2100), size_t(40000)}) {
        SCOPED_TRACE(length);
        // The prefix takes three characters, so the first case is exactly MAX_PATH long and no
        // longer fits a buffer of that size together with its terminator.
        const std::wstring path = L"C:\\" + std::wstring(length - 3, L'a');
        ASSERT_TRUE(SUCCEEDED(Control()->RaiseApplicationEvent(1, path.c_str())));
        DrainTrayInput(2);
        // Asked after each length, so that the trace names the one that stopped the tray.
        ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs)) << "the tray does not answer";
    }
    // Still whole: its icon is there and a launch key starts its program.
    EXPECT_GE(IconCentre().x, 0) << "the icon is gone";
    // Goes the whole way from a simulated key press through the tray to the line the started copy
    // writes into the log.
    ASSERT_EQ(Ctl(L"press 0x3B"), 0);
    EXPECT_TRUE(WaitForLaunchedStandIn()) << "not started";
}

TEST_F(TrayProgram, ATrayWhoseMainThreadDiedEndsSoThatANewOneStarts)
{
    StartTray();
    // The thread that owns the dialog is the tray's main thread.
    HANDLE thread = OpenThread(THREAD_TERMINATE, FALSE, GetWindowThreadProcessId(m_dialog, nullptr));
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(TerminateThread(thread, 1));
    CloseHandle(thread);
    // TerminateThread lets the thread run none of its own closing code, so the process has to end
    // by some other way than its message loop.
    EXPECT_TRUE(m_tray.WaitForExit(kStepMs)) << "the process lingers without its main thread";
    // The window went with its thread. Without this, TearDown could post to a dead handle if the
    // second start fails.
    m_dialog = nullptr;
    StartTray();
    EXPECT_TRUE(m_tray.IsRunning()) << "the lock keeps a new tray out";
}

namespace {

// Every thread of the processes of that image name suspended, as a stopped process would be,
// until the object goes.
class CFrozenProcesses
{
public:
    explicit CFrozenProcesses(const wchar_t* image)
    {
        std::vector<DWORD> processes;
        // One snapshot gives both lists. A thread entry has no image name, only its owner's id, so
        // the ids of the matching processes are gathered first.
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPTHREAD, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return;
        PROCESSENTRY32W process = {};
        process.dwSize = sizeof(process);
        for (BOOL more = Process32FirstW(snapshot, &process); more; more = Process32NextW(snapshot, &process))
            if (_wcsicmp(process.szExeFile, image) == 0)
                processes.push_back(process.th32ProcessID);
        THREADENTRY32 thread = {};
        thread.dwSize = sizeof(thread);
        for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread)) {
            if (std::find(processes.begin(), processes.end(), thread.th32OwnerProcessID) == processes.end())
                continue;
            HANDLE handle = OpenThread(THREAD_SUSPEND_RESUME, FALSE, thread.th32ThreadID);
            // SuspendThread returns the earlier suspend count, or -1 when it fails. Only threads
            // really suspended are kept, so the destructor resumes no others.
            if (handle && SuspendThread(handle) != DWORD(-1))
                m_threads.push_back(handle);
            else if (handle)
                CloseHandle(handle);
        }
        CloseHandle(snapshot);
    }
    ~CFrozenProcesses()
    {
        for (HANDLE thread : m_threads) {
            // One resume for the one suspend, so a thread that was already suspended before stays
            // so.
            ResumeThread(thread);
            CloseHandle(thread);
        }
    }
    // A copy would resume and close the same handles a second time.
    CFrozenProcesses(const CFrozenProcesses&) = delete;
    CFrozenProcesses& operator=(const CFrozenProcesses&) = delete;
    // False when no such process runs or none of its threads could be suspended. Tests assert on
    // it, since otherwise they would pass against a middleware that still answers.
    bool Frozen() const { return !m_threads.empty(); }

private:
    std::vector<HANDLE> m_threads;
};

} // namespace

TEST_F(TrayProgram, WhileTheMiddlewareHangsTheMenuStartsTheConfiguratorAndCloses)
{
    const std::wstring configurator = InstallFile(kConfiguratorImage);
    ASSERT_TRUE(CopyFileW(TRAY_STAND_IN, configurator.c_str(), FALSE));
    StartTray();
    // Frozen only after StartTray, which needs the middleware's answers. The threads run again
    // when the test body ends, before TearDown lets go of the pinned objects.
    CFrozenProcesses middleware(L"VmMwSim.exe");
    ASSERT_TRUE(middleware.Frozen());
    const ULONGLONG frozen = NowMs();
    HWND menu = nullptr;
    // A fresh menu has nothing selected, so one Down reaches the first entry and two the second.
    // An ASSERT in here leaves only the lambda, not the test.
    auto choose = [&](int downs) {
        menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "no menu";
        for (int i = 0; i < downs; ++i)
            PostMenuKey(menu, VK_DOWN);
        PostMenuKey(menu, VK_RETURN);
        // Waits for the window to go, or the next OpenMenu could find this menu instead of its
        // own.
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }, kStepMs));
    };
    choose(1);
    EXPECT_TRUE(WaitFor([&] { return RunningFrom(configurator) == 1; }, kStepMs)) << "the configurator not started";
    // Through a whole period of the automatic switch, whose tick asks the middleware too, the tray
    // answers.
    bool answered = true;
    WaitFor(
        [&] {
            DWORD_PTR result = 0;
            // One answer missed within three seconds makes answered false for good and ends the
            // wait. Otherwise the polling stops once more than 8000 ms have passed since the
            // freeze.
            answered = answered && SendMessageTimeoutW(m_dialog, WM_NULL, 0, 0, SMTO_NORMAL, 3000, &result);
            return !answered || NowMs() - frozen > kSwitchWithinMs;
        },
        kSwitchWithinMs + kStepMs);
    EXPECT_TRUE(answered) << "the tray hangs with the middleware";
    // Without profiles the menu holds the two entries: the second closes the tray.
    choose(2);
    EXPECT_TRUE(m_tray.WaitForExit(kStepMs)) << "not closed";
    EXPECT_LT(IconCentre().x, 0) << "the icon stays";
}

TEST_F(TrayProgram, AMiddlewareThatAnswersSlowlyIsWaitedForAndItsProfilesListed)
{
    StartTray();
    // The height stands for the number of entries: a menu without its profiles would be lower than
    // the one measured first.
    auto height = [](HWND window) {
        const RECT rect = ScreenRect(window);
        return rect.bottom - rect.top;
    };
    HWND menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "no menu";
    const LONG listed = height(menu);
    PostMenuKey(menu, VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }, kStepMs));
    {
        CFrozenProcesses middleware(L"VmMwSim.exe");
        ASSERT_TRUE(middleware.Frozen());
        // Posted directly, because OpenMenu would wait up to ten seconds with the middleware
        // frozen and so turn a slow answer into a hang.
        PostMessageW(m_dialog, CTrayNotifyIcon::kCallbackMessage, CTrayNotifyIcon::kIconId, WM_RBUTTONUP);
        // Slow, as on a loaded machine, yet well short of a hang.
        WaitFor([&] { return OpenMenuWindow() != nullptr; }, 3000);
    }
    menu = nullptr;
    // The middleware runs again from here on, so the menu may now appear if it has not yet.
    ASSERT_TRUE(WaitFor([&] { return (menu = OpenMenuWindow()) != nullptr; }, kStepMs)) << "no menu";
    m_tray.WaitUntilIdle(kStepMs);
    EXPECT_EQ(height(menu), listed) << "the profiles are missing";
    PostMenuKey(menu, VK_ESCAPE);
}

TEST_F(TrayProgram, AnAutomaticSwitchActivatesTheBoundOneOfTwoProfilesOfOneName)
{
    GUID bound = {};
    // The id is noted before the renaming, after which the name no longer tells the two profiles
    // apart.
    FindProfile(L"Office")->GetId(&bound);
    {
        // The block ends the test's own manager before the tray starts.
        CDeviceManager manager;
        ASSERT_TRUE(manager.SetProfileAppName(L"Office", L"TrayStandIn.exe"));
        ASSERT_TRUE(manager.SetProfileFlag(L"Office", TRUE));
    }
    // Renamed only after the binding, which finds its profile by name and needs that name to be
    // unique.
    RenameProfile(L"Office", L"Gaming");
    StartTray();
    CTestProgram program;
    HWND window = StartStandIn(&program, TRAY_STAND_IN, L"Bound");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(BringToForeground(window));
    ASSERT_TRUE(WaitFor([&] { return IsEqualGUID(ActiveProfileId(), bound); }, kSwitchWithinMs))
        << "its namesake was activated";
    // Waits through a further period of the switch timer, so a later tick that moves on to the
    // namesake is caught too.
    EXPECT_FALSE(WaitFor([&] { return !IsEqualGUID(ActiveProfileId(), bound); }, kSwitchWithinMs)) << "switched away";
}

TEST_F(TrayProgram, TheRecordLightGoesOffInTheProfileItCameOnInAfterASwitch)
{
    StartTray();
    LONG on = -1, effect = -1;
    ASSERT_EQ(Ctl(L"otf start"), 0);
    // Effect 0 is the light as it comes on for the recording; effect 1, awaited after its end, is
    // the blinking.
    ASSERT_TRUE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 1 && effect == 0; }, kStepMs));
    // Switched in the middle of the recording: from here the active profile and the one with the
    // light are different.
    ASSERT_EQ(Ctl(L"activate Office"), 0);
    ASSERT_EQ(Ctl(L"otf end"), 0);
    EXPECT_TRUE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 1 && effect == 1; }, kStepMs))
        << "not blinking where it came on";
    ASSERT_EQ(Ctl(L"otf assign 0x3B"), 0);
    // The macro belongs to the profile active now, Office, while the light to put out is still in
    // Default.
    ASSERT_TRUE(WaitFor([&] { return KeyRecord(L"Office", kKeyF1).type == kRecordMacroRepeat; }, kStepMs))
        << "no macro on the active profile's key";
    EXPECT_TRUE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 0; }, kStepMs)) << "left on";
    // Office's light is read as well, so one that had moved along with the switch would be
    // noticed.
    RecordLed(L"Office", &on, &effect);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(DeviceMode(), CDeviceManager::kModeNormal);
}

TEST_F(TrayProgram, ARecordingCutOffByAnUnplugIsEndedOnThePlugAndNoAssignWithoutOneMakesAMacro)
{
    StartTray();
    // The whole list is kept and compared later, so a macro of any name would show.
    const std::vector<std::wstring> macrosBefore = MacroNames();
    LONG on = -1, effect = -1;
    ASSERT_EQ(Ctl(L"otf start"), 0);
    ASSERT_TRUE(WaitFor([&] { return RecordLed(L"Default", &on, &effect) && on == 1; }, kStepMs));
    ASSERT_EQ(Ctl(L"unplug keyboard"), 0);
    // The tray must have let go of its old sinks before the plug, or the wait for one of each
    // could be met by those.
    ASSERT_TRUE(WaitFor([&] { return SinksAdvised(0); }, kStepMs));
    ASSERT_EQ(Ctl(L"plug keyboard"), 0);
    ASSERT_TRUE(WaitFor([&] { return SinksAdvised(1); }, kStepMs));
    // Mode and light are asked for together, as the two need not be put back at the same moment.
    EXPECT_TRUE(WaitFor(
        [&] { return DeviceMode() == CDeviceManager::kModeNormal && RecordLed(L"Default", &on, &effect) && on == 0; },
        kStepMs))
        << "mode " << DeviceMode() << ", light " << on;
    // The end and the key of the recording that is gone, then a key with no recording at all.
    for (const wchar_t* step : {L"otf end", L"otf assign 0x3B", L"otf assign 0x3C"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(Ctl(step), 0);
        DrainTrayInput(2);
        ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
        // Nothing is to happen, so the wait is expected to run out: each of the three steps takes
        // its full 1500 ms.
        EXPECT_FALSE(WaitFor([&] { return MacroNames() != macrosBefore; }, 1500)) << "a macro was made";
        EXPECT_TRUE(RecordLed(L"Default", &on, &effect) && on == 0) << "the light came on";
    }
    // Both keys named in the assign steps must still have their plain assignment.
    EXPECT_EQ(KeyRecord(L"Default", kKeyF1).type, kRecordSingleKey);
    EXPECT_EQ(KeyRecord(L"Default", kKeyF1 + 1).type, kRecordSingleKey);
}

TEST_F(TrayProgram, TheDisplayShowsANameWholeAccentsAndAmpersandsIncluded)
{
    StartTray();
    // The display is hidden until a name is shown, so hidden windows are searched too.
    HWND osd = m_tray.FindTopLevel(WindowQuery{L"qvd_osd", std::wstring(), WindowQuery::kAnyId, false});
    ASSERT_NE(osd, nullptr);
    const RECT rect = ScreenRect(osd);
    // The whole line of the name's font, with the marks above capitals, fits; the bottom edge and
    // the width stay where they were.
    MONITORINFO monitor = {sizeof(monitor)};
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    HDC screen = GetDC(nullptr);
    // A negative height sets the size of the letters alone. The line measured below can be taller,
    // as it includes the room for marks above capitals.
    HFONT font = CreateFontW(-OsdFontHeight(OsdScale(GetDeviceCaps(screen, LOGPIXELSX))), 0, 0, 0, FW_BOLD, FALSE,
                             FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"Arial");
    HGDIOBJ old = SelectObject(screen, font);
    RECT line = {};
    // DT_CALCRECT only measures the text and draws nothing on the screen.
    DrawTextW(screen, L"\x00C4\x00D6\x00DC \x00C9quipe", -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SIZE nine = {};
    // This call takes each & as an ordinary character, so the width is that of nine.
    GetTextExtentPoint32W(screen, L"&&&&&&&&&", 9, &nine);
    // A font still selected into a device context must not be deleted, so the old one goes back
    // first.
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    EXPECT_GE(rect.bottom - rect.top, line.bottom - line.top) << "the marks above capitals are cut";
    // On a monitor of 1920 by 1080 at the origin the bottom edge is at 1030 and the width 1910.
    EXPECT_EQ(rect.bottom, monitor.rcMonitor.bottom - 50);
    EXPECT_EQ(rect.right - rect.left, monitor.rcMonitor.right - monitor.rcMonitor.left - 10);
    const COLORREF under = RGB(0x30, 0x60, 0x90);
    CBackdrop backdrop(rect, under);
    // The backdrop must be on screen before the name, so that pixels of the text colour can come
    // only from the display.
    ASSERT_TRUE(WaitFor([&] { return ScreenPixel(POINT{rect.left + 2, rect.top + 2}) == under; }, kStepMs));
    RenameProfile(L"Gaming", L"\x00C4\x00D6\x00DC \x00C9quipe");
    ASSERT_EQ(Ctl(L"activate 1"), 0);
    ASSERT_TRUE(WaitFor([&] { return CountScreenColour(rect, kNameColour) > 0; }, kStepMs)) << "not shown";
    SaveScreenRect(rect, L"TrayProgram.Accents");
    // The first name has to be gone, or its pixels would be counted for the second.
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(osd); }, kStepMs));

    // Twelve ampersands reach further left than nine would; read as underline marks, six show.
    RenameProfile(L"\x00C4\x00D6\x00DC \x00C9quipe", L"&&&&&&&&&&&&");
    ASSERT_EQ(Ctl(L"activate 1"), 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs)) << "not shown";
    ASSERT_TRUE(WaitFor([&] { return CountScreenColour(rect, kNameColour) > 0; }, kStepMs));
    SaveScreenRect(rect, L"TrayProgram.Ampersands");
    // The strip ends nine ampersand widths before the right edge. Six, drawn from the right, stay
    // out of it, while twelve reach into it.
    const RECT left = {rect.left, rect.top, rect.right - nine.cx, rect.bottom};
    EXPECT_GT(CountScreenColour(left, kNameColour), 0) << "fewer ampersands than the name has";
}
