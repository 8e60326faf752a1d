/*
 * Checks reading the two binary key files: the key definitions and the default codes. Small
 * builders put the files together byte by byte, so a test can make a count, a length or the file
 * size wrong on purpose. Parse fills a map of keys under the hash of their names, and ReadDefaults
 * fills the default codes looked up by the same hash. The last test reads the generated files and
 * checks the two against each other.
 */
#include "skin/KeyboardDef.h"

#include "SkinTestSupport.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinResourceCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Appends the value's bytes in memory order, which is little-endian on Windows, and without
// padding between fields.
template <typename T> void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Takes four bytes in the file: two for the code, one for the flag and a zero byte.
struct Entry
{
    int16_t code;
    uint8_t flag;
};

// One key record as the key-definition file stores it.
std::string Record(const std::wstring& name, std::initializer_list<Entry> table1, bool withNul = false)
{
    std::string out;
    // Some names carry their ending zero in the file. It counts in the stored length but must not
    // become part of the name that is read.
    std::wstring stored = withNul ? name + L'\0' : name;
    // The length is in bytes, not characters: "Pause" stores 10.
    Put<int32_t>(out, int32_t(stored.size() * 2));
    out.append(reinterpret_cast<const char*>(stored.data()), stored.size() * 2);
    Put<int16_t>(out, 7);
    Put<int16_t>(out, 85);
    int entries = 0;
    for (const Entry& e : table1) {
        Put<int16_t>(out, e.code);
        Put<uint8_t>(out, e.flag);
        Put<uint8_t>(out, 0);
        ++entries;
    }
    // Fills the first table up to its 40 bytes and adds 120 more. Three entries take 12 bytes, so
    // 148 zeros follow. More than ten entries would make the sum wrong, as the table has no room
    // for them.
    out.append(size_t(40 - entries * 4 + 120), '\0');
    return out;
}

// The count is passed apart from the records so that the two can disagree.
std::string File(int32_t count, std::initializer_list<std::string> records)
{
    std::string out;
    Put<int32_t>(out, count);
    for (const auto& r : records)
        out += r;
    return out;
}

// Writes the count and then eight bytes for each pair, the name's hash and its packed code. The
// extra bytes at the end are not zero, so they cannot pass for empty space.
std::string Defaults(int32_t count, std::initializer_list<std::pair<int32_t, uint32_t>> pairs, size_t extra = 0)
{
    std::string out;
    Put<int32_t>(out, count);
    for (const auto& p : pairs) {
        Put<int32_t>(out, p.first);
        Put<uint32_t>(out, p.second);
    }
    out.append(extra, '\x7F');
    return out;
}

BOOL Parse(CKeyboardDef& def, const std::string& bytes)
{
    return def.Parse(reinterpret_cast<const BYTE*>(bytes.data()), int(bytes.size()));
}

BOOL ReadDefaults(CKeyboardDef& def, const std::string& bytes)
{
    return def.ReadDefaults(reinterpret_cast<const BYTE*>(bytes.data()), int(bytes.size()));
}

} // namespace

TEST(KeyboardDef, HashStringIsDjb2OverUtf16Units)
{
    EXPECT_EQ(HashString(L""), 5381);
    // One step of the hash: 5381 * 33 + 65 = 177638.
    EXPECT_EQ(HashString(L"A"), 5381 * 33 + 65);
    EXPECT_NE(HashString(L"Pause"), HashString(L"pause"));
    // Wraps at 32 bits, as a long name shows.
    uint32_t h = 5381;
    // Worked out with unsigned numbers, where overflow is defined to wrap, and turned into a
    // signed value for the comparison.
    for (wchar_t c : std::wstring(L"Num Lock and a long tail of characters"))
        h = h * 33 + c;
    EXPECT_EQ(HashString(L"Num Lock and a long tail of characters"), int32_t(h));
}

TEST(KeyboardDef, ExactFileReadsAllKeysAndResolvesPrefixedCodes)
{
    CKeyboardDef def;
    // A first entry of 0xE0 or 0xE1 is a prefix. Its flag is kept and the code comes from the last
    // entry: Right Ctrl becomes 0x1D with flag 1, Pause 0x45 with flag 2.
    const std::string file
        = File(3,
               {Record(L"Left Ctrl", {{0x1D, 0}}), Record(L"Right Ctrl", {{0xE0, 1}, {0x1D, 0}}, true),
                Record(L"Pause", {{0xE1, 2}, {0x1D, 0}, {0x45, 0}})});
    EXPECT_TRUE(Parse(def, file));
    EXPECT_TRUE(def.IsLoaded());
    EXPECT_EQ(def.GetKeys().size(), 3u);

    const KeyRecord* right = def.FindKey(HashString(L"Right Ctrl"));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->name, L"Right Ctrl");
    EXPECT_EQ(right->keyCode, 0x1D);
    EXPECT_EQ(right->keyFlag, 1);
    EXPECT_EQ(right->number1, 7);
    EXPECT_EQ(right->number2, 85);
    EXPECT_EQ(def.GetKeyCode(HashString(L"Pause")).code, 0x45);
    EXPECT_EQ(def.GetKeyCode(HashString(L"Pause")).flag, 2);

    // The lookup value has the code in the low word and the flag above it. Both Ctrl keys have
    // code 0x1D, so the flag alone tells them apart.
    EXPECT_EQ(def.GetKeyId(0x1D | (1 << 16)), HashString(L"Right Ctrl"));
    EXPECT_EQ(def.GetKeyId(0x1D), HashString(L"Left Ctrl"));
    // A code or an id that is not there is answered with 0.
    EXPECT_EQ(def.GetKeyId(0x99), 0);
    EXPECT_EQ(def.GetKeyCode(12345).code, 0);
}

TEST(KeyboardDef, ExtraOrMissingBytesFailButKeepTheKeys)
{
    const std::string exact = File(2, {Record(L"A", {{0x1E, 0}}), Record(L"B", {{0x30, 0}})});
    CKeyboardDef extra;
    // One byte too many makes the result FALSE, but both keys were read by then and stay usable.
    EXPECT_FALSE(Parse(extra, exact + "x"));
    EXPECT_EQ(extra.GetKeys().size(), 2u);
    EXPECT_TRUE(extra.IsLoaded());
    // Loaded once: a later file is not read again.
    EXPECT_TRUE(Parse(extra, File(1, {Record(L"C", {{0x2E, 0}})})));
    EXPECT_EQ(extra.FindKey(HashString(L"C")), nullptr);

    CKeyboardDef truncated;
    // B's record lacks its last byte and is left out whole, while A before it remains.
    EXPECT_FALSE(Parse(truncated, exact.substr(0, exact.size() - 1)));
    EXPECT_EQ(truncated.GetKeys().size(), 1u);

    CKeyboardDef countTooHigh;
    // The reading ends with the data, not with the promised five keys.
    EXPECT_FALSE(Parse(countTooHigh, File(5, {Record(L"A", {{0x1E, 0}})})));
    EXPECT_EQ(countTooHigh.GetKeys().size(), 1u);

    CKeyboardDef empty;
    EXPECT_FALSE(Parse(empty, File(0, {})));
    EXPECT_FALSE(empty.Parse(nullptr, 10));
    CKeyboardDef nothing;
    EXPECT_FALSE(nothing.Parse(reinterpret_cast<const BYTE*>("ab"), 0));
    EXPECT_FALSE(nothing.IsLoaded());
}

TEST(KeyboardDef, BadNameLengthsEndTheReading)
{
    // One negative length, one odd length that would split a character, and two that reach past
    // the data: B's whole record has 170 bytes. The last is close to the largest int32_t, so
    // adding to it could overflow.
    for (int32_t length : {-2, 3, 512, 0x7FFFFFF0}) {
        std::string bad = Record(L"B", {{0x30, 0}});
        // Replaces just the length field at the start of the record.
        std::memcpy(&bad[0], &length, 4);
        CKeyboardDef def;
        EXPECT_FALSE(Parse(def, File(2, {Record(L"A", {{0x1E, 0}}), bad}))) << length;
        EXPECT_EQ(def.GetKeys().size(), 1u) << length;
    }
}

TEST(KeyboardDef, UnusedAndNegativeKeysAreSkippedAndLaterDuplicatesWin)
{
    CKeyboardDef def;
    // All five records are read, so the result is TRUE, but one key remains. Two are dropped by
    // their names, one because 0x8000 is negative as a 16-bit number, and the second Q replaces
    // the first under the same hash.
    EXPECT_TRUE(
        Parse(def,
              File(5,
                   {Record(L"reserved", {{0x10, 0}}), Record(L"Do Not Use", {{0x11, 0}}),
                    Record(L"X", {{int16_t(0x8000), 0}}), Record(L"Q", {{0x10, 0}}), Record(L"Q", {{0x20, 0}})})));
    EXPECT_EQ(def.GetKeys().size(), 1u);
    EXPECT_EQ(def.GetKeyCode(HashString(L"Q")).code, 0x20);
    EXPECT_EQ(def.FindKey(HashString(L"reserved")), nullptr);
}

TEST(KeyboardDef, DefaultsNeedTheirExactCount)
{
    const int32_t a = HashString(L"A");
    // The low word is the code and the high word the flag, so 0x0001001E means code 0x1E with flag
    // 1.
    const auto pairs = {std::pair<int32_t, uint32_t>{a, 0x0001001E}, {2, 3}, {3, 4}};
    // Three pairs need 4 + 3 * 8 = 28 bytes. Up to seven more do not make another pair and are let
    // through.
    for (size_t extra : {0u, 1u, 7u}) {
        CKeyboardDef def;
        EXPECT_TRUE(ReadDefaults(def, Defaults(3, pairs, extra))) << extra;
        EXPECT_EQ(def.GetDefaultCode(a).code, 0x1E);
        EXPECT_EQ(def.GetDefaultCode(a).flag, 1);
    }
    CKeyboardDef def;
    // At 27 bytes the third pair is incomplete, and eight extra bytes would be a fourth pair.
    // Neither matches the count of 3.
    std::string short27 = Defaults(3, pairs).substr(0, 27);
    EXPECT_FALSE(ReadDefaults(def, short27));
    EXPECT_FALSE(ReadDefaults(def, Defaults(3, pairs, 8)));
    EXPECT_FALSE(ReadDefaults(def, "ab"));
    EXPECT_FALSE(def.ReadDefaults(nullptr, 12));
    // None of the failed readings has left a default code behind.
    EXPECT_EQ(def.GetDefaultCode(a).code, 0);
    // Unlike a key definition, a defaults file with a count of 0 is accepted.
    EXPECT_TRUE(ReadDefaults(def, Defaults(0, {})));
}

// The key files the build generates from the key tables.
TEST(KeyboardDef, GeneratedKeyFilesHoldEveryKeyWithItsDefault)
{
    // The resource cache is asked by file name, so the program folder has to point to the built
    // files first.
    SetProgramFolder(BuiltProgramFolder());
    for (LPCWSTR layout : {L"US", L"DE"}) {
        CSkinResource* definition
            = GetSkinResourceCache().GetResource(CString(L"Keys") + layout + L".kdf", SKINRES_BINARY);
        CSkinResource* defaults
            = GetSkinResourceCache().GetResource(CString(L"Keys") + layout + L".kdd", SKINRES_BINARY);
        CKeyboardDef def;
        ASSERT_TRUE(def.Parse(static_cast<const BYTE*>(definition->handle), definition->size));
        ASSERT_TRUE(def.ReadDefaults(static_cast<const BYTE*>(defaults->handle), defaults->size));
        EXPECT_GE(def.GetKeys().size(), 104u);
        // Ties the two files together: the default stored under a key's hash must be the code and
        // flag from its own definition.
        for (const auto& key : def.GetKeys()) {
            KeyCode code = def.GetDefaultCode(key.first);
            EXPECT_EQ(code.code, key.second.keyCode) << key.second.name.ToUtf8();
            EXPECT_EQ(code.flag, key.second.keyFlag) << key.second.name.ToUtf8();
        }
        EXPECT_EQ(def.GetKeyCode(HashString(L"Num Lock")).code, 0x45);
        EXPECT_EQ(def.GetKeyCode(HashString(L"Num Lock")).flag, 0);
        EXPECT_EQ(def.GetKeyCode(HashString(L"Pause")).code, 0x45);
        EXPECT_EQ(def.GetKeyCode(HashString(L"Pause")).flag, 2);
        EXPECT_EQ(def.GetKeyId(0x1D | (1 << 16)), HashString(L"Right Ctrl"));
    }
}
