// Reports the round trip of a trivial middleware call and of SetAssignments with one record,
// through the registered simulated middleware: the floor under every middleware figure.
#include <windows.h>
#include <cstdio>
#include "tests/vmmwsim/SimClient.h"

namespace {
// Times the loop as a whole, so that reading the counter adds next to nothing to each call's
// figure. The count must not be zero, as it divides the result.
template <class F> double MicrosecondsPerCall(int calls, F call)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < calls; ++i)
        call();
    QueryPerformanceCounter(&end);
    // The double 1e6 keeps the divisions from truncating: 5,000,000 ticks at 10,000,000 per second
    // over 2000 calls give 250 us.
    return (end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart / calls;
}
} // namespace

int wmain()
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int result = 1;
    {
        // The inner block ends the lifetime of these interface pointers before CoUninitialize
        // runs.
        CComRef<IDevice> keyboard = CSimClient::Device(0);
        auto mode = FeatureOf<IDeviceMode>(keyboard.Get());
        auto keys = FeatureOf<IKeyAssignments>(ActiveProfileOf(keyboard.Get()).Get());
        if (mode && keys) {
            const int calls = 2000;
            LONG value = 0;
            ASSIGNMENT_RECORD record = {1, 0x1E, 5, {0x1E}};
            // A warm-up whose result is dropped, so that first-call costs stay out of the figures
            // below.
            MicrosecondsPerCall(100, [&] { mode->GetMode(&value); });
            double trivial = MicrosecondsPerCall(calls, [&] { mode->GetMode(&value); });
            double assign = MicrosecondsPerCall(calls, [&] { keys->SetAssignments(1, &record); });
            printf("IDeviceMode::GetMode                    %8.1f us per call (%d calls)\n", trivial, calls);
            printf("IKeyAssignments::SetAssignments (1 rec) %8.1f us per call (%d calls)\n", assign, calls);
            result = 0;
        }
    }
    CoUninitialize();
    return result;
}
