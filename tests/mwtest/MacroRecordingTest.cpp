#include "mwtest/CMacroRecording.h"

#include <gtest/gtest.h>

namespace {

constexpr LONGLONG kFrequency = 1000000; // counts per second
constexpr LONGLONG Ms(LONGLONG ms)
{
    return ms * 1000;
}

std::vector<std::pair<ULONG, ULONG>> Pairs(const CMacroRecording& recording)
{
    std::vector<std::pair<ULONG, ULONG>> pairs;
    for (const MACRO_EVENT& event : recording.Events())
        pairs.push_back({event.type, event.data});
    return pairs;
}

std::pair<std::wstring, std::wstring> Texts(ULONG type, ULONG data)
{
    CString kind, details;
    CMacroRecording::EventTexts({type, data}, &kind, &details);
    return {static_cast<LPCWSTR>(kind), static_cast<LPCWSTR>(details)};
}

} // namespace

TEST(MwTestMacroRecording, HeldKeysRecordOneMakeButPrefixedKeysRepeat)
{
    CMacroRecording recording(kFrequency);
    recording.Start();
    // A letter held down: auto-repeated makes are dropped until its break.
    EXPECT_EQ(recording.AddKey(0x1E, 0, Ms(0), false), 1u);
    EXPECT_EQ(recording.AddKey(0x1E, 0, Ms(30), false), 0u);
    EXPECT_EQ(recording.AddKey(0x1E, 0, Ms(60), false), 0u);
    EXPECT_EQ(recording.AddKey(0x1E, RI_KEY_BREAK, Ms(90), false), 1u);
    // An arrow key (E0 prefix) records every repeat.
    EXPECT_EQ(recording.AddKey(0x4D, RI_KEY_E0, Ms(100), false), 1u);
    EXPECT_EQ(recording.AddKey(0x4D, RI_KEY_E0, Ms(130), false), 1u);
    EXPECT_EQ(recording.AddKey(0x4D, RI_KEY_E0 | RI_KEY_BREAK, Ms(160), false), 1u);
    EXPECT_EQ(
        Pairs(recording),
        (std::vector<std::pair<ULONG, ULONG>>{{2, 0x1E}, {2, 0x1001E}, {2, 0x2004D}, {2, 0x2004D}, {2, 0x3004D}}));
}

TEST(MwTestMacroRecording, AKeyStillHeldAcrossRecordingsDropsItsNextMake)
{
    CMacroRecording recording(kFrequency);
    recording.Start();
    recording.AddKey(0x1E, 0, 0, false);
    recording.Start();
    EXPECT_EQ(recording.AddKey(0x1E, 0, 0, false), 0u);
    EXPECT_EQ(recording.AddKey(0x1E, RI_KEY_BREAK, 0, false), 1u);
    EXPECT_EQ(recording.AddKey(0x1E, 0, 0, false), 1u);
}

// Held keys that isDown finds released are forgotten, so that their next make is a press; the
// ones still down go on dropping their repeats.
TEST(MwTestMacroRecording, AKeyReleasedBetweenRecordingsRecordsItsNextPress)
{
    CMacroRecording recording(kFrequency);
    recording.Start();
    recording.AddKey(0x2A, 0, 0, false);
    recording.AddKey(0x1E, 0, 0, false);
    recording.ForgetReleasedKeys([](USHORT makeCode) { return makeCode == 0x1E; });
    recording.Start();
    EXPECT_EQ(recording.AddKey(0x2A, 0, 0, false), 1u);
    EXPECT_EQ(recording.AddKey(0x1E, 0, 0, false), 0u);
    EXPECT_EQ(Pairs(recording), (std::vector<std::pair<ULONG, ULONG>>{{2, 0x2A}}));
}

TEST(MwTestMacroRecording, DelaysBetweenEventsButNotBeforeTheFirst)
{
    CMacroRecording recording(kFrequency);
    recording.Start();
    EXPECT_EQ(recording.AddKey(0x1E, 0, Ms(1000), true), 1u);
    EXPECT_EQ(recording.AddKey(0x1E, RI_KEY_BREAK, Ms(1000) + 2999, true), 2u);
    EXPECT_EQ(recording.AddMouse(0x0001, 0, Ms(1003), true), 2u);
    // A delay of 0 is recorded too; there is no upper limit.
    EXPECT_EQ(recording.AddMouse(0x0002, 0, Ms(1003), true), 2u);
    EXPECT_EQ(recording.AddMouse(0x0004, 0, Ms(1003 + 100000), true), 2u);
    EXPECT_EQ(
        Pairs(recording),
        (std::vector<std::pair<ULONG, ULONG>>{
            {2, 0x1E}, {3, 2}, {2, 0x1001E}, {3, 0}, {1, 0x0001}, {3, 0}, {1, 0x0002}, {3, 100000}, {1, 0x0004}}));
}

TEST(MwTestMacroRecording, MouseInputRecordsItsFirstTransitionOnly)
{
    CMacroRecording recording(kFrequency);
    recording.Start();
    EXPECT_EQ(recording.AddMouse(0x0010 | 0x0002, 0, 0, false), 1u); // two at once: BUTTON_1 up first
    EXPECT_EQ(recording.AddMouse(0x0400, static_cast<USHORT>(-120), 0, false), 1u);
    EXPECT_EQ(recording.AddMouse(0x0400, 120, 0, false), 1u);
    // Neither a button nor the vertical wheel: a horizontal wheel records nothing.
    EXPECT_EQ(recording.AddMouse(0x0800, 120, 0, true), 0u);
    EXPECT_EQ(recording.AddMouse(0, 0, 0, true), 0u);
    EXPECT_EQ(Pairs(recording), (std::vector<std::pair<ULONG, ULONG>>{{1, 0x0002}, {1, 0xFF880400}, {1, 0x00780400}}));
}

// A click belongs whole to where it was pressed: one pressed on Stop is left out with its release,
// one pressed elsewhere is kept with its release on Stop; a wheel turn there is no click.
TEST(MwTestMacroRecording, ClicksOnStopAreLeftOutWhole)
{
    const struct
    {
        const char* name;
        bool pressOnStop, releaseOnStop;
        std::vector<std::pair<ULONG, ULONG>> recorded;
    } cases[] = {
        {"the Stop click", true, true, {}},
        {"pressed on Stop, let go elsewhere", true, false, {}},
        {"pressed elsewhere, let go on Stop", false, true, {{1, 0x0001}, {1, 0x0002}}},
        {"elsewhere", false, false, {{1, 0x0001}, {1, 0x0002}}},
    };
    for (const auto& c : cases) {
        CMacroRecording recording(kFrequency);
        recording.Start();
        recording.AddMouse(0x0001, 0, 0, false, c.pressOnStop);
        recording.AddMouse(0x0002, 0, 0, false, c.releaseOnStop);
        EXPECT_EQ(Pairs(recording), c.recorded) << c.name;
    }

    CMacroRecording recording(kFrequency);
    recording.Start();
    // The right button's click is its own; a new recording forgets a press left open.
    recording.AddMouse(0x0001, 0, 0, false, true);
    recording.AddMouse(0x0004, 0, 0, false, false);
    recording.AddMouse(0x0008, 0, 0, false, true);
    recording.AddMouse(0x0400, 120, 0, false, true);
    EXPECT_EQ(Pairs(recording), (std::vector<std::pair<ULONG, ULONG>>{{1, 0x0004}, {1, 0x0008}, {1, 0x00780400}}));
    recording.Start();
    recording.AddMouse(0x0002, 0, 0, false, false);
    EXPECT_EQ(Pairs(recording), (std::vector<std::pair<ULONG, ULONG>>{{1, 0x0002}}));
}

TEST(MwTestMacroRecording, BlockHoldsTheEventsInOrder)
{
    CMacroRecording recording(kFrequency);
    recording.Start();
    CTaskMem<MACRO_EVENTS> empty = recording.MakeBlock();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->reserved, 0u);
    EXPECT_EQ(empty->count, 0u);
    recording.AddKey(0x10, 0, 0, false);
    recording.AddKey(0x10, RI_KEY_BREAK, 0, false);
    CTaskMem<MACRO_EVENTS> block = recording.MakeBlock();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->count, 2u);
    EXPECT_EQ(block->events[0].data, 0x10u);
    EXPECT_EQ(block->events[1].data, 0x10010u);
    EXPECT_EQ(block->events[2].type, 0u);
}

TEST(MwTestMacroRecording, RowTexts)
{
    using Row = std::pair<std::wstring, std::wstring>;
    EXPECT_EQ(Texts(3, 250), Row(L"Delay", L"250 ms"));
    EXPECT_EQ(Texts(2, 0x1E), Row(L"Key Make", L"001e,0000"));
    EXPECT_EQ(Texts(2, 0x3004D), Row(L"Key Break", L"004d,0003"));
    EXPECT_EQ(Texts(1, 0x0001), Row(L"Button Down", L"BUTTON_1"));
    EXPECT_EQ(Texts(1, 0x0008), Row(L"Button Up", L"BUTTON_2"));
    EXPECT_EQ(Texts(1, 0x0010), Row(L"Button Down", L"BUTTON_3"));
    EXPECT_EQ(Texts(1, 0x0200), Row(L"Button Up", L"BUTTON_5"));
    EXPECT_EQ(Texts(1, 0xFF880400), Row(L"Button Down", L"SCROLL_DOWN"));
    EXPECT_EQ(Texts(1, 0x00780400), Row(L"Button Up", L"SCROLL_UP"));
    EXPECT_EQ(Texts(1, 0x0800), Row(std::wstring(), std::wstring()));
}
