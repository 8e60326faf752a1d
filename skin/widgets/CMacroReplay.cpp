/*
 * Steps through a borrowed event list, gathering key and mouse events until a delay or the end
 * stops it. For key, delay 50, key, delay 30, the first step shows one key and waits 50; the
 * second shows the other and is done.
 */
#include "skin/widgets/CMacroReplay.h"

void CMacroReplay::Start(const MacroEventVector* events)
{
    m_events = events;
    m_next = 0;
}

CMacroReplay::Step CMacroReplay::Next()
{
    Step step;
    while (m_events && m_next < m_events->size()) {
        const MACROEVENT& event = (*m_events)[m_next++];
        if (event.type == kMacroEventDelay) {
            // A final delay is not waited for.
            if (m_next < m_events->size()) {
                step.waitMs = event.value;
                return step;
            }
        } else if (event.type == kMacroEventKey || event.type == kMacroEventMouse) {
            step.shown.push_back(event);
        }
    }
    m_events = nullptr;
    m_next = 0;
    step.done = true;
    return step;
}
