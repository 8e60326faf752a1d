// Start-up work on a thread of its own: it runs once, away from the caller, in an apartment, and
// Wait and the destructor return only once it has ended.
#include "KorinApp/BackgroundTask.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>

namespace {

struct Observed
{
    std::atomic<int> runs{0};
    std::atomic<DWORD> thread{0};
    std::atomic<bool> inApartment{false};
    std::atomic<bool> ended{false};
};

std::function<void()> Work(Observed* seen, DWORD sleepMs)
{
    return [seen, sleepMs] {
        ++seen->runs;
        seen->thread = GetCurrentThreadId();
        // A thread already in a single-threaded apartment is told so, and the call is balanced.
        const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        seen->inApartment = again == S_FALSE;
        if (SUCCEEDED(again))
            CoUninitialize();
        Sleep(sleepMs);
        seen->ended = true;
    };
}

TEST(BackgroundTask, RunsOnceOnAThreadOfItsOwnInAnApartment)
{
    Observed seen;
    CBackgroundTask task;
    task.Start(Work(&seen, 100));
    task.Start(Work(&seen, 0));
    task.Wait();
    EXPECT_TRUE(seen.ended);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_NE(seen.thread, GetCurrentThreadId());
    EXPECT_TRUE(seen.inApartment);
    task.Wait();
}

TEST(BackgroundTask, TheDestructorWaitsForTheWork)
{
    Observed seen;
    {
        CBackgroundTask task;
        task.Start(Work(&seen, 200));
        EXPECT_FALSE(seen.ended) << "Start returned only once the work had ended";
    }
    EXPECT_TRUE(seen.ended);
}

} // namespace
