/*
 * Polls a condition while keeping the calling thread's windows alive, offering each message to an
 * optional filter before dispatch.
 */
#include "GuiWait.h"

namespace {

MessageFilter& Filter()
{
    static MessageFilter filter = nullptr;
    return filter;
}

} // namespace

ULONGLONG NowMs()
{
    return GetTickCount64();
}

void SetMessageFilter(MessageFilter filter)
{
    Filter() = filter;
}

void PumpPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (Filter() && Filter()(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs)
{
    const ULONGLONG deadline = NowMs() + timeoutMs;
    for (;;) {
        // Tested before the deadline, so even a timeout of 0 checks once.
        if (condition())
            return true;
        if (NowMs() >= deadline)
            return false;
        PumpPending();
        // Sleeps at most pollMs; new input ends it early.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, pollMs, QS_ALLINPUT);
    }
}
