#pragma once

#include <windows.h>

// Tells, within a bound, whether the middleware answers calls at all, so that one that hangs (its
// process stopped, or stuck in a call) cannot stop the tray's message loop with it. The asking call
// is made on a thread of its own; while it still waits the middleware counts as hung, and no
// further thread is started.
class CMiddlewareProbe
{
public:
    // Long enough for a busy machine's answer, short enough for a menu to open.
    static constexpr DWORD kAnswerMs = 2000;

    CMiddlewareProbe() = default;
    ~CMiddlewareProbe();
    CMiddlewareProbe(const CMiddlewareProbe&) = delete;
    CMiddlewareProbe& operator=(const CMiddlewareProbe&) = delete;

    // Whether the middleware answered a call within timeoutMs. A middleware that is missing
    // answers at once, with a failure: only one that does not answer counts as hung.
    bool Answers(DWORD timeoutMs = kAnswerMs);
    // Whether the last call asked has not come back.
    bool IsHung() const;

private:
    // Set by the asking thread once its call has come back.
    HANDLE m_answered = nullptr;
};
