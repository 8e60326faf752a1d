#pragma once

#include <windows.h>

#include <vector>

// One state of one light of the keyboard.
struct CLed
{
    LONG ledId;
    LONG on; // 1 on, 0 off
    COLORREF colour;
    LONG brightness;     // 0..100
    LONG effectMode;     // 0 none, 1 blinking
    LONG effectDuration; // ms
    LONG effectDelay;    // ms
};

// The macro-record light's three states during an on-the-fly recording.
class CMacroLedScheme
{
public:
    enum State { Recording = 0, Recorded = 1, Idle = 2 };
    static constexpr LONG kMacroRecordLedId = 7;

    CMacroLedScheme();
    virtual ~CMacroLedScheme() = default;

    const CLed& GetState(State state) const { return m_states[size_t(state)]; }

private:
    std::vector<CLed> m_states;
};

const CMacroLedScheme& GetMacroLedScheme();
