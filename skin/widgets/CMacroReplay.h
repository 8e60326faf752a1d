#pragma once

#include "skin/widgets/MacroEvent.h"

#include <windows.h>

// The replay cursor of a macro list, apart from its window and timer: each step shows the key and
// mouse events up to the next delay, then either waits that delay or ends.
class CMacroReplay
{
public:
    struct Step
    {
        MacroEventVector shown; // the rows to append, in order
        DWORD waitMs = 0;       // the delay before the next step, when not done
        bool done = false;      // the replay has ended: the list is emptied and the parent told
    };

    // events must outlive the replay; NULL replays nothing.
    void Start(const MacroEventVector* events);
    Step Next();
    bool IsRunning() const { return m_events != nullptr; }

private:
    const MacroEventVector* m_events = nullptr;
    size_t m_next = 0;
};
