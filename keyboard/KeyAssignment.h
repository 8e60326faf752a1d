#pragma once

#include <windows.h>

#include <cstring>

// Action types of a key: the button-function ids the records are stored and written under.
enum : int {
    kActionNone = -1, // the empty record: the profile holds nothing for the key
    kActionDefaultKey = 0,
    kActionSingleKey = 5,
    kActionMacro = 6,
    kActionMacroByName = 7, // pending: the macro has no middleware identity yet
    kActionProfile = 21,
    kActionProfileByName = 22, // pending
    kActionLaunchProgram = 62,
    kActionLaunchProgramByPath = 63, // pending
};

// Macro play modes of word kKaPlayMode.
enum : DWORD {
    kPlayModeOnce = 1,
    kPlayModeNTimes = 2,
    kPlayModeUntilPressed = 3,
    kPlayModeWhileHeld = 4,
};

// Modifier byte of a single key (word 2 bits 0-7).
enum : DWORD {
    kKeyModExtended = 0x1,
    kKeyModAlt = 0x2,
    kKeyModCtrl = 0x4,
    kKeyModShift = 0x8,
};

// Word indices of a KEYASSIGNMENT.
enum {
    kKaType = 0,
    kKaCode = 1, // make code in bits 0-15, virtual key in bits 16-31
    kKaModifiers = 2,
    kKaGuid = 1, // words 1-4
    kKaText = 1, // words 1-130: NUL-terminated name or path
    kKaPlayMode = 131,
    kKaRepeat = 132,
    kKaWords = 133,
};

const int kKaTextChars = 260; // the text field, NUL included

// The action of one key, stored and passed by value.
struct KEYASSIGNMENT
{
    DWORD words[kKaWords];
};
static_assert(sizeof(KEYASSIGNMENT) == 532, "KEYASSIGNMENT is 133 words");

inline KEYASSIGNMENT MakeKeyAssignment(int type)
{
    KEYASSIGNMENT record = {};
    record.words[kKaType] = static_cast<DWORD>(type);
    return record;
}

inline int GetAssignmentType(const KEYASSIGNMENT& record)
{
    return static_cast<int>(record.words[kKaType]);
}

inline GUID GetAssignmentGuid(const KEYASSIGNMENT& record)
{
    GUID id;
    memcpy(&id, &record.words[kKaGuid], sizeof(id));
    return id;
}

inline void SetAssignmentGuid(KEYASSIGNMENT& record, const GUID& id)
{
    memcpy(&record.words[kKaGuid], &id, sizeof(id));
}

inline LPCWSTR GetAssignmentText(const KEYASSIGNMENT& record)
{
    return reinterpret_cast<LPCWSTR>(&record.words[kKaText]);
}

// Copies at most 259 characters and always terminates the field.
inline void SetAssignmentText(KEYASSIGNMENT& record, LPCWSTR text)
{
    LPWSTR field = reinterpret_cast<LPWSTR>(&record.words[kKaText]);
    memset(field, 0, kKaTextChars * sizeof(WCHAR));
    if (text)
        wcsncpy(field, text, kKaTextChars - 1);
}
