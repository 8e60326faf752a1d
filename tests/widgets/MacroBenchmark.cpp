// Measures how closely a macro replay keeps its delays: a replay of key events with 10 ms delays
// between them runs on a window timer, as the macro list replays, and each step's interval is taken
// against the clock. Prints the median and the worst error in ms; it checks nothing about time.
//
//     MacroBenchmark [events]
#include "framework/CWnd.h"
#include "skin/widgets/CMacroReplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT_PTR kReplayTimer = 32;
constexpr DWORD kDelayMs = 10;

double NowMs()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * double(counter.QuadPart) / double(frequency.QuadPart);
}

class CReplayWindow : public CWnd
{
public:
    CMacroReplay replay;
    std::vector<double> shownAt; // when each step showed its events
    bool done = false;

    void Step()
    {
        const CMacroReplay::Step step = replay.Next();
        if (!step.shown.empty())
            shownAt.push_back(NowMs());
        if (step.done)
            done = true;
        else
            SetTimer(kReplayTimer, step.waitMs);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_TIMER && w == kReplayTimer) {
            KillTimer(kReplayTimer);
            Step();
            return 0;
        }
        return CWnd::WindowProc(message, w, l);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int count = std::max(2, argc > 1 ? std::atoi(argv[1]) : 200);
    MacroEventVector events;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            events.push_back({kMacroEventDelay, kDelayMs, kDelayMs});
        events.push_back({kMacroEventKey, 0x1E | DWORD('A') << 16, kMacroEventPressed});
    }
    CReplayWindow window;
    window.CreateEx(0, nullptr, L"Benchmark", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    window.replay.Start(&events);
    window.Step();
    MSG msg;
    while (!window.done && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    if (int(window.shownAt.size()) != count) {
        std::printf("the replay showed %d of %d events\n", int(window.shownAt.size()), count);
        return 1;
    }
    std::vector<double> errors;
    for (size_t i = 1; i < window.shownAt.size(); ++i)
        errors.push_back(std::fabs(window.shownAt[i] - window.shownAt[i - 1] - kDelayMs));
    std::sort(errors.begin(), errors.end());
    std::printf("replay of %d events, %lu ms apart: error median %.2f ms, worst %.2f ms\n", count, kDelayMs,
                errors[errors.size() / 2], errors.back());
    return 0;
}
