#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

// An event read from the middleware that this form cannot express (a key's E1 prefix, a wheel
// turn with its delta) keeps the middleware's form besides: its flag word in bits 16-31 of extra,
// and for a mouse event the high word of its data in bits 16-31 of value. It is written back so.
enum : DWORD {
    kMacroEventKey = 0,   // value: make code | virtual key << 16; extra: state, extended << 8
    kMacroEventMouse = 1, // value: button id; extra: state
    kMacroEventDelay = 2, // value: milliseconds
};

enum : DWORD {
    kMacroEventPressed = 0xFF,
    kMacroEventReleased = 1,
    kMacroEventExtended = 0x100,
    kMacroEventMaxDelay = 0xFFFFFF,
};

// Button ids of mouse events.
enum : DWORD {
    kMouseButtonLeft = 1,
    kMouseButtonRight = 2,
    kMouseButtonMiddle = 3,
    kMouseButtonFourth = 25,
    kMouseButtonFifth = 26,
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
