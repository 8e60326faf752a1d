/*
 * Feeds made-up raw input to COtfMacroRecorder and compares the events it lists. Record() plays
 * the steps on a new recorder whose timer reads g_now through TestClock, so delays are exact and
 * no test has to wait. Among the events, type 1 is a mouse button, 2 a key and 3 a delay in
 * milliseconds; the upper 16 bits of the data hold a key's flags or a button's data.
 */
#include "SysTray/OtfMacroRecorder.h"

#include "MacroEventCompare.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// TestClock takes no arguments, so the time it returns has to be kept in a global.
DWORD g_now = 0;
DWORD TestClock()
{
    return g_now;
}

RAWINPUT Key(USHORT makeCode, USHORT flags)
{
    RAWINPUT input = {};
    input.header.dwType = RIM_TYPEKEYBOARD;
    input.data.keyboard.MakeCode = makeCode;
    input.data.keyboard.Flags = flags;
    return input;
}

RAWINPUT Mouse(USHORT buttonFlags, USHORT buttonData = 0, LONG dx = 0)
{
    RAWINPUT input = {};
    input.header.dwType = RIM_TYPEMOUSE;
    input.data.mouse.usButtonFlags = buttonFlags;
    input.data.mouse.usButtonData = buttonData;
    input.data.mouse.lLastX = dx;
    return input;
}

// One step of a recording: the clock advances, then the input arrives.
struct Step
{
    DWORD after;
    RAWINPUT input;
};

std::vector<MACRO_EVENT> Record(const std::vector<Step>& steps, DWORD start = 1000)
{
    COtfMacroRecorder recorder;
    // The clock is replaced before Start, so that the recording never mixes real time with test
    // time.
    recorder.GetTimer().SetClock(&TestClock);
    g_now = start;
    recorder.Start();
    for (const Step& step : steps) {
        g_now += step.after;
        recorder.AddInput(step.input);
    }
    return recorder.GetEvents();
}

// Both Ctrl keys share scan code 0x1D; only the E0 flag, 2 in the upper half, makes the right one
// 0x2001D.
constexpr USHORT kA = 0x1E, kB = 0x30, kRightCtrl = 0x1D;

} // namespace

// Ignored input leaves its time to the next delay: the held key's repeats give 500 + 500 + 1000 =
// 2000, and the mouse move and wheel give 30 + 30 + 30 = 90.
TEST(OtfRecorder, EdgeCases)
{
    const struct
    {
        const char* what;
        std::vector<Step> steps;
        std::vector<MACRO_EVENT> events;
        // From 0xFFFFFFF0, 40 ticks later the count has wrapped to 0x18, and the unsigned
        // difference is still 40.
        DWORD start = 1000; // the tick count at the start
    } cases[] = {
        {"the first input has no delay before it", {{500, Key(kA, 0)}}, {{2, kA}}},
        {"a key held for two seconds records the press, one delay and the release",
         {{0, Key(kA, 0)}, {500, Key(kA, 0)}, {500, Key(kA, 0)}, {1000, Key(kA, RI_KEY_BREAK)}},
         {{2, kA}, {3, 2000}, {2, kA | 0x10000}}},
        {"A, then B while A is held, then both released: four keys and three delays",
         {{0, Key(kA, 0)}, {100, Key(kB, 0)}, {100, Key(kA, RI_KEY_BREAK)}, {50, Key(kB, RI_KEY_BREAK)}},
         {{2, kA}, {3, 100}, {2, kB}, {3, 100}, {2, kA | 0x10000}, {3, 50}, {2, kB | 0x10000}}},
        {"a press of the same key after its release is recorded again",
         {{0, Key(kA, 0)}, {10, Key(kA, RI_KEY_BREAK)}, {10, Key(kA, 0)}},
         {{2, kA}, {3, 10}, {2, kA | 0x10000}, {3, 10}, {2, kA}}},
        {"the E0 prefix is kept in the flags, so right Ctrl differs from left Ctrl",
         {{0, Key(kRightCtrl, RI_KEY_E0)}, {16, Key(kRightCtrl, 0)}},
         {{2, kRightCtrl | 0x20000}, {3, 16}, {2, kRightCtrl}}},
        {"a pause longer than the cap is recorded as the cap",
         {{0, Key(kA, 0)}, {0x1000000 + 5, Key(kA, RI_KEY_BREAK)}},
         {{2, kA}, {3, 0xFFFFFF}, {2, kA | 0x10000}}},
        {"the tick count wrapping around still gives the time between",
         {{0, Key(kA, 0)}, {40, Key(kA, RI_KEY_BREAK)}},
         {{2, kA}, {3, 40}, {2, kA | 0x10000}},
         0xFFFFFFF0},
        {"one button transition is recorded with its data; moves and the wheel add nothing, not even a delay",
         {{0, Mouse(RI_MOUSE_LEFT_BUTTON_DOWN)},
          {30, Mouse(0, 0, 5)},
          {30, Mouse(RI_MOUSE_WHEEL, 120)},
          {30, Mouse(RI_MOUSE_LEFT_BUTTON_UP)},
          {10, Mouse(RI_MOUSE_BUTTON_5_DOWN, 7)}},
         {{1, 0x1}, {3, 90}, {1, 0x2}, {3, 10}, {1, 0x100 | 7u << 16}}},
        {"two transitions in one input are not recorded",
         {{0, Mouse(RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_RIGHT_BUTTON_DOWN)}},
         {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Record(c.steps, c.start), c.events) << c.what;
}

TEST(OtfRecorder, InputIsRecordedOnlyBetweenStartAndStop)
{
    COtfMacroRecorder recorder;
    recorder.AddInput(Key(kA, 0));
    EXPECT_TRUE(recorder.GetEvents().empty()) << "not started";
    recorder.Start();
    recorder.AddInput(Key(kA, 0));
    recorder.Stop();
    recorder.AddInput(Key(kB, 0));
    // The one event left is the press of kA, made while the recorder was running.
    EXPECT_EQ(recorder.GetEvents().size(), 1u) << "stopped: the events stay, nothing is added";
    recorder.Start();
    EXPECT_TRUE(recorder.GetEvents().empty()) << "a new start begins empty";
}
