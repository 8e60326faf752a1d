#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

enum : DWORD {
    MACROEVENT_KEY = 0,   // value: make code | virtual key << 16; extra: state, extended << 8
    MACROEVENT_MOUSE = 1, // value: button id; extra: state
    MACROEVENT_DELAY = 2, // value: milliseconds
};

enum : DWORD {
    MACROEVENT_PRESSED = 0xFF,
    MACROEVENT_RELEASED = 1,
    MACROEVENT_EXTENDED = 0x100,
    MACROEVENT_MAXDELAY = 0xFFFFFF,
};

// Button ids of mouse events.
enum : DWORD {
    MOUSEBUTTON_LEFT = 1,
    MOUSEBUTTON_RIGHT = 2,
    MOUSEBUTTON_MIDDLE = 3,
    MOUSEBUTTON_FOURTH = 25,
    MOUSEBUTTON_FIFTH = 26,
};

// One event of a macro, 12 bytes.
struct MACROEVENT
{
    DWORD type;
    DWORD value;
    DWORD extra;
};
static_assert(sizeof(MACROEVENT) == 12, "MACROEVENT is 12 bytes");

// Equal in all 12 bytes.
inline bool operator==(const MACROEVENT& a, const MACROEVENT& b)
{
    return memcmp(&a, &b, sizeof(MACROEVENT)) == 0;
}

inline bool operator!=(const MACROEVENT& a, const MACROEVENT& b)
{
    return !(a == b);
}

using MacroEventVector = std::vector<MACROEVENT>;
