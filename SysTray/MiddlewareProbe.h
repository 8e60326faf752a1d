#pragma once

#include <windows.h>

#include <memory>

// Tells, within a bound, whether the middleware answers calls at all, so that one that hangs (its
// process stopped, or stuck in a call) cannot stop the tray's message loop with it. One thread of
// its own keeps a connection and makes one cheap call per ask; the middleware counts as hung only
// when an ask has had no answer for kHungMs, so that a slow but answering one (a loaded machine)
// is waited for, and a stopped one costs the tray that wait once, not at every ask.
class CMiddlewareProbe
{
public:
    // Far beyond a busy machine's answer to one call, short enough for a menu to open.
    static constexpr DWORD kHungMs = 6000;

    CMiddlewareProbe() = default;
    ~CMiddlewareProbe();
    CMiddlewareProbe(const CMiddlewareProbe&) = delete;
    CMiddlewareProbe& operator=(const CMiddlewareProbe&) = delete;

    // Whether the middleware answered a call. A middleware that is missing answers at once, with a
    // failure: only one that does not answer counts as hung. Waits at most until the ask under way
    // is kHungMs old.
    bool Answers();

    // What the asking thread and the probe share; it outlives the probe while a call hangs.
    struct Shared;

private:
    bool Start();

    std::shared_ptr<Shared> m_shared;
    HANDLE m_thread = nullptr;
    // When the ask under way was made; zero when none is.
    ULONGLONG m_askedAt = 0;
};
