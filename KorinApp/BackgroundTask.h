#pragma once

#include <windows.h>

#include <functional>

// One piece of start-up work run on a thread of its own, in a COM apartment of its own, while the
// main thread goes on with the window. Wait joins it; the destructor waits too, so that nothing the
// work uses goes before it has ended.
class CBackgroundTask
{
public:
    CBackgroundTask() = default;
    ~CBackgroundTask();
    CBackgroundTask(const CBackgroundTask&) = delete;
    CBackgroundTask& operator=(const CBackgroundTask&) = delete;

    // Starts work, once; when no thread can be made, work runs on the calling thread before this
    // returns.
    void Start(std::function<void()> work);
    // Returns once the work has ended; at once when none was started.
    void Wait();

private:
    static unsigned __stdcall Run(void* task);

    std::function<void()> m_work;
    HANDLE m_thread = nullptr;
};
