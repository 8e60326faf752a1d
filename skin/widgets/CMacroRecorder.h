#pragma once

#include "keyboard/MacroEvent.h"
#include "skin/KeyCapture.h"

#include <windows.h>

#include <vector>

// Milliseconds since an arbitrary start; tests put their own clock in place.
using TickSource = DWORD (*)();

// What a macro list records from raw input, apart from its window: the held-key repeat filter, the
// rejected inputs, the mouse-button map, the excluded window's clicks and the delay rule. Each input
// yields the events to append to the list: nothing, the event, or a delay followed by the event.
class CMacroRecorder
{
public:
    explicit CMacroRecorder(TickSource ticks = nullptr);

    // Starting forgets the held keys: a key still held when the last recording stopped would
    // otherwise have its next press dropped as a repeat.
    void Start();
    void Stop() { m_recording = false; }
    bool IsRecording() const { return m_recording; }

    // TRUE when a key-down is a repeat of a held key, to be dropped. Releases are kept.
    bool FilterKeyRepeat(WORD makeCode, bool released);

    // Raw keyboard input; capture receives the key whatever is recorded. listEmpty: the list holds
    // no event yet, so the event gets no delay and starts the clock.
    MacroEventVector OnKeyboard(const RAWKEYBOARD& raw, KEYCAPTURE& capture, bool listEmpty);
    // A raw mouse button-flag word; capture receives the transition. excludedHasCapture: the
    // excluded window holds the mouse capture, so the transition is not recorded.
    MacroEventVector OnMouseButtons(USHORT buttonFlags, bool excludedHasCapture, MouseButton& capture, bool listEmpty);

    // The delay rule before each recorded event; appends the delay, if any, to out.
    void RecordDelay(bool listEmpty, MacroEventVector& out);

    bool m_ignoreDelays = false;
    bool m_useDefaultDelay = false;
    DWORD m_defaultDelay = 50;

private:
    TickSource m_ticks;
    std::vector<WORD> m_heldKeys;
    DWORD m_lastTick = 0;
    bool m_recording = false;
};
