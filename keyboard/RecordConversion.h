#pragma once

#include "keyboard/KeyAssignment.h"
#include "middleware/AssignmentRecord.h"
#include "middleware/MacroEventRecord.h"
#include "skin/widgets/MacroEvent.h"
#include "middleware/TaskMem.h"

#include "framework/CString.h"

#include "VmMwApi.h"

// Conversions between the model's records and the middleware's. The two tables behind them are
// empty until CreateKeyCodeTables fills them (the device object's initial load does); until then
// every action converts to the all-zero record and no mouse flag is known.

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
