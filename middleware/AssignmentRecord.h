#pragma once

#include "VmMwApi.h"

#include <cstddef>
#include <cstring>

// ASSIGNMENT_RECORD's types, flags and fields, named once for every program that reads or writes
// the record. A field is named by its byte offset in the record, as VmMwApi.idl counts them.

static_assert(sizeof(ASSIGNMENT_RECORD) == 32, "the middleware's assignment record is 32 bytes");

// The marker of a record a program wrote; the keyboard's own records have 0.
constexpr ULONG kRecordMarkerWritten = 1;

// Record types.
enum : ULONG {
    kRecordNotMapped = 0,
    kRecordMouse = 1,
    kRecordMacro = 2,
    kRecordProfile = 3,
    kRecordDpi = 4,
    kRecordSingleKey = 5,
    kRecordAdvanced = 6,
    kRecordUnassigned = 7, // no action of the configurator's; read like kRecordNotMapped
    kRecordMacroRepeat = 8,
    kRecordLaunch = 9,
};

// Single-key flags (kRecordKeyFlags): the modifier byte shifted by 24.
constexpr ULONG kRecordFlagExtended = 0x1000000;
constexpr ULONG kRecordFlagAlt = 0x2000000;
constexpr ULONG kRecordFlagCtrl = 0x4000000;
constexpr ULONG kRecordFlagShift = 0x8000000;
constexpr int kRecordModifierShift = 24;

// The kRecordAction of kRecordProfile and kRecordDpi that names its target in a second field.
enum { kRecordActionById = 3 };

// Prefix forms of the key field's bits 16-31.
constexpr ULONG kRecordKeyPlain = 0;
constexpr ULONG kRecordKeyE0 = 2;
constexpr ULONG kRecordKeyE1 = 4;

// The key field of a make code behind a prefix form, and its two parts.
constexpr ULONG MakeRecordKey(WORD makeCode, ULONG prefix)
{
    return makeCode | prefix << 16;
}

constexpr WORD RecordKeyMakeCode(ULONG key)
{
    return static_cast<WORD>(key & 0xFFFF);
}

constexpr ULONG RecordKeyPrefix(ULONG key)
{
    return key >> 16;
}

// kRecordRepeatMode's modes.
enum : BYTE {
    kRecordRepeatOnce = 1,
    kRecordRepeatTimes = 2,
    kRecordRepeatWhileHeld = 3,
    kRecordRepeatUntilPressed = 4,
};

// A field of type T at byte Offset of the record, within its type-specific bytes.
template <class T, size_t Offset> struct CRecordField
{
    static_assert(Offset >= offsetof(ASSIGNMENT_RECORD, data) && Offset + sizeof(T) <= sizeof(ASSIGNMENT_RECORD),
                  "a field lies within the record's data");
    using Value = T;
    static constexpr size_t kDataIndex = Offset - offsetof(ASSIGNMENT_RECORD, data);
};

// Mouse function (kRecordMouse); 0 none, 1 previous, 2 next, 3 by identity (kRecordProfile);
// 0 none, 1 up, 2 down, 3 a stage (kRecordDpi).
constexpr CRecordField<ULONG, 12> kRecordAction{};
// The macro's (kRecordMacro, kRecordMacroRepeat) or the program's (kRecordLaunch) identity.
constexpr CRecordField<GUID, 12> kRecordId{};
// kRecordSingleKey: the make code and the flags above.
constexpr CRecordField<WORD, 12> kRecordMakeCode{};
constexpr CRecordField<ULONG, 14> kRecordKeyFlags{};
// The profile of kRecordProfile's action 3, the stage of kRecordDpi's action 3.
constexpr CRecordField<GUID, 16> kRecordProfileId{};
constexpr CRecordField<ULONG, 16> kRecordDpiStage{};
// kRecordMacroRepeat: the mode, the count of kRecordRepeatTimes, two bytes that stay 0.
constexpr CRecordField<BYTE, 28> kRecordRepeatMode{};
constexpr CRecordField<BYTE, 29> kRecordRepeatCount{};
constexpr CRecordField<WORD, 30> kRecordRepeatSpare{};

template <class T, size_t Offset> T GetRecordField(const ASSIGNMENT_RECORD& record, CRecordField<T, Offset> field)
{
    T value;
    memcpy(&value, record.data + field.kDataIndex, sizeof(value));
    return value;
}

template <class T, size_t Offset>
void SetRecordField(ASSIGNMENT_RECORD& record, CRecordField<T, Offset> field,
                    const typename CRecordField<T, Offset>::Value& value)
{
    memcpy(record.data + field.kDataIndex, &value, sizeof(value));
}
