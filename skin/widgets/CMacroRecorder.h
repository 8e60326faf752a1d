#pragma once

#include "framework/CExcludedClicks.h"
#include "skin/widgets/MacroEvent.h"
#include "skin/KeyCapture.h"

#include <windows.h>

#include <vector>

// What a macro list records from raw input, apart from its window: the held-key repeat filter, the
// rejected inputs, the mouse-button map, the excluded window's clicks and the delay rule. Each input
// yields the events to append to the list: nothing, the event, or a delay followed by the event.
// Times are those of the input (its message's time, in tick-counter milliseconds), so that the
// delays are the user's however late the list gets to the input.
class CMacroRecorder
{
public:
    CMacroRecorder();

    // Starting forgets the held keys and buttons: a key still held when the last recording stopped
    // would otherwise have its next press dropped as a repeat.
    void Start();
    void Stop() { m_recording = false; }
    bool IsRecording() const { return m_recording; }

    // TRUE when a key-down is a repeat of a held key, to be dropped. Releases are kept.
    bool FilterKeyRepeat(WORD makeCode, bool released);

    // Raw keyboard input; capture receives the key whatever is recorded. listEmpty: the list holds
    // no event yet, so the event gets no delay and starts the clock.
    MacroEventVector OnKeyboard(const RAWKEYBOARD& raw, DWORD time, KEYCAPTURE& capture, bool listEmpty);
    // A raw mouse button-flag word; capture receives the transition. onExcluded: the pointer is on
    // the excluded window, or that window holds the mouse capture. A press there is not recorded,
    // nor is its release, wherever it comes; a release there of a press recorded elsewhere is.
    MacroEventVector OnMouseButtons(USHORT buttonFlags, DWORD time, bool onExcluded, MouseButton& capture,
                                    bool listEmpty);

    // The delay rule before each recorded event; appends the delay, if any, to out.
    void RecordDelay(DWORD time, bool listEmpty, MacroEventVector& out);

    bool m_ignoreDelays = false;
    bool m_useDefaultDelay = false;
    DWORD m_defaultDelay = 50;

private:
    std::vector<WORD> m_heldKeys;
    CExcludedClicks m_excludedClicks;
    DWORD m_lastTime = 0;
    bool m_recording = false;
};
