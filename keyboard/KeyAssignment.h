#pragma once

#include <windows.h>

#include <cstring>

// Action types of a key: the button-function ids the records are stored and written under.
enum : int {
    ACTION_NONE = -1, // the empty record: the profile holds nothing for the key
    ACTION_DEFAULTKEY = 0,
    ACTION_SINGLEKEY = 5,
    ACTION_MACRO = 6,
    ACTION_MACRO_BYNAME = 7, // pending: the macro has no middleware identity yet
    ACTION_PROFILE = 21,
    ACTION_PROFILE_BYNAME = 22, // pending
    ACTION_LAUNCHPROGRAM = 62,
    ACTION_LAUNCHPROGRAM_BYPATH = 63, // pending
};

// Macro play modes of word KA_PLAYMODE.
enum : DWORD {
    PLAYMODE_ONCE = 1,
    PLAYMODE_NTIMES = 2,
    PLAYMODE_UNTILPRESSED = 3,
    PLAYMODE_WHILEHELD = 4,
};

// Modifier byte of a single key (word 2 bits 0-7).
enum : DWORD {
    KEYMOD_EXTENDED = 0x1,
    KEYMOD_ALT = 0x2,
    KEYMOD_CTRL = 0x4,
    KEYMOD_SHIFT = 0x8,
};

// Word indices of a KEYASSIGNMENT.
enum {
    KA_TYPE = 0,
    KA_CODE = 1, // make code in bits 0-15, virtual key in bits 16-31
    KA_MODIFIERS = 2,
    KA_GUID = 1, // words 1-4
    KA_TEXT = 1, // words 1-130: NUL-terminated name or path
    KA_PLAYMODE = 131,
    KA_REPEAT = 132,
    KA_WORDS = 133,
};

const int KA_TEXT_CHARS = 260; // the text field, NUL included

// The action of one key, stored and passed by value.
struct KEYASSIGNMENT
{
    DWORD words[KA_WORDS];
};
static_assert(sizeof(KEYASSIGNMENT) == 532, "KEYASSIGNMENT is 133 words");

inline KEYASSIGNMENT MakeKeyAssignment(int type)
{
    KEYASSIGNMENT record = {};
    record.words[KA_TYPE] = static_cast<DWORD>(type);
    return record;
}

inline int GetAssignmentType(const KEYASSIGNMENT& record)
{
    return static_cast<int>(record.words[KA_TYPE]);
}

inline GUID GetAssignmentGuid(const KEYASSIGNMENT& record)
{
    GUID id;
    memcpy(&id, &record.words[KA_GUID], sizeof(id));
    return id;
}

inline void SetAssignmentGuid(KEYASSIGNMENT& record, const GUID& id)
{
    memcpy(&record.words[KA_GUID], &id, sizeof(id));
}

inline LPCWSTR GetAssignmentText(const KEYASSIGNMENT& record)
{
    return reinterpret_cast<LPCWSTR>(&record.words[KA_TEXT]);
}

// Copies at most 259 characters and always terminates the field.
inline void SetAssignmentText(KEYASSIGNMENT& record, LPCWSTR text)
{
    LPWSTR field = reinterpret_cast<LPWSTR>(&record.words[KA_TEXT]);
    memset(field, 0, KA_TEXT_CHARS * sizeof(WCHAR));
    if (text)
        wcsncpy(field, text, KA_TEXT_CHARS - 1);
}
