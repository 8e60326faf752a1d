#pragma once

#include <windows.h>

#include <functional>

// Polls condition until it holds or timeoutMs has passed, pumping the calling thread's messages
// in between so that windows of the test process stay responsive. True when the condition held.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs = 10);

// Milliseconds of the tick counter, for measuring spans in tests.
ULONGLONG NowMs();
