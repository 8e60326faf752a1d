/*
 * Turns raw keyboard and mouse input into a list of macro events with the delays between them.
 * OnRawInput copies the data behind a WM_INPUT handle into a RAWINPUT, AddInput sorts it by
 * device, and AddKey or AddMouse appends it to m_events. Both call AddDelayEvent before they
 * append their own event, so a delay stands before every input but the first. Start has to run
 * first, since input is dropped while m_recording is off.
 */
#include "SysTray/OtfMacroRecorder.h"

#include "middleware/MacroEventRecord.h"

#include <algorithm>
#include <memory>

DWORD CDelayTimer::Lap()
{
    const DWORD now = m_clock();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 0x20, 32 ms.
    const DWORD delay = std::min<DWORD>(now - m_lastTick, kMaxDelay);
    m_lastTick = now;
    return delay;
}

void COtfMacroRecorder::Start()
{
    m_events.clear();
    m_recording = TRUE;
    m_underWay = true;
    m_timer.Restart();
}

void COtfMacroRecorder::AddDelayEvent()
{
    // No delay before the first input.
    if (m_events.empty()) {
        // Time counts from the first input, not from Start, so the wait before it is lost on
        // purpose.
        m_timer.Restart();
        return;
    }
    m_events.push_back({kEventDelay, m_timer.Lap()});
}

void COtfMacroRecorder::OnRawInput(HRAWINPUT input)
{
    if (!m_recording)
        return;
    UINT size = 0;
    // With no buffer the call returns 0 and only fills in the size needed.
    if (GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0 || size < sizeof(RAWINPUTHEADER))
        return;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
    // A read that fails or comes back short is no input.
    if (!buffer || GetRawInputData(input, RID_INPUT, buffer.get(), &size, sizeof(RAWINPUTHEADER)) == UINT(-1))
        return;
    RAWINPUT raw = {};
    memcpy(&raw, buffer.get(), std::min<size_t>(size, sizeof(raw)));
    if (size
        >= sizeof(RAWINPUTHEADER) + (raw.header.dwType == RIM_TYPEKEYBOARD ? sizeof(RAWKEYBOARD) : sizeof(RAWMOUSE)))
        AddInput(raw);
}

void COtfMacroRecorder::AddInput(const RAWINPUT& input)
{
    if (!m_recording)
        return;
    if (input.header.dwType == RIM_TYPEKEYBOARD)
        AddKey(input.data.keyboard);
    else if (input.header.dwType == RIM_TYPEMOUSE)
        AddMouse(input.data.mouse);
}

void COtfMacroRecorder::AddKey(const RAWKEYBOARD& key)
{
    // The make code fills the low word and the flags the high word: make code 0x1E released (flag
    // 1) gives 0x0001001E.
    const ULONG data = ULONG(key.MakeCode) | ULONG(key.Flags) << 16;
    // A key held down repeats its press; only the first is recorded.
    const bool down = !(key.Flags & RI_KEY_BREAK);
    // This has to come before AddDelayEvent, or the last event would be a delay and never match. A
    // dropped repeat leaves the timer alone, so the delay before the release counts from the first
    // press.
    if (down && !m_events.empty() && m_events.back().type == kEventKey && m_events.back().data == data)
        return;
    AddDelayEvent();
    m_events.push_back({kEventKey, data});
}

void COtfMacroRecorder::AddMouse(const RAWMOUSE& mouse)
{
    switch (mouse.usButtonFlags) {
    case RI_MOUSE_LEFT_BUTTON_DOWN:
    case RI_MOUSE_LEFT_BUTTON_UP:
    case RI_MOUSE_RIGHT_BUTTON_DOWN:
    case RI_MOUSE_RIGHT_BUTTON_UP:
    case RI_MOUSE_MIDDLE_BUTTON_DOWN:
    case RI_MOUSE_MIDDLE_BUTTON_UP:
    case RI_MOUSE_BUTTON_4_DOWN:
    case RI_MOUSE_BUTTON_4_UP:
    case RI_MOUSE_BUTTON_5_DOWN:
    case RI_MOUSE_BUTTON_5_UP:
        AddDelayEvent();
        m_events.push_back({kEventMouse, ULONG(mouse.usButtonFlags) | ULONG(mouse.usButtonData) << 16});
        break;
    default:
        // Movement, the wheel and several transitions at once are not recorded.
        break;
    }
}

COtfMacroRecorder& GetOtfMacroRecorder()
{
    static COtfMacroRecorder recorder;
    return recorder;
}
