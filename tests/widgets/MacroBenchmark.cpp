// Figures of the macro list in a real window: the time to fill it with a long macro and to scroll
// through it once from top to bottom; how closely a replay keeps its delays (key events 10 ms
// apart, each step's interval taken against the clock: median and worst error); and a recording
// of keys typed as fast as input goes: how long the list takes to hold them, what each thousand
// events cost as the list grows, and the recorded delays' sum against the time the typing took.
// Prints them; it checks nothing about time.
//
//     MacroBenchmark [replayed events] [filled events] [recorded events]
#include "framework/CWnd.h"
#include "skin/widgets/CMacroDisplayItem.h"
#include "tests/PreciseClock.h"
#include "tests/gui/GuiInput.h"
#include "tests/gui/GuiWait.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT_PTR kReplayTimer = 32;
constexpr DWORD kDelayMs = 10;

// A list that notes when each replay step has shown its row.
class CTimedList : public CMacroDisplayItem
{
public:
    explicit CTimedList(bool readOnly) : CMacroDisplayItem(0, readOnly) {}
    std::vector<double> shownAt;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        const LRESULT result = CMacroDisplayItem::WindowProc(message, w, l);
        if (message == WM_TIMER && w == kReplayTimer)
            shownAt.push_back(PreciseMs());
        return result;
    }
};

// The parent: it hears when the replay is done.
class CHost : public CWnd
{
public:
    bool done = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_MACRODISPLAY_PLAYDONE)
            done = true;
        return CWnd::WindowProc(message, w, l);
    }
};

MacroEventVector KeysApart(int count, DWORD ms)
{
    MacroEventVector events;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            events.push_back({kMacroEventDelay, ms, ms});
        events.push_back({kMacroEventKey, 0x1E | DWORD('A') << 16, i % 2 ? kMacroEventReleased : kMacroEventPressed});
    }
    return events;
}

bool MakeList(CTimedList& list, CHost& host)
{
    if (!list.Create(nullptr, CRect(0, 0, 300, 400), &host, 1))
        return false;
    list.AddColumn(LCITEM_MCREVENT_ICON, 0, LVCFMT_LEFT, 28);
    list.AddColumn(LCITEM_MCREVENT_DESCRIP, 1, LVCFMT_LEFT, 260);
    return true;
}

// Types keys into a recording list: a press and a release in turn, each after the first with its
// delay row, until the list is to hold `events` events; then runs the list's loop until it does.
bool Record(CHost& host, int events)
{
    CTimedList list(false);
    if (!MakeList(list, host) || !list.ToggleRecording())
        return false;
    list.ClearEvents();
    const int keys = events / 2 + 1;
    const size_t wanted = size_t(2 * keys - 1);
    const double start = PreciseMs();
    for (int i = 0; i < keys; ++i)
        SendKey('A', 0x1E, false, i % 2 != 0);
    const double typedMs = PreciseMs() - start;
    // When the list reached each further thousand events.
    std::vector<double> thousands{start};
    const double deadline = start + 600000;
    MSG msg;
    while (list.GetEvents().size() < wanted && PreciseMs() < deadline) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        DispatchMessageW(&msg);
        if (list.GetEvents().size() >= thousands.size() * 1000)
            thousands.push_back(PreciseMs());
    }
    const double listMs = PreciseMs() - start;
    list.ToggleRecording();
    const MacroEventVector& recorded = list.GetEvents();
    double delays = 0;
    for (const MACROEVENT& event : recorded)
        if (event.type == kMacroEventDelay)
            delays += event.value;
    std::printf("recording of %d events: typed in %.1f ms, all in the list after %.1f ms; recorded delays add up "
                "to %.1f ms\n",
                int(recorded.size()), typedMs, listMs, delays);
    for (size_t i = 1; i < thousands.size(); ++i)
        std::printf("  events %d-%d: %.1f ms\n", int(i - 1) * 1000 + 1, int(i) * 1000, thousands[i] - thousands[i - 1]);
    list.DestroyWindow();
    return recorded.size() == wanted;
}

} // namespace

int main(int argc, char** argv)
{
    const int replayed = std::max(2, argc > 1 ? std::atoi(argv[1]) : 200);
    const int filled = std::max(2, argc > 2 ? std::atoi(argv[2]) : 5000);
    const int recorded = std::max(2, argc > 3 ? std::atoi(argv[3]) : 5000);
    CHost host;
    if (!host.CreateEx(0, nullptr, L"Benchmark", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 420), nullptr, 0))
        return 1;

    // Fill: every event of the macro as a row, then one paint.
    CTimedList list(false);
    if (!MakeList(list, host))
        return 1;
    const MacroEventVector macro = KeysApart(filled / 2 + 1, 50);
    const MacroEventVector shown(macro.begin(), macro.begin() + filled);
    PumpPending();
    double start = PreciseMs();
    list.SetEvents(&shown);
    list.UpdateWindow();
    const double fillMs = PreciseMs() - start;

    // One scroll from the top to the bottom, a page at a time, each page painted.
    list.EnsureVisible(0, FALSE);
    list.UpdateWindow();
    PumpPending();
    int pages = 0;
    start = PreciseMs();
    for (int top = -1; list.GetTopIndex() != top; ++pages) {
        top = list.GetTopIndex();
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
        list.UpdateWindow();
    }
    const double scrollMs = PreciseMs() - start;
    std::printf("fill of %d events: %.1f ms; scroll from top to bottom: %.1f ms (%d pages)\n", int(list.GetItemCount()),
                fillMs, scrollMs, pages);
    list.DestroyWindow();

    // Replay in a read-only list.
    CTimedList view(true);
    if (!MakeList(view, host))
        return 1;
    const MacroEventVector events = KeysApart(replayed, kDelayMs);
    view.shownAt.push_back(PreciseMs());
    view.StartPlayback(&events);
    MSG msg;
    while (!host.done && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    if (int(view.shownAt.size()) != replayed) {
        std::printf("the replay showed %d of %d events\n", int(view.shownAt.size()), replayed);
        return 1;
    }
    std::vector<double> errors;
    for (size_t i = 1; i < view.shownAt.size(); ++i)
        errors.push_back(std::fabs(view.shownAt[i] - view.shownAt[i - 1] - kDelayMs));
    std::sort(errors.begin(), errors.end());
    std::printf("replay of %d events, %lu ms apart: error median %.2f ms, worst %.2f ms\n", replayed, kDelayMs,
                errors[errors.size() / 2], errors.back());
    view.DestroyWindow();

    // The host is the foreground window, so that the system hands this program the typed keys.
    SetForegroundWindow(host.m_hWnd);
    if (!Record(host, recorded)) {
        std::printf("the recording did not get every typed key\n");
        return 1;
    }
    return 0;
}
