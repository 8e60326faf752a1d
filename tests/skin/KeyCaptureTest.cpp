/*
 * Checks how keys get their display names, how raw input and window messages are turned into a
 * KEYCAPTURE record, and how mouse button flags are mapped. The key name code reaches Windows
 * through a table of function pointers, and the fixture puts FakeKeys behind that table for the
 * length of a test. A test sets the static answers first, calls the function and then looks at the
 * name or the record. The return value of the capture functions is checked apart from the record,
 * since an event can be dropped and still change it.
 */
#include "skin/KeyCapture.h"

#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

namespace {

// System calls that answer from the test's fields, so every fallback of the key names is reached.
struct FakeKeys
{
    // The functions are plain pointers without an object, so their answers and the last request
    // live in static fields.
    static LONG lastNameRequest;
    static const wchar_t* systemName;
    static wchar_t character;
    // Laid out as VkKeyScan answers: the low byte is the virtual key, the high byte the shift
    // state, with 1 for Shift, 2 for Ctrl and 4 for Alt.
    static SHORT scanResult;

    static int GetName(LONG lParam, LPWSTR buffer, int size)
    {
        // Noted before the name is looked at, so a request is seen even when no name comes back.
        lastNameRequest = lParam;
        // Zero characters is how GetKeyNameText reports that it has no name, which sends the
        // caller to its next source.
        if (!systemName)
            return 0;
        lstrcpynW(buffer, systemName, size);
        return lstrlenW(buffer);
    }
    static int ToChar(UINT, UINT, const BYTE*, LPWSTR buffer, int, UINT)
    {
        if (!character)
            return 0;
        buffer[0] = character;
        return 1;
    }
    static UINT MapToChar(UINT vk) { return vk; }
    static SHORT Scan(WCHAR) { return scanResult; }
};
LONG FakeKeys::lastNameRequest = 0;
const wchar_t* FakeKeys::systemName = nullptr;
wchar_t FakeKeys::character = 0;
SHORT FakeKeys::scanResult = 0;

const KeyNameApi kFakeApi = {FakeKeys::GetName, FakeKeys::ToChar, FakeKeys::MapToChar, FakeKeys::Scan};

class KeyCapture : public testing::Test
{
protected:
    void SetUp() override
    {
        InitVocabularyTables();
        SetKeyNameApi(&kFakeApi);
        // Static fields keep their values between tests, so each test starts again without
        // answers.
        FakeKeys::systemName = nullptr;
        FakeKeys::character = 0;
        FakeKeys::scanResult = 0;
    }
    // Takes the table out again, so code that runs after the test does not get the fake answers.
    void TearDown() override { SetKeyNameApi(nullptr); }

    static MSG Message(UINT message, WPARAM vk, UINT scan, bool extended = false, bool repeat = false, bool alt = false)
    {
        MSG msg = {};
        msg.message = message;
        msg.wParam = vk;
        // Packs the fields as Windows does: repeat count 1 in the low word, scan code in bits 16
        // to 23, extended in bit 24, Alt in bit 29 and previously down in bit 30. Scan 0x1E with
        // repeat gives 0x401E0001.
        msg.lParam
            = LPARAM((scan & 0xFF) << 16) | (extended ? 1 << 24 : 0) | (repeat ? 1 << 30 : 0) | (alt ? 1 << 29 : 0) | 1;
        return msg;
    }
};

} // namespace

TEST_F(KeyCapture, DisplayNameFallsBackFromSystemToLabelToCharacter)
{
    CString name;
    FakeKeys::systemName = L"Num Lock";
    GetKeyDisplayName(VK_NUMLOCK, name, 0x45, FALSE);
    EXPECT_EQ(name, L"Num Lock");
    // Num Lock is asked for with the extended bit although the last argument is FALSE, giving
    // 0x01450000. Key 0xC2 below gets the same treatment, while 'A' is asked for by its scan code
    // alone.
    EXPECT_EQ(FakeKeys::lastNameRequest, LONG(0x45 << 16 | 1 << 24));
    GetKeyDisplayName(0xC2, name, 0x7E, FALSE);
    EXPECT_EQ(FakeKeys::lastNameRequest, LONG(0x7E << 16 | 1 << 24));
    GetKeyDisplayName('A', name, 0x1E, FALSE);
    EXPECT_EQ(FakeKeys::lastNameRequest, LONG(0x1E << 16));

    FakeKeys::systemName = nullptr;
    // The system has no name now and there is no character either, so F16 can come just from the
    // label table.
    GetKeyDisplayName(VK_F16, name, 0x67, FALSE);
    EXPECT_EQ(name, L"F16");

    // A Latin letter is shown in upper case, but the Cyrillic one below stays as it was delivered.
    FakeKeys::character = L'q';
    GetKeyDisplayName('Q', name, 0x10, FALSE);
    EXPECT_EQ(name, L"Q");
    FakeKeys::character = L'\x0439';
    GetKeyDisplayName('Q', name, 0x10, FALSE);
    EXPECT_EQ(name, L"\x0439");
    // With no source left the name is emptied, and the letter from the call before does not stay
    // behind.
    FakeKeys::character = 0;
    GetKeyDisplayName('Q', name, 0x10, FALSE);
    EXPECT_EQ(name, L"");
}

TEST_F(KeyCapture, RawInputKeepsRealKeysAndDropsPrefixNoise)
{
    KEYCAPTURE record;
    RAWKEYBOARD raw = {};
    raw.MakeCode = 0x1D;
    // The E0 prefix becomes the extended flag, and without RI_KEY_BREAK the key counts as pressed.
    raw.Flags = RI_KEY_E0;
    raw.VKey = VK_CONTROL;
    EXPECT_TRUE(CaptureKeyFromRawInput(record, &raw));
    EXPECT_EQ(record.makeCode, 0x1D);
    EXPECT_EQ(record.flags, kKeyFlagExtended);
    EXPECT_EQ(record.state, kKeyStatePressed);
    EXPECT_EQ(record.lastVirtualKey, VK_CONTROL);

    // The fake shift: E0 with no virtual key keeps the last one and is dropped.
    raw = {};
    raw.MakeCode = 0x2A;
    raw.Flags = RI_KEY_E0 | RI_KEY_BREAK;
    raw.VKey = 255;
    EXPECT_FALSE(CaptureKeyFromRawInput(record, &raw));
    EXPECT_EQ(record.virtualKey, VK_CONTROL);
    // The event was dropped, yet its release has reached the record. A FALSE result therefore does
    // not mean that the record is unchanged.
    EXPECT_EQ(record.state, kKeyStateReleased);

    raw = {};
    raw.MakeCode = 0x1D;
    raw.Flags = RI_KEY_E1;
    raw.VKey = VK_PAUSE;
    EXPECT_FALSE(CaptureKeyFromRawInput(record, &raw));
    // The prefix is cleared, so the make code of 0 is now the reason for the drop.
    raw.Flags = 0;
    raw.MakeCode = 0;
    EXPECT_FALSE(CaptureKeyFromRawInput(record, &raw));

    // A marker value: with no input at all the record must stay as it is.
    record.makeCode = 0x77;
    EXPECT_FALSE(CaptureKeyFromRawInput(record, nullptr));
    EXPECT_EQ(record.makeCode, 0x77);
}

TEST_F(KeyCapture, MessagesDecideWhatTheCaptureConsumes)
{
    const struct
    {
        UINT message;
        WPARAM vk;
        // TRUE means the message goes no further. Tab, Space and Scroll Lock are held back when
        // pressed, but Tab passes on release and as a system key; a WM_CHAR is held back.
        BOOL consumed;
    } cases[] = {
        {WM_KEYDOWN, VK_TAB, TRUE},    {WM_KEYDOWN, VK_SPACE, TRUE}, {WM_KEYDOWN, VK_SCROLL, TRUE},
        {WM_KEYDOWN, 'A', FALSE},      {WM_KEYUP, VK_TAB, FALSE},    {WM_SYSKEYDOWN, VK_TAB, FALSE},
        {WM_SYSKEYUP, VK_MENU, FALSE}, {WM_CHAR, 'a', TRUE},
    };
    for (const auto& c : cases) {
        KEYCAPTURE record;
        MSG msg = Message(c.message, c.vk, 0x0F);
        EXPECT_EQ(CaptureKeyFromMessage(&msg, record), c.consumed) << c.message << " " << c.vk;
    }
}

TEST_F(KeyCapture, AutoRepeatIsConsumedWithoutTouchingTheRecord)
{
    KEYCAPTURE record;
    record.makeCode = 0x55;
    // Bit 30 is set, so the key was already down. The marker 0x55 and the last key of 0 show that
    // nothing was written.
    MSG msg = Message(WM_KEYDOWN, 'A', 0x1E, false, true);
    EXPECT_TRUE(CaptureKeyFromMessage(&msg, record));
    EXPECT_EQ(record.makeCode, 0x55);
    EXPECT_EQ(record.lastVirtualKey, 0);
}

TEST_F(KeyCapture, MessagesRefineModifierKeys)
{
    const struct
    {
        WPARAM vk;
        UINT scan;
        bool extended;
        // Ctrl and Alt are split into left and right by the extended bit, Shift by its scan code,
        // 0x2A or 0x36; with another scan code it stays VK_SHIFT. Enter with the extended bit, the
        // one on the number pad, is recorded as VK_SEPARATOR.
        WORD refined;
    } cases[] = {
        {VK_CONTROL, 0x1D, false, VK_LCONTROL}, {VK_CONTROL, 0x1D, true, VK_RCONTROL},
        {VK_MENU, 0x38, false, VK_LMENU},       {VK_MENU, 0x38, true, VK_RMENU},
        {VK_SHIFT, 0x2A, false, VK_LSHIFT},     {VK_SHIFT, 0x36, false, VK_RSHIFT},
        {VK_SHIFT, 0x37, false, VK_SHIFT},      {VK_RETURN, 0x1C, true, VK_SEPARATOR},
        {VK_RETURN, 0x1C, false, VK_RETURN},
    };
    for (const auto& c : cases) {
        KEYCAPTURE record;
        MSG msg = Message(WM_KEYUP, c.vk, c.scan, c.extended);
        // The result is not looked at here, since the record is filled whether or not the message
        // is consumed.
        CaptureKeyFromMessage(&msg, record);
        EXPECT_EQ(record.virtualKey, c.refined) << c.vk << " " << c.scan;
        EXPECT_EQ(record.lastVirtualKey, c.refined);
        EXPECT_EQ(record.makeCode, c.scan);
        EXPECT_EQ(record.state, kKeyStateReleased);
        EXPECT_EQ(record.flags & kKeyFlagExtended, c.extended ? kKeyFlagExtended : 0);
    }
}

TEST_F(KeyCapture, MessagesMarkAltAndTheShiftStateOfTheCharacter)
{
    KEYCAPTURE record;
    FakeKeys::scanResult = SHORT(0x0141); // Shift needed
    MSG msg = Message(WM_SYSKEYDOWN, 'A', 0x1E, false, false, true);
    CaptureKeyFromMessage(&msg, record);
    // Alt comes from bit 29 of the message and Shift from the high byte 1 of the scan result.
    EXPECT_EQ(record.flags, kKeyFlagAlt | kKeyFlagShift);
    EXPECT_EQ(record.state, kKeyStatePressed);
    FakeKeys::scanResult = SHORT(0x0641); // Ctrl and Alt needed
    msg = Message(WM_KEYDOWN, 'A', 0x1E);
    CaptureKeyFromMessage(&msg, record);
    // High byte 6 is 2 for Ctrl plus 4 for Alt, and the message itself has no Alt bit. Shift from
    // the first message is gone, so the flags are built anew each time.
    EXPECT_EQ(record.flags, kKeyFlagCtrl | kKeyFlagAlt);
}

TEST_F(KeyCapture, MouseButtonMap)
{
    FillMouseButtonMap();
    // A second filling must not disturb the lookups.
    FillMouseButtonMap();
    EXPECT_EQ(LookupMouseButton(RI_MOUSE_LEFT_BUTTON_DOWN).id, 1);
    EXPECT_EQ(LookupMouseButton(RI_MOUSE_LEFT_BUTTON_DOWN).state, kKeyStatePressed);
    EXPECT_EQ(LookupMouseButton(RI_MOUSE_BUTTON_5_UP).id, 26);
    EXPECT_EQ(LookupMouseButton(RI_MOUSE_BUTTON_5_UP).state, kKeyStateReleased);
    EXPECT_EQ(LookupMouseButton(RI_MOUSE_BUTTON_4_DOWN).id, 25);
    // 0x0003 is left down and left up together. The map looks for the whole value and not for
    // single bits, so it finds nothing and answers with zeros, as it does for the wheel flag
    // 0x0400.
    EXPECT_EQ(LookupMouseButton(0x0003).id, 0);
    EXPECT_EQ(LookupMouseButton(0x0400).id, 0);
    EXPECT_EQ(LookupMouseButton(0x0400).state, 0);
}
