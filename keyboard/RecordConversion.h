#pragma once

#include "keyboard/KeyAssignment.h"
#include "skin/widgets/MacroEvent.h"
#include "middleware/TaskMem.h"

#include "framework/CString.h"

#include "VmMwApi.h"

// Conversions between the model's records and the middleware's. The two tables behind them are
// empty until CreateKeyCodeTables fills them (the device object's initial load does); until then
// every action converts to the all-zero record and no mouse flag is known.

// Record types of ASSIGNMENT_RECORD.
enum : ULONG {
    kRecordNotMapped = 0,
    kRecordMouse = 1,
    kRecordMacro = 2,
    kRecordProfile = 3,
    kRecordDpi = 4,
    kRecordSingleKey = 5,
    kRecordAdvanced = 6,
    kRecordMacroRepeat = 8,
    kRecordLaunch = 9,
};

// Single-key flags of the record (its modifier byte shifted by 24).
enum : ULONG {
    kRecordFlagExtended = 0x1000000,
    kRecordFlagAlt = 0x2000000,
    kRecordFlagCtrl = 0x4000000,
    kRecordFlagShift = 0x8000000,
};

// Prefix forms of the record's key field (bits 16-31).
enum : ULONG {
    kRecordKeyE0 = 2,
    kRecordKeyE1 = 4,
};

// Flags of a key event in MACRO_EVENTS (bits 16-31 of its data).
enum : ULONG {
    kEventKeyReleased = 0x1,
    kEventKeyE0 = 0x2,
    kEventKeyE1 = 0x4,
};

// Types of MACRO_EVENT.
enum : ULONG {
    kEventMouse = 1,
    kEventKey = 2,
    kEventDelay = 3,
};

enum VersionKind {
    VERSION_FIRMWARE,
    VERSION_DRIVER,
};

const WORD kMakeCodePauseNumLock = 0x45; // Pause and Num Lock share it
const WORD kVkCodePause = 19;
const WORD kVkCodeNumLock = 144;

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
