#pragma once

#include <windows.h>

#include <functional>

// Polls condition until it holds or timeoutMs has passed, pumping the calling thread's messages
// in between so that windows of the test process stay responsive. True when the condition held.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 5000, DWORD pollMs = 10);

// Dispatches the messages already queued for the calling thread, without waiting for more.
void PumpPending();

// Offered every message the waits take before it is dispatched; TRUE takes it. A test of windows
// that pre-translate their messages gives their loop's filter, so that the waits pump as the
// program's own loop does.
using MessageFilter = BOOL (*)(MSG* message);
void SetMessageFilter(MessageFilter filter);

// Milliseconds of the tick counter, for measuring spans in tests.
ULONGLONG NowMs();
