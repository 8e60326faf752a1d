/*
 * Decides per mouse button whether a transition is left out, by remembering in two bit masks where
 * its press landed. A button's bit is set in at most one mask, and its release clears both.
 */
#include "framework/CExcludedClicks.h"

#include <windowsx.h>

void CExcludedClicks::Start()
{
    m_recordedPresses = 0;
    m_excludedPresses = 0;
}

bool CExcludedClicks::Excludes(unsigned button, bool pressed, bool onWindow)
{
    // Shifting a 32-bit value by 32 or more is undefined.
    if (button >= 32)
        return onWindow;
    const DWORD bit = 1u << button;
    if (pressed) {
        m_excludedPresses = onWindow ? m_excludedPresses | bit : m_excludedPresses & ~bit;
        m_recordedPresses = onWindow ? m_recordedPresses & ~bit : m_recordedPresses | bit;
        return onWindow;
    }
    // The position decides only when no press was remembered, as for a button already down at
    // Start.
    bool excluded = onWindow;
    if (m_recordedPresses & bit)
        excluded = false;
    else if (m_excludedPresses & bit)
        excluded = true;
    m_recordedPresses &= ~bit;
    m_excludedPresses &= ~bit;
    return excluded;
}

bool CExcludedClicks::PointerOn(HWND window)
{
    if (!window)
        return false;
    if (::GetCapture() == window)
        return true;
    const DWORD where = GetMessagePos();
    const POINT point{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    return ::WindowFromPoint(point) == window;
}
