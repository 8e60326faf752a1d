#pragma once

#include "framework/CString.h"

#include "VmMwApi.h"

// The fields of a 32-byte assignment record by their byte offset, and the one-line texts the
// Buttons and Keys pages show for a record.

ULONG RecordLong(const ASSIGNMENT_RECORD& record, size_t offset);
void SetRecordLong(ASSIGNMENT_RECORD& record, size_t offset, ULONG value);
WORD RecordWord(const ASSIGNMENT_RECORD& record, size_t offset);
void SetRecordWord(ASSIGNMENT_RECORD& record, size_t offset, WORD value);
BYTE RecordByte(const ASSIGNMENT_RECORD& record, size_t offset);
void SetRecordByte(ASSIGNMENT_RECORD& record, size_t offset, BYTE value);
GUID RecordGuid(const ASSIGNMENT_RECORD& record, size_t offset);
void SetRecordGuid(ASSIGNMENT_RECORD& record, size_t offset, const GUID& id);

// Assignment types.
enum : ULONG {
    kNotMapped = 0,
    kMouseFunction = 1,
    kMacro = 2,
    kProfileSwitch = 3,
    kDpi = 4,
    kSingleKey = 5,
    kMacroWithRepeat = 8,
    kLaunchProgram = 9,
};

// Single-key flags at +14.
constexpr ULONG kKeyExtended = 0x1000000;
constexpr ULONG kKeyAlt = 0x2000000;
constexpr ULONG kKeyCtrl = 0x4000000;
constexpr ULONG kKeyShift = 0x8000000;

// Key codes in the record's +4 form: the make code, 0x20000 for the E0 prefix, 0x40000 for E1.
constexpr ULONG kKeyCodeE0 = 0x20000;
constexpr ULONG kKeyCodeE1 = 0x40000;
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
// The name of a key code in the +4 form; 0x45 is Num Lock.
CString KeyCodeName(ULONG keyCode);

// The key a hot-key control holds (virtual key in the low byte, HOTKEYF_* in the high byte):
// Pause is 0x45 and extended; any other key's scan code, never extended when it is 0x45.
// FALSE when no key is held.
bool ScanCodeFromHotKey(WORD hotKey, WORD* scanCode, bool* extended);
// The key code in the +4 form of a scan code and its extended flag.
ULONG KeyCodeOf(WORD scanCode, bool extended);
