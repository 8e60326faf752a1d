/*
 * Checks the conversions between the model's key assignments and macro events and the middleware's
 * records and event blocks, in both directions. Records are compared as raw bytes, so a stray
 * value in an unused field fails a test as well. The helpers describe a record as offset and byte
 * pairs over zero and turn it into the structure or back. The key code tables are created before
 * each record test, and the round trip tests chain both directions to show what must survive.
 */
#include "keyboard/RecordConversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The fields are chosen so that the GUID lies in memory as the bytes 1 to 16: 0x04030201 is stored
// low byte first as 1, 2, 3, 4. GuidAt relies on this.
const GUID ID = {0x04030201, 0x0605, 0x0807, {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}};

class RecordConversion : public ::testing::Test
{
protected:
    void SetUp() override { CreateKeyCodeTables(); }
};

KEYASSIGNMENT Assignment(int type, DWORD word1 = 0, DWORD word2 = 0)
{
    KEYASSIGNMENT a = MakeKeyAssignment(type);
    a.words[1] = word1;
    a.words[2] = word2;
    return a;
}

KEYASSIGNMENT WithGuid(int type, DWORD playMode = 0, DWORD repeat = 0)
{
    KEYASSIGNMENT a = MakeKeyAssignment(type);
    SetAssignmentGuid(a, ID);
    a.words[kKaPlayMode] = playMode;
    a.words[kKaRepeat] = repeat;
    return a;
}

// The 32 bytes of a record, from {offset, byte} pairs over zero.
std::vector<BYTE> Bytes(std::initializer_list<std::pair<int, BYTE>> set)
{
    std::vector<BYTE> bytes(32, 0);
    for (const auto& b : set)
        bytes[b.first] = b.second;
    return bytes;
}

std::vector<BYTE> Bytes(const ASSIGNMENT_RECORD& record)
{
    // Copies the whole structure, including fields that the action does not use, so the conversion
    // has to leave those zero.
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof(record));
}

ASSIGNMENT_RECORD Record(const std::vector<BYTE>& bytes)
{
    ASSIGNMENT_RECORD record;
    // The vector must hold at least the size of the record, which the 32 bytes from the pair form
    // of Bytes provide.
    memcpy(&record, bytes.data(), sizeof(record));
    return record;
}

// The GUID's 16 bytes at an offset, as {offset, byte} pairs.
std::vector<std::pair<int, BYTE>> GuidAt(int offset)
{
    std::vector<std::pair<int, BYTE>> bytes;
    for (int i = 0; i < 16; ++i)
        bytes.push_back({offset + i, static_cast<BYTE>(i + 1)});
    return bytes;
}

std::vector<BYTE> Merge(std::vector<BYTE> bytes, const std::vector<std::pair<int, BYTE>>& more)
{
    // A later pair overwrites an earlier byte, and an offset must stay below the vector's size.
    for (const auto& b : more)
        bytes[b.first] = b.second;
    return bytes;
}
} // namespace

TEST_F(RecordConversion, AssignmentsToRecordsByteForByte)
{
    // Byte 0 is 1 when the type has a row, the key starts at byte 4 and the action at byte 8. Key
    // 0x2001D is stored low byte first, giving 0x1D at 4 and 2 at 6. Modifiers 0xFF are cut to
    // 0x0F at byte 17, and Pause gets its extended bit there from virtual key 19. Play modes 3 and
    // 4 change places, and an unknown mode gives 0. Only the low byte of the repeat count is kept:
    // 300 is 0x12C, so byte 29 holds 44.
    const struct
    {
        const char* what;
        KEYASSIGNMENT assignment;
        ULONG key;
        std::vector<BYTE> expected;
    } cases[] = {
        {"default key", Assignment(0, 0x1E), 0x1E, Bytes({{0, 1}, {4, 0x1E}, {8, 5}, {12, 0x1E}})},
        {"single key Ctrl+Shift", Assignment(5, 0x2E, 0x0C), 0x2E,
         Bytes({{0, 1}, {4, 0x2E}, {8, 5}, {12, 0x2E}, {17, 0x0C}})},
        {"single key all modifiers", Assignment(5, 0x1D, 0xFF), 0x2001D,
         Bytes({{0, 1}, {4, 0x1D}, {6, 2}, {8, 5}, {12, 0x1D}, {17, 0x0F}})},
        {"Pause by its virtual key", Assignment(5, 0x45 | (19 << 16), 0), 0x40045,
         Bytes({{0, 1}, {4, 0x45}, {6, 4}, {8, 5}, {12, 0x45}, {17, 0x01}})},
        {"macro play until pressed", WithGuid(6, 3), 0x10,
         Merge(Bytes({{0, 1}, {4, 0x10}, {8, 8}, {28, 4}}), GuidAt(12))},
        {"macro play while held", WithGuid(6, 4), 0x10, Merge(Bytes({{0, 1}, {4, 0x10}, {8, 8}, {28, 3}}), GuidAt(12))},
        {"macro play n times", WithGuid(6, 2, 300), 0x10,
         Merge(Bytes({{0, 1}, {4, 0x10}, {8, 8}, {28, 2}, {29, 44}}), GuidAt(12))},
        {"macro unknown play mode", WithGuid(6, 9), 0x10, Merge(Bytes({{0, 1}, {4, 0x10}, {8, 8}}), GuidAt(12))},
        {"profile switch", WithGuid(21), 0x11, Merge(Bytes({{0, 1}, {4, 0x11}, {8, 3}, {12, 3}}), GuidAt(16))},
        {"profile up", Assignment(23), 0x11, Bytes({{0, 1}, {4, 0x11}, {8, 3}, {12, 2}})},
        {"launch program", WithGuid(62), 0x12, Merge(Bytes({{0, 1}, {4, 0x12}, {8, 9}}), GuidAt(12))},
        {"DPI stage", Assignment(17, 4), 0x13, Bytes({{0, 1}, {4, 0x13}, {8, 4}, {12, 3}, {16, 4}})},
        {"double click", Assignment(4), 0x14, Bytes({{0, 1}, {4, 0x14}, {8, 1}, {12, 11}})},
        {"advanced", Assignment(9, 7, 7), 0x15, Bytes({{0, 1}, {4, 0x15}, {8, 6}})},
        {"type without a row", Assignment(11, 7), 0x16, Bytes({{4, 0x16}})},
        {"empty record", Assignment(kActionNone), 0x17, Bytes({{4, 0x17}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(ToAssignmentRecord(c.assignment, c.key)), c.expected) << c.what;
}

TEST_F(RecordConversion, RecordsFindTheFirstMatchingActionType)
{
    // Several types can share one record, and the first one wins: a key record gives 0 and not 5,
    // and stage 4 gives 16 although type 17 writes the same bytes. Bytes 0 and 4 are zero in these
    // records, so the match does not depend on the mapped mark or the key.
    const struct
    {
        const char* what;
        std::vector<BYTE> record;
        int type;
    } cases[] = {
        {"single key", Bytes({{8, 5}, {12, 0x1E}}), 0},
        {"macro with repeat", Bytes({{8, 8}}), 6},
        {"plain macro has no row", Bytes({{8, 2}}), -1},
        {"profile by id", Bytes({{8, 3}, {12, 3}}), 21},
        {"profile up", Bytes({{8, 3}, {12, 2}}), 23},
        {"profile down", Bytes({{8, 3}, {12, 1}}), 24},
        {"stage 4", Bytes({{8, 4}, {12, 3}, {16, 4}}), 16},
        {"button off", Bytes({{8, 1}}), 8},
        {"forward", Bytes({{8, 1}, {12, 4}}), 33},
        {"launch", Bytes({{8, 9}}), 62},
        {"advanced", Bytes({{8, 6}}), 9},
        {"not mapped", Bytes({}), -1},
        {"type 7", Bytes({{8, 7}}), -1},
        {"unknown mouse code", Bytes({{8, 1}, {12, 99}}), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindActionType(Record(c.record)), c.type) << c.what;
}

TEST_F(RecordConversion, RecordsToAssignments)
{
    // 0x05 is the extended bit 1 plus Ctrl 4. Scan code 0x45 with the extended bit is Pause,
    // virtual key 19; the bit is then dropped because the virtual key carries that fact.
    KEYASSIGNMENT pause = ToKeyAssignment(Record(Bytes({{8, 5}, {12, 0x45}, {17, 0x05}})));
    EXPECT_EQ(pause.words[kKaCode], 0x45u | (19u << 16)) << "Pause";
    EXPECT_EQ(pause.words[kKaModifiers], 0x04u) << "the extended bit goes, Ctrl stays";

    // Without the extended bit the same scan code is Num Lock, virtual key 144.
    KEYASSIGNMENT numLock = ToKeyAssignment(Record(Bytes({{8, 5}, {12, 0x45}})));
    EXPECT_EQ(numLock.words[kKaCode], 0x45u | (144u << 16));

    KEYASSIGNMENT keys = ToKeyAssignment(Record(Bytes({{8, 5}, {12, 0x2E}, {17, 0x0C}})));
    EXPECT_EQ(GetAssignmentType(keys), 0);
    EXPECT_EQ(keys.words[kKaCode], 0x2Eu);
    EXPECT_EQ(keys.words[kKaModifiers], 0x0Cu);

    KEYASSIGNMENT stage = ToKeyAssignment(Record(Bytes({{8, 4}, {12, 3}, {16, 4}})));
    EXPECT_EQ(GetAssignmentType(stage), 16);
    EXPECT_EQ(stage.words[kKaCode], 4u);

    // A profile's GUID starts at byte 16, since byte 12 holds the kind of profile switch; macros
    // and programs have theirs at 12.
    KEYASSIGNMENT profile = ToKeyAssignment(Record(Merge(Bytes({{8, 3}, {12, 3}}), GuidAt(16))));
    EXPECT_EQ(GetAssignmentType(profile), 21);
    EXPECT_TRUE(IsEqualGUID(GetAssignmentGuid(profile), ID));
}

TEST_F(RecordConversion, PlayModesAndPauseSurviveARoundTrip)
{
    // Modes 3 and 4 have swapped codes in the record, so this fails if only one direction swaps
    // them. The repeat count 5 fits the single byte.
    for (DWORD mode = 1; mode <= 4; ++mode) {
        KEYASSIGNMENT back = ToKeyAssignment(ToAssignmentRecord(WithGuid(6, mode, 5), 0x10));
        EXPECT_EQ(GetAssignmentType(back), 6);
        EXPECT_EQ(back.words[kKaPlayMode], mode);
        EXPECT_EQ(back.words[kKaRepeat], 5u);
        EXPECT_TRUE(IsEqualGUID(GetAssignmentGuid(back), ID));
    }
    // Reading removes the extended bit, and writing must set it again from the virtual key.
    KEYASSIGNMENT pause = ToKeyAssignment(Record(Bytes({{8, 5}, {12, 0x45}, {17, 0x01}})));
    ASSIGNMENT_RECORD again = ToAssignmentRecord(pause, 0x40045);
    EXPECT_EQ(Bytes(again), Bytes({{0, 1}, {4, 0x45}, {6, 4}, {8, 5}, {12, 0x45}, {17, 0x01}}));
}

TEST_F(RecordConversion, MacroEventsToTheMiddlewaresBlock)
{
    MacroEventVector events = {
        {kMacroEventKey, (0x41 << 16) | 0x1E, 0xFF},
        {kMacroEventKey, (0x41 << 16) | 0x1E, 0x01},
        {kMacroEventKey, (0x2E << 16) | 0x53, 0x1FF},
        {kMacroEventKey, (19 << 16) | 0x45, 0x01},
        {kMacroEventMouse, kMouseButtonFifth, 0x01},
        {kMacroEventMouse, kMouseButtonLeft, 0xFF},
        {kMacroEventMouse, 7, 0xFF},
        {kMacroEventDelay, 0xFFFFFF, 0},
        {5, 1234, 0xFF},
    };
    CTaskMem<MACRO_EVENTS> block = ToMacroEvents(events);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->reserved, 0u);
    ASSERT_EQ(block->count, events.size());
    // In key data 0x10000 marks a release and 0x20000 an extended key, so a released Pause is
    // 0x30045 even though its event lacks the extended flag. Mouse button 7 is unknown and gives
    // data 0, and an unknown event type gives an all-zero event.
    const MACRO_EVENT expected[] = {
        {2, 0x1E}, {2, 0x1001E}, {2, 0x20053},  {2, 0x30045}, {1, 0x200},
        {1, 0x1},  {1, 0},       {3, 0xFFFFFF}, {0, 0},       {0, 0},
    };
    // The loop runs one past the count on purpose: the block ends with a zero event that the count
    // leaves out.
    for (size_t i = 0; i <= events.size(); ++i) {
        EXPECT_EQ(block->events[i].type, expected[i].type) << i;
        EXPECT_EQ(block->events[i].data, expected[i].data) << i;
    }
}

TEST_F(RecordConversion, MiddlewareBlocksToMacroEvents)
{
    const MACRO_EVENT in[] = {
        {2, 0x1E},    {2, 0x1001E}, {2, 0x20053}, {2, 0x20045}, {2, 0x40045},
        {2, 0x10045}, {1, 0x100},   {1, 0x400},   {3, 250},     {7, 1},
    };
    const int count = sizeof(in) / sizeof(in[0]);
    auto block = CTaskMem<MACRO_EVENTS>::Allocate(MACRO_EVENTS_SIZE(count));
    block->count = count;
    memcpy(block->events, in, sizeof(in));

    MacroEventVector events = {{kMacroEventDelay, 1, 0}};
    EXPECT_TRUE(FromMacroEvents(block.Get(), events));
    // Nine events come from ten, as type 7 is dropped. 0x45 becomes Pause behind either prefix,
    // with E1 noted in the upper half of the flags, and Num Lock without one. Mouse flag 0x400 has
    // no button in the model, so the button is 0 and the raw flag is kept in the upper half. The
    // event put in beforehand is gone.
    MacroEventVector expected = {
        {kMacroEventKey, 0x1E, 0xFF},
        {kMacroEventKey, 0x1E, 0x01},
        {kMacroEventKey, 0x53, 0x1FF},
        {kMacroEventKey, (19 << 16) | 0x45, 0xFF},
        {kMacroEventKey, (19 << 16) | 0x45, (kEventKeyE1 << 16) | 0xFF},
        {kMacroEventKey, (144 << 16) | 0x45, 0x01},
        {kMacroEventMouse, kMouseButtonFifth, 0xFF},
        {kMacroEventMouse, 0, 0x400u << 16},
        {kMacroEventDelay, 250, 0},
    };
    EXPECT_EQ(events, expected);

    // A block without events reports false and still empties the list.
    block->count = 0;
    EXPECT_FALSE(FromMacroEvents(block.Get(), events));
    EXPECT_TRUE(events.empty());
}

// Whatever the middleware holds comes back unchanged from the model, also what the model's form
// cannot express: an edit of a macro rewrites its events from the model.
TEST_F(RecordConversion, MiddlewareEventsSurviveTheModel)
{
    // The upper half of the wheel data is a signed delta: 0xFF88 is -120 and 0x0078 is 120.
    const MACRO_EVENT in[] = {
        {2, 0x1E},       // a plain key
        {2, 0x40045},    // Pause behind E1, as recorders capture it
        {2, 0x50045},    // and released
        {2, 0x20045},    // Pause behind E0, as the configurator writes it
        {2, 0x60045},    // behind both
        {2, 0x8001E},    // a flag the model has no name for
        {1, 0x1},        // left button down
        {1, 0xFF880400}, // the wheel turned back, with its delta
        {1, 0x00780400}, // and forward
        {1, 0x00050001}, // a button with data beside its flag
        {1, 0x800},      // a button the model does not know
        {3, 40},
    };
    const int count = sizeof(in) / sizeof(in[0]);
    auto block = CTaskMem<MACRO_EVENTS>::Allocate(MACRO_EVENTS_SIZE(count));
    block->count = count;
    memcpy(block->events, in, sizeof(in));

    MacroEventVector events;
    ASSERT_TRUE(FromMacroEvents(block.Get(), events));
    // Stands for an edit of the macro, so the events are written anew from the model with one more
    // at the end.
    events.push_back({kMacroEventDelay, 10, 0});
    CTaskMem<MACRO_EVENTS> back = ToMacroEvents(events);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->count, count + 1u);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(back->events[i].type, in[i].type) << i;
        EXPECT_EQ(back->events[i].data, in[i].data) << std::hex << in[i].data;
    }
    EXPECT_EQ(back->events[count].data, 10u);
}

TEST(KeyDefCode, MiddlewarePrefixesBecomeDefinitionFlags)
{
    EXPECT_EQ(ToKeyDefCode(0x1E), 0x1Eu);
    EXPECT_EQ(ToKeyDefCode(0x2001D), 0x1001Du);
    EXPECT_EQ(ToKeyDefCode(0x40045), 0x20045u);
    // Here the upper half is 3 and no flag remains. A plain shift by one bit would fit the cases
    // above but give 0x10045 here.
    EXPECT_EQ(ToKeyDefCode(0x30045), 0x45u);
}
