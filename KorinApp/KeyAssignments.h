#pragma once

#include "framework/CString.h"
#include "keyboard/IKeyboardConfig.h"

// The key-assignment page's records and texts, apart from its windows.

// Repeat counts of "play n times": the record keeps the count in one byte, and a count of 0 would
// play nothing.
constexpr int kMinRepeatCount = 1;
constexpr int kMaxRepeatCount = 255;

// A macro record: by identity (type 6) when the macro has one, else by name (type 7, pending
// until the next write gives the macro its identity). repeatCount counts only for play mode 2.
KEYASSIGNMENT MakeMacroAssignment(CMacro* macro, DWORD playMode, int repeatCount);
// A profile switch: by identity (21), else by name (22).
KEYASSIGNMENT MakeProfileAssignment(IKeyboardProfile* profile);
// A program: by its entry's identity (62), else by path (63).
KEYASSIGNMENT MakeProgramAssignment(CVmApp* app);
// A single key from the key capture: make code, virtual key and the extended flag.
KEYASSIGNMENT MakeSingleKeyAssignment(WORD makeCode, WORD virtualKey, BYTE extended);

// What the assignment display shows for a key's record; keyLabel for the default and for types
// the page does not build.
CString DescribeAssignment(const KEYASSIGNMENT& record, IKeyboardConfig* config, const CString& keyLabel);

// Whether a record points at the macro or the profile being deleted: by identity, or, while the
// target is pending, by name ignoring case.
bool PointsAtMacro(const KEYASSIGNMENT& record, CMacro* macro);
bool PointsAtProfile(const KEYASSIGNMENT& record, IKeyboardProfile* profile);

// Which assignment buttons may be used: macro only with macros, profile switch only with another
// profile to switch to.
struct AssignButtonStates
{
    bool defaultKey, singleKey, macro, profile, program;
};
AssignButtonStates ChooseAssignButtonStates(bool keySelected, UINT macroCount, UINT profileCount);

// The names as a list shows them: a name that repeats (ignoring case) gets its place among its
// equals, "Game (2)", so that every entry stands for one object.
CStringArray DistinctNames(const CStringArray& names);

// The file name and extension of a path.
CString FileNameOfPath(LPCWSTR path);
