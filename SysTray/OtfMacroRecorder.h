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
    // Ends the recording: its events go.
    void Clear()
    {
        m_events.clear();
        m_underWay = false;
    }
    BOOL IsRecording() const { return m_recording; }
    // From Start until Clear: recording, or recorded and waiting for its key.
    bool IsUnderWay() const { return m_underWay; }

    // The profile whose record light the recording turned on: the light goes off there, whichever
    // profile is active by then.
    void SetLitProfile(const GUID& profile)
    {
        m_litProfile = profile;
        m_lit = true;
    }
    void ForgetLitProfile() { m_lit = false; }
    bool GetLitProfile(GUID* profile) const
    {
        if (m_lit)
            *profile = m_litProfile;
        return m_lit;
    }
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
    bool m_underWay = false;
    GUID m_litProfile = GUID_NULL;
    bool m_lit = false;
    std::vector<MACRO_EVENT> m_events;
    CDelayTimer m_timer;
};

COtfMacroRecorder& GetOtfMacroRecorder();
