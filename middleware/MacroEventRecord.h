#pragma once

#include "VmMwApi.h"

// MACRO_EVENT's types and the flags of a key event, named once for every program that reads or
// writes a MACRO_EVENTS block.

enum : ULONG {
    kEventMouse = 1,
    kEventKey = 2,
    kEventDelay = 3,
};

// Flags of a key event (bits 16-31 of its data).
enum : ULONG {
    kEventKeyReleased = 0x1,
    kEventKeyE0 = 0x2,
    kEventKeyE1 = 0x4,
};
