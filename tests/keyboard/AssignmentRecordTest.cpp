#include "middleware/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const BYTE kUntouched = 0xEE;

struct FieldCase
{
    const char* name;
    size_t at; // the byte of the record the field starts at, as the middleware lays it out
    std::vector<BYTE> bytes;
    std::function<void(ASSIGNMENT_RECORD&)> write;
    std::function<bool(const ASSIGNMENT_RECORD&)> readsBack;
};

// A row that writes value into field; its bytes are value's own, little-endian.
template <class T, size_t Offset>
FieldCase Case(const char* name, CRecordField<T, Offset> field, size_t at, const T& value)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    return {name, at, std::vector<BYTE>(bytes, bytes + sizeof(value)),
            [=](ASSIGNMENT_RECORD& record) { SetRecordField(record, field, value); },
            [=](const ASSIGNMENT_RECORD& record) {
                const T back = GetRecordField(record, field);
                return memcmp(&back, &value, sizeof(value)) == 0;
            }};
}

} // namespace

// Each field writes its own bytes, from the record's first type-specific byte to its last, and
// nothing beside them.
TEST(AssignmentRecord, EveryFieldHasItsBytesAndNoOthers)
{
    const GUID id = {0xA1A2A3A4, 0xB1B2, 0xC1C2, {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8}};
    const FieldCase cases[] = {
        Case("action", kRecordAction, 12, ULONG{0x04030201}),
        Case("identity", kRecordId, 12, id),
        Case("make code", kRecordMakeCode, 12, WORD{0x0201}),
        Case("key flags", kRecordKeyFlags, 14, ULONG{kRecordFlagShift | kRecordFlagExtended | 0x0201}),
        Case("profile identity", kRecordProfileId, 16, id),
        Case("DPI stage", kRecordDpiStage, 16, ULONG{0x04030201}),
        Case("repeat mode", kRecordRepeatMode, 28, BYTE{kRecordRepeatUntilPressed}),
        Case("repeat count", kRecordRepeatCount, 29, BYTE{0xFF}),
        Case("spare", kRecordRepeatSpare, 30, WORD{0x5A01}),
    };
    for (const auto& c : cases) {
        ASSIGNMENT_RECORD record;
        memset(&record, kUntouched, sizeof(record));
        c.write(record);
        std::vector<BYTE> expected(sizeof(record), kUntouched);
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + c.at);
        const BYTE* written = reinterpret_cast<const BYTE*>(&record);
        EXPECT_EQ(std::vector<BYTE>(written, written + sizeof(record)), expected) << c.name;
        EXPECT_TRUE(c.readsBack(record)) << c.name;
    }
}
