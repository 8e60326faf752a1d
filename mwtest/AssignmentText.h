#pragma once

#include "framework/CString.h"

#include "middleware/AssignmentRecord.h"

// The one-line texts the Buttons and Keys pages show for an assignment record.

constexpr WORD kNumLockOrPause = 0x45;

enum class AssignmentPage { Buttons, Keys };

// "Left Button" ... "Dpi Down" for the button codes 1 to 11, NULL for any other.
LPCWSTR ButtonName(ULONG code);
// The text of a mouse-function code, NULL past the codes the page knows.
LPCWSTR MouseFunctionText(ULONG code, AssignmentPage page);
CString FormatAssignmentText(const ASSIGNMENT_RECORD& record, AssignmentPage page);

// The system's name of a key, GetKeyNameTextW with argument into a buffer of capacity
// characters (terminator included), so a longer name is cut.
CString KeyNameText(LONG argument, int capacity);
// The name of a single-key assignment's key: 0x45 without the extended flag is Num Lock, with
// it Pause.
CString SingleKeyName(WORD scanCode, bool extended);
// The name of a record's key field; 0x45 is Num Lock.
CString KeyCodeName(ULONG keyCode);

// The key a hot-key control holds (virtual key in the low byte, HOTKEYF_* in the high byte):
// Pause is 0x45 and extended; any other key's scan code, never extended when it is 0x45, and
// extended when the control says so or the virtual key is that of an extended key (Home, the
// arrows, ...), whose flag some controls lose.
// FALSE when no key is held.
bool ScanCodeFromHotKey(WORD hotKey, WORD* scanCode, bool* extended);
// The record's key field of a scan code and its extended flag.
ULONG KeyCodeOf(WORD scanCode, bool extended);
