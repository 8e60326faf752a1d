/*
 * Turns assignment records, key codes, hot keys and identities into text or codes and compares the
 * results with fixed tables, without a device or a window. Small builders fill a zeroed record
 * through the same field setters the program uses, and Text formats it for either the Buttons or
 * the Keys page, whose wordings differ. Names of keys are not written out but asked of the system,
 * so the tests hold under any keyboard language.
 */
#include "mwtest/AssignmentText.h"
#include "mwtest/FeatureAccess.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

const GUID kId = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
const wchar_t kIdText[] = L"{01234567-89AB-CDEF-0123-456789ABCDEF}";

// Fields that are not set stay 0. The action and stage are written for any type, since the type
// alone decides which fields the text is made from.
ASSIGNMENT_RECORD Record(ULONG type, ULONG action = 0, ULONG stage = 0)
{
    ASSIGNMENT_RECORD record{};
    record.key = 1;
    record.type = type;
    SetRecordField(record, kRecordAction, action);
    SetRecordField(record, kRecordDpiStage, stage);
    return record;
}

// For the types that point to something by identity: a macro, a repeated macro or a program. Mode
// and count matter to the repeated macro's text.
ASSIGNMENT_RECORD IdRecord(ULONG type, BYTE mode = 0, BYTE count = 0)
{
    ASSIGNMENT_RECORD record = Record(type);
    SetRecordField(record, kRecordId, kId);
    SetRecordField(record, kRecordRepeatMode, mode);
    SetRecordField(record, kRecordRepeatCount, count);
    return record;
}

// Copies the formatted text into a wstring, so it outlives the temporary string it comes from and
// prints readably when a comparison fails.
std::wstring Text(const ASSIGNMENT_RECORD& record, AssignmentPage page = AssignmentPage::Buttons)
{
    return static_cast<LPCWSTR>(FormatAssignmentText(record, page));
}

} // namespace

TEST(MwTestAssignmentText, EveryTypeAndAction)
{
    // An empty text stands for a record the page has no wording for: an action past the known
    // ones, such as 17 for type 1, or a type it does not name, such as 6. The repeat count appears
    // in mode 2 alone.
    const struct
    {
        ASSIGNMENT_RECORD record;
        std::wstring text;
    } cases[] = {
        {Record(0), L"Not mapped"},
        {Record(1, 4), L"Forward"},
        {Record(1, 5), L"Backward"},
        {Record(1, 11), L"Double click"},
        {Record(1, 14), L"Stop All Macros"},
        {Record(1, 16), L"Profile Down"},
        {Record(1, 17), std::wstring()},
        {IdRecord(2), std::wstring(L"Macro Id = ") + kIdText},
        {Record(3, 0), L"No Profile"},
        {Record(3, 1), L"Previous Profile"},
        {Record(3, 2), L"Next Profile"},
        {Record(3, 4), std::wstring()},
        {Record(4, 0), L"No Dpi"},
        {Record(4, 1), L"Dpi Up"},
        {Record(4, 2), L"Dpi Down"},
        {Record(4, 3, 1), L"Dpi Stage = 1"},
        {Record(4, 9), std::wstring()},
        {IdRecord(8, 1), std::wstring(L"Macro Id = ") + kIdText},
        {IdRecord(8, 2, 3), std::wstring(L"Macro Id = ") + kIdText + L", Repeat: 3"},
        {IdRecord(8, 3), std::wstring(L"Macro Id = ") + kIdText + L", Repeat while held down"},
        {IdRecord(8, 4), std::wstring(L"Macro Id = ") + kIdText + L", Repeat until pressed again"},
        {IdRecord(9), std::wstring()},
        {Record(6), std::wstring()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.record), c.text)
            << "type " << c.record.type << " action " << GetRecordField(c.record, kRecordAction);

    // Action 3 names a profile by identity, which neither builder fills together with an action,
    // so this record is completed by hand.
    ASSIGNMENT_RECORD profile = Record(3, 3);
    SetRecordField(profile, kRecordProfileId, kId);
    EXPECT_EQ(Text(profile), std::wstring(L"Profile Id = ") + kIdText);
}

TEST(MwTestAssignmentText, TheKeysPageKnowsProgramsButNotTheLastMouseFunctions)
{
    // The same record gives an empty text on the Buttons page.
    EXPECT_EQ(Text(IdRecord(9), AssignmentPage::Keys), std::wstring(L"Application Id = ") + kIdText);
    EXPECT_EQ(Text(Record(1, 11), AssignmentPage::Keys), L"Double click");
    // 11 is the last function the Keys page names. 14 and 16 have names on the Buttons page, yet
    // are empty here.
    for (ULONG code = 12; code <= 16; ++code)
        EXPECT_EQ(Text(Record(1, code), AssignmentPage::Keys), L"") << code;
}

TEST(MwTestAssignmentText, SingleKeysNameTheirModifiersAndKey)
{
    ASSIGNMENT_RECORD record = Record(5);
    SetRecordField(record, kRecordMakeCode, 0x1E);
    SetRecordField(record, kRecordKeyFlags, kRecordFlagShift | kRecordFlagCtrl | kRecordFlagAlt | kRecordFlagExtended);
    // The key's own name depends on the keyboard layout, so it is fetched instead of being written
    // out. The modifiers before it have a fixed order, whatever the order of the flags.
    const std::wstring name = static_cast<LPCWSTR>(SingleKeyName(0x1E, true));
    EXPECT_EQ(Text(record), L"Single Key: SHIFT CTRL ALT EXT " + name);

    // 0x45 alone is Num Lock, 0x45 with the extended flag is Pause: the system names them with
    // bit 24 the other way round.
    EXPECT_EQ(SingleKeyName(0x45, false), KeyNameText(0x45 << 16 | 1 << 24, 20));
    EXPECT_EQ(SingleKeyName(0x45, true), KeyNameText(0x45 << 16, 20));
    EXPECT_EQ(KeyCodeName(0x45), KeyNameText(0x45 << 16 | 1 << 24, 20));
    // A key code holds the scan code in its low part and 0x20000 for the extended prefix, so
    // 0x2001D is scan code 0x1D with bit 24 set. Bit 24 is turned round for 0x45 alone.
    EXPECT_EQ(KeyCodeName(0x2001D), KeyNameText(0x1D << 16 | 1 << 24, 20));
    EXPECT_NE(SingleKeyName(0x45, false), SingleKeyName(0x45, true));
}

TEST(MwTestAssignmentText, ButtonNamesOnlyForTheElevenButtons)
{
    // Buttons count from 1, so 0 and 12 are the nearest numbers outside the range.
    EXPECT_EQ(ButtonName(0), nullptr);
    EXPECT_STREQ(ButtonName(1), L"Left Button");
    EXPECT_STREQ(ButtonName(11), L"Dpi Down");
    EXPECT_EQ(ButtonName(12), nullptr);
}

TEST(MwTestAssignmentText, HotKeysBecomeScanCodesWithTheirPrefix)
{
    // The key code is the scan code, plus 0x20000 if the key is extended: Home is 0x47 and becomes
    // 0x20047. Pause is the exception with 0x40045. The last row holds a modifier without a key:
    // the conversion reports false, and its outputs are not looked at.
    const struct
    {
        WORD hotKey;
        bool held;
        WORD scan;
        bool extended;
        ULONG keyCode;
    } cases[] = {
        {MAKEWORD(VK_PAUSE, 0), true, 0x45, true, 0x40045},
        {MAKEWORD(VK_NUMLOCK, HOTKEYF_EXT), true, 0x45, false, 0x45},
        {MAKEWORD(VK_CONTROL, HOTKEYF_EXT), true, 0x1D, true, 0x2001D},
        {MAKEWORD(VK_CONTROL, 0), true, 0x1D, false, 0x1D},
        {MAKEWORD('A', HOTKEYF_SHIFT), true, 0x1E, false, 0x1E},
        // A control that loses the extended flag: the dedicated keys, not the keypad's.
        {MAKEWORD(VK_HOME, 0), true, 0x47, true, 0x20047},
        {MAKEWORD(VK_RIGHT, HOTKEYF_ALT), true, 0x4D, true, 0x2004D},
        {MAKEWORD(VK_NEXT, 0), true, 0x51, true, 0x20051},
        {MAKEWORD(VK_INSERT, 0), true, 0x52, true, 0x20052},
        {MAKEWORD(VK_DIVIDE, 0), true, 0x35, true, 0x20035},
        {MAKEWORD(VK_F3, HOTKEYF_ALT), true, 0x3D, false, 0x3D},
        {MAKEWORD(0, HOTKEYF_SHIFT), false, 0, false, 0},
    };
    for (const auto& c : cases) {
        WORD scan = 0;
        bool extended = false;
        EXPECT_EQ(ScanCodeFromHotKey(c.hotKey, &scan, &extended), c.held) << std::hex << c.hotKey;
        if (!c.held)
            continue;
        EXPECT_EQ(scan, c.scan) << std::hex << c.hotKey;
        EXPECT_EQ(extended, c.extended) << std::hex << c.hotKey;
        EXPECT_EQ(KeyCodeOf(scan, extended), c.keyCode) << std::hex << c.hotKey;
    }
}

TEST(MwTestAssignmentText, IdentityTexts)
{
    EXPECT_EQ(std::wstring(GuidText(kId)), kIdText);
    GUID id{};
    EXPECT_TRUE(GuidFromText(kIdText, &id));
    EXPECT_TRUE(IsEqualGUID(id, kId));
    // Text that is no identity, and a null pointer, are reported as false.
    EXPECT_FALSE(GuidFromText(L"Velmo.Something", &id));
    EXPECT_FALSE(GuidFromText(nullptr, &id));
}
