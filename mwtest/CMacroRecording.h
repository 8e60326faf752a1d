#pragma once

#include "framework/CExcludedClicks.h"
#include "framework/CString.h"
#include "middleware/MacroEventRecord.h"
#include "middleware/TaskMem.h"

#include "VmMwApi.h"

#include <vector>

// The events of one recording in the Macro dialog, made from raw keyboard and mouse input, with
// the delays between them from the performance counter.
class CMacroRecording
{
public:
    explicit CMacroRecording(LONGLONG counterFrequency);

    // A new recording: no events, no delay before its first event, no press of a click. Held keys
    // are kept, so a key still down from the last recording has its next plain make dropped.
    void Start();
    // Keys released while no recording ran are held no more: their next make is a new press, not
    // an auto-repeat. isDown tells whether the key of a plain make code is down now.
    void ForgetReleasedKeys(bool (*isDown)(USHORT makeCode));

    // Each returns how many events it appended (a delay and the input's event, or none).
    // A plain make of a key already held is an auto-repeat and is dropped; a break, or a make
    // with the E0 or E1 prefix, is always kept.
    size_t AddKey(USHORT makeCode, USHORT flags, LONGLONG counter, bool recordDelay);
    // One event per input, for the first button transition set; input with no transition of a
    // button or the vertical wheel (movement, the horizontal wheel) records nothing. onStop: the
    // input came on the Stop button, whose clicks are left out whole (CExcludedClicks).
    size_t AddMouse(USHORT buttonFlags, USHORT buttonData, LONGLONG counter, bool recordDelay, bool onStop = false);

    const std::vector<MACRO_EVENT>& Events() const { return m_events; }
    // A MACRO_EVENTS block of the events, in task memory; empty when allocation fails.
    CTaskMem<MACRO_EVENTS> MakeBlock() const;

    // The texts of an event's row: its kind and its details.
    static void EventTexts(const MACRO_EVENT& event, CString* kind, CString* details);

private:
    size_t Append(const MACRO_EVENT& event, LONGLONG counter, bool recordDelay);

    std::vector<MACRO_EVENT> m_events;
    std::vector<USHORT> m_heldKeys;
    CExcludedClicks m_stopClicks;
    bool m_firstEvent = true;
    LONGLONG m_lastCounter = 0;
    LONGLONG m_counterFrequency;
};
