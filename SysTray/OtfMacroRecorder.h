#pragma once

#include "VmMwApi.h"

#include <vector>

// Milliseconds between recorded inputs, from the system tick, capped.
class CDelayTimer
{
public:
    static constexpr DWORD kMaxDelay = 0xFFFFFF;
    using Clock = DWORD (*)();

    CDelayTimer() : m_lastTick(m_clock()) {}
    virtual ~CDelayTimer() = default;

    void Restart() { m_lastTick = m_clock(); }
    // The time since the last restart, at most kMaxDelay; restarts.
    DWORD Lap();
    // Tests run the recorder on a clock of their own.
    void SetClock(Clock clock) { m_clock = clock; }

private:
    Clock m_clock = &GetTickCount;
    DWORD m_lastTick;
};

// Records an on-the-fly macro from raw keyboard and mouse input: the inputs in the middleware's
// event form with the delays between them.
class COtfMacroRecorder
{
public:
    COtfMacroRecorder() = default;
    COtfMacroRecorder(const COtfMacroRecorder&) = delete;
    COtfMacroRecorder& operator=(const COtfMacroRecorder&) = delete;

    // Empties the events and records from now on.
    void Start();
    // Stops recording; the events stay until Clear.
    void Stop() { m_recording = FALSE; }
    void Clear() { m_events.clear(); }
    BOOL IsRecording() const { return m_recording; }
    const std::vector<MACRO_EVENT>& GetEvents() const { return m_events; }

    // One WM_INPUT: read and recorded while recording.
    void OnRawInput(HRAWINPUT input);
    // One raw input as read: a key transition (auto-repeats dropped) or exactly one mouse button
    // transition is recorded, after the delay since the previous input.
    void AddInput(const RAWINPUT& input);
    void AddDelayEvent();

    CDelayTimer& GetTimer() { return m_timer; }

private:
    void AddKey(const RAWKEYBOARD& key);
    void AddMouse(const RAWMOUSE& mouse);

    BOOL m_recording = FALSE;
    std::vector<MACRO_EVENT> m_events;
    CDelayTimer m_timer;
};

COtfMacroRecorder& GetOtfMacroRecorder();
