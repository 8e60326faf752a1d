/*
 * Checks the parts of macro recording and playback that need no window, by handing them made-up
 * input and time stamps. Raw keys and mouse transitions go into a recorder, which returns the
 * events to append, including the delay due before each one; the caller keeps the list and tells
 * the recorder whether it is still empty. The recorder also remembers held keys, the origin of
 * mouse presses and the time of the last recorded event, so the order of calls matters. The replay
 * turns a finished list back into steps of rows and waits, and the last tests cover the text shown
 * for an event. The language table is state shared by the whole process, so tests that set it must
 * put it back to null.
 */
#include "SkinTestSupport.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/widgets/CMacroRecorder.h"
#include "skin/widgets/CMacroReplay.h"
#include "skin/widgets/MacroRowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Packs the make code into the low word and the virtual key into the high word, so 0x1E with 'A'
// becomes 0x0041001E. The extended flag is added to the pressed or released state, as for the
// right Ctrl key.
MACROEVENT Key(WORD makeCode, WORD virtualKey, bool released, bool extended = false)
{
    return {kMacroEventKey, DWORD(makeCode) | DWORD(virtualKey) << 16,
            (released ? kMacroEventReleased : kMacroEventPressed) | (extended ? kMacroEventExtended : 0)};
}

MACROEVENT Mouse(DWORD button, bool released)
{
    return {kMacroEventMouse, button, released ? kMacroEventReleased : kMacroEventPressed};
}

// Recorded delays carry the duration in both value and extra, and comparing events covers both
// fields.
MACROEVENT Delay(DWORD ms)
{
    return {kMacroEventDelay, ms, ms};
}

// The message is derived from the break flag, so the two cannot contradict each other. RI_KEY_MAKE
// is 0, which means a press is simply the absence of RI_KEY_BREAK.
RAWKEYBOARD Raw(USHORT makeCode, USHORT virtualKey, USHORT flags)
{
    RAWKEYBOARD raw = {};
    raw.MakeCode = makeCode;
    raw.VKey = virtualKey;
    raw.Flags = flags;
    raw.Message = (flags & RI_KEY_BREAK) ? WM_KEYUP : WM_KEYDOWN;
    return raw;
}

// Feeds raw keys to a recording recorder as a list would, keeping the events it appends.
struct KeyFeed
{
    CMacroRecorder recorder;
    KEYCAPTURE capture;
    MacroEventVector events;
    DWORD time = 0; // of the next input

    KeyFeed()
    {
        // Delays are off by default here, so that most tests can compare keys alone. A test that
        // wants them switches them on again before its first key.
        recorder.m_ignoreDelays = true;
        recorder.Start();
    }
    void Feed(USHORT makeCode, USHORT virtualKey, USHORT flags)
    {
        // The range is evaluated once, before anything is appended. events.empty() therefore
        // describes the list as it was before this key, which decides whether a delay may come
        // first.
        for (const MACROEVENT& event :
             recorder.OnKeyboard(Raw(makeCode, virtualKey, flags), time, capture, events.empty()))
            events.push_back(event);
    }
};

} // namespace

TEST(MacroRecorder, DelayRule)
{
    struct Case
    {
        const char* what;
        bool ignore, useDefault;
        // For the wrap-around case the unsigned difference 0x10 - 0xFFFFFFF0 is 0x20, the true
        // distance of 32 ms. The capped case is one tick longer than 0xFFFFFF and must be cut to
        // it.
        DWORD start, now; // the clock at the first event and at the second
        MacroEventVector delays;
    };
    const Case cases[] = {
        {"measured", false, false, 1000, 1120, {Delay(120)}},
        {"none elapsed", false, false, 1000, 1000, {Delay(0)}},
        {"capped", false, false, 1000, 1000 + 0x1000000, {Delay(0xFFFFFF)}},
        {"just below the cap", false, false, 5, 5 + 0xFFFFFE, {Delay(0xFFFFFE)}},
        {"tick wrap-around", false, false, 0xFFFFFFF0, 0x10, {Delay(0x20)}},
        {"ignored", true, false, 1000, 9000, {}},
        {"default delay", false, true, 1000, 9000, {Delay(75)}},
        {"ignore wins over default", true, true, 1000, 9000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMacroRecorder recorder;
        recorder.m_ignoreDelays = c.ignore;
        recorder.m_useDefaultDelay = c.useDefault;
        recorder.m_defaultDelay = 75;
        MacroEventVector out;
        // The first call adds nothing but sets the clock to c.start, from which the second call
        // measures.
        recorder.RecordDelay(c.start, true, out);
        EXPECT_TRUE(out.empty()) << "the first event of an empty list has no delay";
        recorder.RecordDelay(c.now, false, out);
        EXPECT_EQ(out, c.delays);
    }
}

// The clock is set at 100. The calls at 400 and 700 add the default delay of 50 and nothing at
// all, and neither moves the clock, so the last call measures 1000 - 100 = 900.
TEST(MacroRecorder, IgnoredAndDefaultDelaysLeaveTheClockWhereItWas)
{
    CMacroRecorder recorder;
    MacroEventVector out;
    recorder.RecordDelay(100, true, out);
    recorder.m_useDefaultDelay = true;
    recorder.RecordDelay(400, false, out);
    recorder.m_useDefaultDelay = false;
    recorder.m_ignoreDelays = true;
    recorder.RecordDelay(700, false, out);
    recorder.m_ignoreDelays = false;
    recorder.RecordDelay(1000, false, out);
    EXPECT_EQ(out, (MacroEventVector{Delay(50), Delay(900)}));
}

TEST(MacroRecorder, KeysFromRawInput)
{
    KeyFeed feed;
    feed.recorder.m_ignoreDelays = false;
    feed.time = 5000;
    // The repeats at 5040 are dropped and must not touch the clock either, or the delay before the
    // release would be 60 instead of 5100 - 5000 = 100.
    feed.Feed(0x1E, 'A', RI_KEY_MAKE);
    feed.time = 5040;
    feed.Feed(0x1E, 'A', RI_KEY_MAKE); // auto-repeat of a held key
    feed.Feed(0x1E, 'A', RI_KEY_MAKE);
    feed.time = 5100;
    feed.Feed(0x1E, 'A', RI_KEY_BREAK);
    feed.time = 5110;
    // The system's fake shift around an extended key, Pause's E1 prefix and a key without a make code.
    feed.Feed(0x2A, 255, RI_KEY_E0 | RI_KEY_MAKE);
    feed.Feed(0x2A, 255, RI_KEY_E0 | RI_KEY_BREAK);
    feed.Feed(0x1D, VK_PAUSE, RI_KEY_E1 | RI_KEY_MAKE);
    feed.Feed(0x1D, VK_PAUSE, RI_KEY_E1 | RI_KEY_BREAK);
    feed.Feed(0, 'B', RI_KEY_MAKE);
    feed.Feed(0, 'B', RI_KEY_BREAK);
    feed.Feed(0x1D, VK_CONTROL, RI_KEY_E0 | RI_KEY_MAKE);
    feed.time = 5200;
    feed.Feed(0x1D, VK_CONTROL, RI_KEY_E0 | RI_KEY_BREAK);
    EXPECT_EQ(feed.events,
              (MacroEventVector{Key(0x1E, 'A', false), Delay(100), Key(0x1E, 'A', true), Delay(10),
                                Key(0x1D, VK_CONTROL, false, true), Delay(90), Key(0x1D, VK_CONTROL, true, true)}));
    // The capture record follows the last key, here the release of the extended Ctrl.
    EXPECT_EQ(feed.capture.makeCode, 0x1D);
    EXPECT_EQ(feed.capture.state, kKeyStateReleased);
}

TEST(MacroRecorder, HeldKeysAreForgottenWhenARecordingStarts)
{
    KeyFeed feed;
    // Leaves A marked as held in the recorder when the recording stops.
    feed.Feed(0x1E, 'A', RI_KEY_MAKE);
    feed.recorder.Stop();
    feed.Feed(0x1E, 'A', RI_KEY_BREAK); // released while not recording: the list never sees it
    feed.Feed(0x30, 'B', RI_KEY_MAKE);
    // Start must forget the held keys. Otherwise B, pressed while nothing was recorded, would
    // count as a repeat and its first press would be lost. The second B after it is a real repeat
    // and is dropped.
    feed.recorder.Start();
    feed.events.clear();
    feed.Feed(0x30, 'B', RI_KEY_MAKE); // B was still held when recording stopped
    feed.Feed(0x30, 'B', RI_KEY_MAKE);
    EXPECT_EQ(feed.events, (MacroEventVector{Key(0x30, 'B', false)}));
}

TEST(MacroRecorder, NothingIsRecordedWhenNotRecording)
{
    KeyFeed feed;
    feed.recorder.Stop();
    feed.Feed(0x1E, 'A', RI_KEY_MAKE);
    EXPECT_TRUE(feed.events.empty());
    EXPECT_EQ(feed.capture.makeCode, 0x1E) << "the capture record still follows the keys";

    MouseButton capture;
    // The mouse behaves like the keyboard here: no event comes back, but the capture still
    // receives the button's id.
    EXPECT_TRUE(feed.recorder.OnMouseButtons(RI_MOUSE_LEFT_BUTTON_DOWN, 0, false, capture, true).empty());
    EXPECT_EQ(capture.id, 1);
}

// The ids are not consecutive: left, right and middle are 1 to 3, while the fourth and fifth
// buttons are 25 and 26. An input with more than one transition, or with a wheel turn beside a
// button, gives no event at all.
TEST(MacroRecorder, MouseButtons)
{
    struct Case
    {
        USHORT flags;
        MacroEventVector events;
    };
    const Case cases[] = {
        {RI_MOUSE_LEFT_BUTTON_DOWN, {Mouse(1, false)}},
        {RI_MOUSE_LEFT_BUTTON_UP, {Mouse(1, true)}},
        {RI_MOUSE_RIGHT_BUTTON_DOWN, {Mouse(2, false)}},
        {RI_MOUSE_RIGHT_BUTTON_UP, {Mouse(2, true)}},
        {RI_MOUSE_MIDDLE_BUTTON_DOWN, {Mouse(3, false)}},
        {RI_MOUSE_MIDDLE_BUTTON_UP, {Mouse(3, true)}},
        {RI_MOUSE_BUTTON_4_DOWN, {Mouse(25, false)}},
        {RI_MOUSE_BUTTON_4_UP, {Mouse(25, true)}},
        {RI_MOUSE_BUTTON_5_DOWN, {Mouse(26, false)}},
        {RI_MOUSE_BUTTON_5_UP, {Mouse(26, true)}},
        {0, {}},                                                      // movement only
        {RI_MOUSE_WHEEL, {}},                                         // the wheel
        {RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_RIGHT_BUTTON_DOWN, {}}, // two transitions at once
        {RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_WHEEL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // A new recorder for each case means that the releases arrive without a press. Such a
        // release is judged by the window it happens on: kept here, dropped by the second recorder
        // on the excluded window.
        CMacroRecorder recorder;
        recorder.Start();
        MouseButton capture;
        EXPECT_EQ(recorder.OnMouseButtons(c.flags, 0, false, capture, true), c.events);
        CMacroRecorder onExcluded;
        onExcluded.Start();
        EXPECT_TRUE(onExcluded.OnMouseButtons(c.flags, 0, true, capture, true).empty()) << "on the excluded window";
        // The capture names the button even when the event was dropped for the excluded window. It
        // is 0 for input that is not exactly one button transition.
        EXPECT_EQ(capture.id, c.events.empty() ? 0 : int(c.events[0].value));
    }
}

// A click is recorded whole or not at all: a press on the excluded window takes its release with
// it wherever that comes, and a press recorded elsewhere keeps its release on that window.
TEST(MacroRecorder, AReleaseGoesWithItsPress)
{
    struct Case
    {
        const char* what;
        bool pressOnExcluded, releaseOnExcluded;
        MacroEventVector events;
    };
    const Case cases[] = {
        {"a click elsewhere", false, false, {Mouse(1, false), Mouse(1, true)}},
        {"a click on the excluded window", true, true, {}},
        {"pressed on it, released elsewhere", true, false, {}},
        {"pressed elsewhere, released on it", false, true, {Mouse(1, false), Mouse(1, true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMacroRecorder recorder;
        // Without this, a delay of 0 would stand between press and release, as both come at time
        // 0.
        recorder.m_ignoreDelays = true;
        recorder.Start();
        MouseButton capture;
        MacroEventVector events
            = recorder.OnMouseButtons(RI_MOUSE_LEFT_BUTTON_DOWN, 0, c.pressOnExcluded, capture, true);
        // When the press was dropped the list is still empty, so the release is offered as a first
        // event. It must be dropped all the same, because the recorder remembers where the press
        // happened.
        for (const MACROEVENT& event :
             recorder.OnMouseButtons(RI_MOUSE_LEFT_BUTTON_UP, 0, c.releaseOnExcluded, capture, events.empty()))
            events.push_back(event);
        EXPECT_EQ(events, c.events);
    }
}

TEST(MacroReplay, StepsShowEventsUpToEachDelay)
{
    const MACROEVENT a = Key(0x1E, 'A', false), b = Key(0x1E, 'A', true), m = Mouse(1, false);
    const MACROEVENT other = {7, 1, 1};
    struct Case
    {
        const char* what;
        MacroEventVector events;
        // One entry for each call of Next that does not end the replay. For a, 1, 2, b the calls
        // give a with a wait of 1, then no rows with a wait of 2, and b comes with the final step.
        std::vector<std::pair<MacroEventVector, DWORD>> waits; // shown rows and the wait after them
        MacroEventVector last;                                 // shown by the step that ends
    };
    const Case cases[] = {
        {"key, delay, key", {a, Delay(500), b}, {{{a}, 500}}, {b}},
        {"empty", {}, {}, {}},
        {"final delay is not waited for", {a, Delay(500)}, {}, {a}},
        {"leading delay", {Delay(20), a, m}, {{{}, 20}}, {a, m}},
        {"two delays in a row", {a, Delay(1), Delay(2), b}, {{{a}, 1}, {{}, 2}}, {b}},
        {"zero delay still waits its turn", {a, Delay(0), b}, {{{a}, 0}}, {b}},
        {"unknown types are skipped", {other, a, other}, {}, {a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMacroReplay replay;
        replay.Start(&c.events);
        // The number of calls is part of the check: a replay that ends early fails on done inside
        // the loop, one that goes on too long fails on the step after it.
        for (const auto& wait : c.waits) {
            CMacroReplay::Step step = replay.Next();
            ASSERT_FALSE(step.done);
            EXPECT_EQ(step.shown, wait.first);
            EXPECT_EQ(step.waitMs, wait.second);
        }
        CMacroReplay::Step step = replay.Next();
        EXPECT_TRUE(step.done);
        EXPECT_EQ(step.shown, c.last);
        EXPECT_FALSE(replay.IsRunning());
    }
}

// Null acts like an empty list and ends on the first step. Starting again halfway must drop what
// was left of the first list, here the release after the 100 ms delay.
TEST(MacroReplay, NullAndRestart)
{
    CMacroReplay replay;
    replay.Start(nullptr);
    EXPECT_TRUE(replay.Next().done);

    const MacroEventVector first = {Key(1, 1, false), Delay(100), Key(1, 1, true)};
    const MacroEventVector second = {Mouse(2, false)};
    replay.Start(&first);
    EXPECT_EQ(replay.Next().waitMs, 100u);
    replay.Start(&second);
    CMacroReplay::Step step = replay.Next();
    EXPECT_TRUE(step.done);
    EXPECT_EQ(step.shown, second);
}

TEST(MacroRowText, ItemDataAndTexts)
{
    // Another test may have left a language set, and the first checks rely on there being none.
    SetCurrentLangTable(nullptr);
    EXPECT_EQ(MacroRowData(Key(0x1E, 'A', false)), kMacroRowKeyDown);
    EXPECT_EQ(MacroRowData(Key(0x1E, 'A', true)), kMacroRowKeyUp);
    EXPECT_EQ(MacroRowData(Mouse(26, true)), kMacroRowMouse);
    EXPECT_EQ(MacroRowData(Delay(5)), kMacroRowDelay);
    // A type that is none of the three gives -1, which is no row kind.
    EXPECT_EQ(MacroRowData({3, 0, 0}), -1);

    // No language: the composed keys, and a delay without its unit.
    EXPECT_EQ(MacroRowText(Mouse(1, false)), L"$LeftButtonDown");
    EXPECT_EQ(MacroRowText(Mouse(1, true)), L"$LeftButtonUp");
    // 24 is the last of the thumb grid buttons and 27 is past the last known button. The largest
    // DWORD checks that the range test holds for values that would be negative as a signed number.
    EXPECT_EQ(MacroRowText(Mouse(24, false)), L"$ThumbGrid12Down");
    EXPECT_EQ(MacroRowText(Mouse(26, true)), L"$Button5Up");
    EXPECT_EQ(MacroRowText(Mouse(27, true)), L"<null>Up");
    EXPECT_EQ(MacroRowText(Mouse(0xFFFFFFFF, false)), L"<null>Down");
    EXPECT_EQ(MacroRowText(Delay(50)), L"0.050 ");
    EXPECT_FALSE(MacroRowText(Key(0x1E, 'A', false)).IsEmpty());

    struct Language
    {
        // The first two lines are the language's name and version, then keys and texts take turns.
        // The German table has no Button5Up on purpose, to show the fallback to the key with its $
        // sign.
        std::vector<std::wstring> lines;
        LPCWSTR leftDown, fifthUp, delay50, delayMax;
    };
    const Language languages[] = {
        {{L"English", L"v1", L"LeftButtonDown", L"Left button down", L"Button5Up", L"Button 5 up", L"secondsdelay",
          L"s"},
         L"Left button down",
         L"Button 5 up",
         L"0.050 s",
         L"16777.215 s"},
        {{L"Deutsch", L"v1", L"LeftButtonDown", L"Linke Taste gedr\u00fcckt", L"secondsdelay", L"Sek."},
         L"Linke Taste gedr\u00fcckt",
         L"$Button5Up",
         L"0.050 Sek.",
         L"16777.215 Sek."},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.lines[0].c_str());
        CLangTable table;
        std::string bytes = LanguageFile(language.lines);
        // Parse takes a wchar_t pointer, but the size passed is in bytes, not in characters.
        ASSERT_TRUE(table.Parse(reinterpret_cast<const wchar_t*>(bytes.data()), int(bytes.size())));
        SetCurrentLangTable(&table);
        EXPECT_EQ(MacroRowText(Mouse(1, false)), language.leftDown);
        EXPECT_EQ(MacroRowText(Mouse(26, true)), language.fifthUp);
        EXPECT_EQ(MacroRowText(Delay(50)), language.delay50);
        EXPECT_EQ(MacroRowText(Delay(0xFFFFFF)), language.delayMax);
        // The table is local to the loop body, so the shared pointer has to be cleared before the
        // table is destroyed.
        SetCurrentLangTable(nullptr);
    }
}

TEST(MacroRowText, DelayEditKeepsTheDelayUnlessANewOneIsTyped)
{
    // Delays whose seconds text would not give the milliseconds back through single precision.
    for (DWORD ms : {1u, 999u, 1234u, 4097u, 16777215u, 9999999u}) {
        SCOPED_TRACE(ms);
        // Round trip: the text the edit starts with, handed back unchanged, must give exactly the
        // old milliseconds. 16777215 is included although it has eight digits, one more than the
        // edit accepts from typing.
        const CString text = MacroDelayEditText(Delay(ms));
        EXPECT_EQ(MacroDelayEditResult(ms, text), ms) << "the untouched text";
    }
    struct Case
    {
        // Null stands for an edit that ended without a text. It keeps the old 700, as 0 and an
        // empty text do, so an edit cannot produce a delay of zero.
        LPCWSTR typed;
        DWORD result;
    };
    const Case cases[] = {
        {L"1234", 1234}, {L"0", 700}, {L"", 700}, {nullptr, 700}, {L"9999999", 9999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : L"(no edit)");
        EXPECT_EQ(MacroDelayEditResult(700, c.typed), c.result);
    }
    // Follows a typed value through to the row: 1234 replaces 700 and shows as 1.234. The space at
    // the end stays because no language supplies the unit.
    EXPECT_EQ(MacroRowText(Delay(MacroDelayEditResult(700, L"1234"))), L"1.234 ");
}
