// Not a timed test: prints what the running tray costs while idle with the keyboard present (the
// CPU time of its process over a minute, its working set) and how long a change of the active
// profile takes to show its name (the change made in the middleware to the display window shown,
// median and worst of 20).
#include "TrayProgramFixture.h"

#include "SysTray/OnScreenDisplay.h"
#include "tests/PreciseClock.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr DWORD kIdleMs = 60000;
constexpr int kChanges = 20;

// Kernel and user time of the process, in milliseconds.
double CpuMs(HANDLE process)
{
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user))
        return 0;
    auto ms = [](const FILETIME& time) {
        return double((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

} // namespace

using TrayBench = TrayProgram;

TEST_F(TrayBench, IdleCostAndTimeToShowAProfileName)
{
    StartTray();
    HWND osd = m_tray.FindTopLevel(WindowQuery{L"qvd_osd", std::wstring(), WindowQuery::kAnyId, false});
    ASSERT_NE(osd, nullptr);

    const double cpuBefore = CpuMs(m_tray.Process());
    const double idleStart = PreciseMs();
    WaitFor([&] { return PreciseMs() - idleStart >= kIdleMs; }, kIdleMs + 1000, 200);
    const double idleMs = PreciseMs() - idleStart;
    const double cpuMs = CpuMs(m_tray.Process()) - cpuBefore;
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(m_tray.Process(), &memory, sizeof(memory));

    // Two profiles whose names are shown, made active in turn, each once the last name is gone.
    CComRef<IProfile> profiles[2] = {FindProfile(L"Gaming"), FindProfile(L"Default")};
    ASSERT_TRUE(profiles[0] && profiles[1]);
    std::vector<double> shown, painted;
    for (int i = 0; i < kChanges; ++i) {
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(osd); }, kStepMs));
        const double start = PreciseMs();
        ASSERT_TRUE(SUCCEEDED(Profiles()->SetActiveProfile(profiles[i % 2].Get())));
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs, 1)) << "not shown";
        shown.push_back(PreciseMs() - start);
        const RECT rect = ScreenRect(osd);
        ASSERT_TRUE(WaitFor([&] { return CountScreenColour(rect, COnScreenDisplay::kTextColour) > 0; }, kStepMs, 1))
            << "no letters";
        painted.push_back(PreciseMs() - start);
    }
    std::sort(shown.begin(), shown.end());
    std::sort(painted.begin(), painted.end());

    printf("tray idle over %.0f s: CPU %.1f ms = %.3f %% of one core; working set %.1f MB (peak %.1f MB)\n",
           idleMs / 1000, cpuMs, 100.0 * cpuMs / idleMs, double(memory.WorkingSetSize) / (1 << 20),
           double(memory.PeakWorkingSetSize) / (1 << 20));
    printf("profile change to its name, %d changes: window shown median %.1f ms (best %.1f, worst %.1f); "
           "letters on the screen median %.1f ms (best %.1f, worst %.1f)\n",
           kChanges, shown[shown.size() / 2], shown.front(), shown.back(), painted[painted.size() / 2], painted.front(),
           painted.back());
}
