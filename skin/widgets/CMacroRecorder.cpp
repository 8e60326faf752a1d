/*
 * Turns raw key and mouse input into macro events. Keyboard input goes through the held-key filter
 * and is then decoded, mouse input goes through the button map and the excluded-click check, and
 * both then let the delay rule put a delay ahead of the event. Input that arrives while not
 * recording still updates the capture and the held keys but yields no events.
 */
#include "skin/widgets/CMacroRecorder.h"

#include <algorithm>

CMacroRecorder::CMacroRecorder()
{
    FillMouseButtonMap();
}

void CMacroRecorder::Start()
{
    m_heldKeys.clear();
    m_excludedClicks.Start();
    m_recording = true;
}

bool CMacroRecorder::FilterKeyRepeat(WORD makeCode, bool released)
{
    // A release passes even when its press is not in the list, as for a key that was down when
    // Start cleared it.
    auto held = std::find(m_heldKeys.begin(), m_heldKeys.end(), makeCode);
    if (released) {
        if (held != m_heldKeys.end())
            m_heldKeys.erase(held);
        return false;
    }
    if (held != m_heldKeys.end())
        return true;
    m_heldKeys.push_back(makeCode);
    return false;
}

MacroEventVector CMacroRecorder::OnKeyboard(const RAWKEYBOARD& raw, DWORD time, KEYCAPTURE& capture, bool listEmpty)
{
    MacroEventVector out;
    if (FilterKeyRepeat(raw.MakeCode, (raw.Flags & RI_KEY_BREAK) != 0))
        return out;
    if (!CaptureKeyFromRawInput(capture, &raw) || !m_recording)
        return out;
    RecordDelay(time, listEmpty, out);
    const DWORD extended = (capture.flags & kKeyFlagExtended) ? DWORD(kMacroEventExtended) : 0;
    // The make code takes the low word and the virtual key the high one: 0x1E and 0x41 pack to
    // 0x0041001E.
    out.push_back(
        {kMacroEventKey, DWORD(capture.makeCode) | DWORD(capture.virtualKey) << 16, DWORD(capture.state) | extended});
    return out;
}

MacroEventVector CMacroRecorder::OnMouseButtons(USHORT buttonFlags, DWORD time, bool onExcluded, MouseButton& capture,
                                                bool listEmpty)
{
    MacroEventVector out;
    const MouseButton button = LookupMouseButton(buttonFlags);
    if (button.id == 0)
        return out;
    capture = button;
    if (!m_recording)
        return out;
    if (m_excludedClicks.Excludes(static_cast<unsigned>(button.id), button.state == kMacroEventPressed, onExcluded))
        return out;
    RecordDelay(time, listEmpty, out);
    out.push_back({kMacroEventMouse, DWORD(button.id), DWORD(button.state)});
    return out;
}

void CMacroRecorder::RecordDelay(DWORD time, bool listEmpty, MacroEventVector& out)
{
    if (listEmpty) {
        m_lastTime = time;
        return;
    }
    if (m_ignoreDelays)
        return;
    // A time of 5 after a last time of 0xFFFFFFF0 gives 21 ms.
    DWORD ms = m_defaultDelay;
    if (!m_useDefaultDelay) {
        // Unsigned difference: the tick counter's wrap-around gives the true elapsed time.
        ms = std::min<DWORD>(time - m_lastTime, kMacroEventMaxDelay);
        m_lastTime = time;
    }
    out.push_back({kMacroEventDelay, ms, ms});
}
