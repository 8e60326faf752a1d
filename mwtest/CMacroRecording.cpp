/*
 * Turns raw key and mouse input into a list of macro events and packs that list into one block.
 * Input enters through AddKey and AddMouse, which filter it and hand what is left to Append, where
 * the events and the delays between them are stored. The data of a key or mouse event has two
 * 16-bit halves, the code or button flag low and the key flags or button data high, and EventTexts
 * takes them apart again.
 */
#include "mwtest/CMacroRecording.h"

#include <algorithm>
#include <cstring>

namespace {

// The button transitions a macro records, in the order they are looked for.
const struct
{
    USHORT flag;
    LPCWSTR kind;
    LPCWSTR details;
} kTransitions[] = {
    {0x0001, L"Button Down", L"BUTTON_1"}, {0x0002, L"Button Up", L"BUTTON_1"},   {0x0004, L"Button Down", L"BUTTON_2"},
    {0x0008, L"Button Up", L"BUTTON_2"},   {0x0010, L"Button Down", L"BUTTON_3"}, {0x0020, L"Button Up", L"BUTTON_3"},
    {0x0040, L"Button Down", L"BUTTON_4"}, {0x0080, L"Button Up", L"BUTTON_4"},   {0x0100, L"Button Down", L"BUTTON_5"},
    {0x0200, L"Button Up", L"BUTTON_5"},
};
constexpr USHORT kWheel = 0x0400;

} // namespace

CMacroRecording::CMacroRecording(LONGLONG counterFrequency) : m_counterFrequency(counterFrequency) {}

void CMacroRecording::Start()
{
    m_firstEvent = true;
    m_events.clear();
    m_stopClicks.Start();
}

void CMacroRecording::ForgetReleasedKeys(bool (*isDown)(USHORT makeCode))
{
    m_heldKeys.erase(
        std::remove_if(m_heldKeys.begin(), m_heldKeys.end(), [isDown](USHORT key) { return !isDown(key); }),
        m_heldKeys.end());
}

size_t CMacroRecording::AddKey(USHORT makeCode, USHORT flags, LONGLONG counter, bool recordDelay)
{
    auto held = std::find(m_heldKeys.begin(), m_heldKeys.end(), makeCode);
    if (flags == 0) {
        if (held != m_heldKeys.end())
            return 0;
        m_heldKeys.push_back(makeCode);
    } else if (held != m_heldKeys.end()) {
        m_heldKeys.erase(held);
    }
    // Key 0x1E released with flags 1 is stored as 0x0001001E, which EventTexts shows as Key Break
    // with 001e,0001.
    return Append({kEventKey, static_cast<ULONG>(makeCode) | static_cast<ULONG>(flags) << 16}, counter, recordDelay);
}

size_t CMacroRecording::AddMouse(USHORT buttonFlags, USHORT buttonData, LONGLONG counter, bool recordDelay, bool onStop)
{
    // Flag 0x0004 is entry 2, so button index 1 and a press; 0x0008 is entry 3, the release of the
    // same button. An excluded click returns before Append, so m_lastCounter stays as it was and
    // the next delay spans the click.
    for (unsigned i = 0; i < ARRAYSIZE(kTransitions); ++i) {
        const USHORT flag = kTransitions[i].flag;
        if (!(buttonFlags & flag))
            continue;
        // The transitions come in pairs per button, the press first.
        if (m_stopClicks.Excludes(i / 2, i % 2 == 0, onStop))
            return 0;
        return Append({kEventMouse, flag | static_cast<ULONG>(buttonData) << 16}, counter, recordDelay);
    }
    if (buttonFlags & kWheel)
        return Append({kEventMouse, kWheel | static_cast<ULONG>(buttonData) << 16}, counter, recordDelay);
    return 0;
}

size_t CMacroRecording::Append(const MACRO_EVENT& event, LONGLONG counter, bool recordDelay)
{
    size_t added = 0;
    if (recordDelay) {
        // The first event only sets the time base, so a recording never opens with a delay.
        if (m_firstEvent) {
            m_firstEvent = false;
        } else if (m_counterFrequency > 0) {
            // Multiplied before dividing to keep the milliseconds: at 10,000,000 counts a second,
            // 2,500,000 counts give 250, while dividing first would give 0.
            const LONGLONG delay = (counter - m_lastCounter) * 1000 / m_counterFrequency;
            m_events.push_back({kEventDelay, static_cast<ULONG>(delay)});
            ++added;
        }
        m_lastCounter = counter;
    }
    m_events.push_back(event);
    return added + 1;
}

CTaskMem<MACRO_EVENTS> CMacroRecording::MakeBlock() const
{
    CTaskMem<MACRO_EVENTS> block = CTaskMem<MACRO_EVENTS>::Allocate(MACRO_EVENTS_SIZE(m_events.size()));
    if (!block)
        return block;
    block->count = static_cast<ULONG>(m_events.size());
    // An empty recording still yields a block, with count 0; data() may be null then, so the copy
    // is skipped.
    if (!m_events.empty())
        memcpy(block->events, m_events.data(), m_events.size() * sizeof(MACRO_EVENT));
    return block;
}

void CMacroRecording::EventTexts(const MACRO_EVENT& event, CString* kind, CString* details)
{
    *kind = CString();
    *details = CString();
    const USHORT low = LOWORD(event.data);
    const USHORT high = HIWORD(event.data);
    switch (event.type) {
    case kEventDelay:
        *kind = L"Delay";
        details->Format(L"%d ms", static_cast<int>(event.data));
        break;
    case kEventKey:
        *kind = (high & RI_KEY_BREAK) ? L"Key Break" : L"Key Make";
        details->Format(L"%04x,%04x", low, high);
        break;
    case kEventMouse:
        for (const auto& transition : kTransitions) {
            if (low == transition.flag) {
                *kind = transition.kind;
                *details = transition.details;
                return;
            }
        }
        if (low == kWheel) {
            // The wheel data is a signed turn: 0xFF88 is -120, down, and 0x0078 is 120, up.
            const bool down = (high & 0x8000) != 0;
            *kind = down ? L"Button Down" : L"Button Up";
            *details = down ? L"SCROLL_DOWN" : L"SCROLL_UP";
        }
        break;
    }
}
