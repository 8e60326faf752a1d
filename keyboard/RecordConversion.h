#pragma once

#include "keyboard/KeyAssignment.h"
#include "keyboard/MacroEvent.h"
#include "middleware/TaskMem.h"

#include "framework/CString.h"

#include "VmMwApi.h"

// Conversions between the model's records and the middleware's. The two tables behind them are
// empty until CreateKeyCodeTables fills them (the device object's initial load does); until then
// every action converts to the all-zero record and no mouse flag is known.

// Record types of ASSIGNMENT_RECORD.
enum : ULONG {
    RECORD_NOTMAPPED = 0,
    RECORD_MOUSE = 1,
    RECORD_MACRO = 2,
    RECORD_PROFILE = 3,
    RECORD_DPI = 4,
    RECORD_SINGLEKEY = 5,
    RECORD_ADVANCED = 6,
    RECORD_MACROREPEAT = 8,
    RECORD_LAUNCH = 9,
};

// Single-key flags of the record (its modifier byte shifted by 24).
enum : ULONG {
    RECORDFLAG_EXTENDED = 0x1000000,
    RECORDFLAG_ALT = 0x2000000,
    RECORDFLAG_CTRL = 0x4000000,
    RECORDFLAG_SHIFT = 0x8000000,
};

// Prefix forms of the record's key field (bits 16-31).
enum : ULONG {
    RECORDKEY_E0 = 2,
    RECORDKEY_E1 = 4,
};

// Flags of a key event in MACRO_EVENTS (bits 16-31 of its data).
enum : ULONG {
    EVENTKEY_RELEASED = 0x1,
    EVENTKEY_E0 = 0x2,
    EVENTKEY_E1 = 0x4,
};

// Types of MACRO_EVENT.
enum : ULONG {
    EVENT_MOUSE = 1,
    EVENT_KEY = 2,
    EVENT_DELAY = 3,
};

enum VersionKind {
    VERSION_FIRMWARE,
    VERSION_DRIVER,
};

const WORD MAKECODE_PAUSE_NUMLOCK = 0x45; // Pause and Num Lock share it
const WORD VK_CODE_PAUSE = 19;
const WORD VK_CODE_NUMLOCK = 144;

void CreateKeyCodeTables();

// The record for one key; keyCode is the middleware's key field.
ASSIGNMENT_RECORD ToAssignmentRecord(const KEYASSIGNMENT& assignment, ULONG keyCode);
KEYASSIGNMENT ToKeyAssignment(const ASSIGNMENT_RECORD& record);
int FindActionType(const ASSIGNMENT_RECORD& record);

// A zero-filled CoTaskMem block of 16 + 8 x count bytes; empty when it cannot be allocated.
CTaskMem<MACRO_EVENTS> ToMacroEvents(const MacroEventVector& events);
// TRUE when at least one event results.
BOOL FromMacroEvents(const MACRO_EVENTS* block, MacroEventVector& events);

// The middleware's key field as the keyboard definition's code and flag (E0 -> 1, E1 -> 2).
DWORD ToKeyDefCode(ULONG keyCode);

// "%d.%02d" of the device's firmware or driver version.
BOOL FormatVersion(IDevice* device, VersionKind which, CString* text);
