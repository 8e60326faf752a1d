// The macro page's rules: what each state enables and shows and what it leaves the frame's
// buttons, macro names, the delay fields and the edits of a macro's events.
#include "KorinApp/MacroPage.h"

#include "KorinApp/KorinAppDlg.h"
#include "keyboard/KorinConfig.h"

#include <gtest/gtest.h>

#include <set>

namespace {

MACROEVENT Key(WORD code)
{
    return {kMacroEventKey, code, kMacroEventPressed};
}

MACROEVENT Delay(DWORD ms)
{
    return {kMacroEventDelay, ms, ms};
}

std::set<int> Enabled(const MacroPageLook& look)
{
    std::set<int> on;
    for (int i = 0; i < kMpControlCount; ++i)
        if (look.enabled[i])
            on.insert(i);
    return on;
}

TEST(MacroPage, EachStateEnablesItsControls)
{
    // No macro: everything but what needs a macro; record start stays, it creates one.
    MacroPageLook look = ChooseMacroPageLook(kMacroPageNoMacro, false);
    for (int control : {kMpPlay, kMpFirstEvent, kMpLastEvent, kMpStop, kMpInsertDelay, kMpDelayEdit, kMpAddBasic,
                        kMpAddAdditional, kMpBasicList, kMpAdditionalList, kMpIgnoreDelay, kMpIgnoreDelayText,
                        kMpDefaultDelay, kMpDefaultDelayText, kMpDefaultDelayEdit})
        EXPECT_FALSE(look.enabled[control]) << control;
    for (int control : {kMpRecordStart, kMpCreate, kMpImport, kMpExport, kMpDelete})
        EXPECT_TRUE(look.enabled[control]) << control;
    EXPECT_TRUE(look.editableShown);
    EXPECT_FALSE(look.replayShown);
    EXPECT_FALSE(look.macroListLocked);

    // Idle: everything but stop; the default delay's field follows its option.
    look = ChooseMacroPageLook(kMacroPageIdle, false);
    std::set<int> expected;
    for (int i = 0; i < kMpControlCount; ++i)
        if (i != kMpStop && i != kMpDefaultDelayEdit)
            expected.insert(i);
    EXPECT_EQ(Enabled(look), expected);
    EXPECT_TRUE(ChooseMacroPageLook(kMacroPageIdle, true).enabled[kMpDefaultDelayEdit]);
    EXPECT_TRUE(look.editableScrollBarShown);

    // Playing and recording: only stop.
    look = ChooseMacroPageLook(kMacroPagePlaying, true);
    EXPECT_EQ(Enabled(look), (std::set<int>{kMpStop}));
    EXPECT_TRUE(look.replayShown);
    EXPECT_FALSE(look.editableShown);
    EXPECT_TRUE(look.macroListLocked);
    EXPECT_STREQ(look.stopTip, L"$Stop");

    look = ChooseMacroPageLook(kMacroPageRecording, true);
    EXPECT_EQ(Enabled(look), (std::set<int>{kMpStop}));
    EXPECT_TRUE(look.editableShown);
    EXPECT_FALSE(look.editableScrollBarShown);
    EXPECT_FALSE(look.replayShown);
    EXPECT_TRUE(look.macroListLocked);
    EXPECT_STREQ(look.stopTip, L"$StopRecordingMacroEvents");
}

// With no macro chosen the empty list tells how to make one only when there is none; with macros
// it asks for one to be chosen.
TEST(MacroPage, OnlyAnEmptyPageTellsHowToMakeAMacro)
{
    EXPECT_STREQ(ChooseEmptyNote(kMacroPageNoMacro, 0), L"$MacrosEmpty");
    for (UINT count : {1u, 5u})
        EXPECT_STREQ(ChooseEmptyNote(kMacroPageNoMacro, count), L"$MacrosChoose") << count;
    for (int state : {kMacroPageIdle, kMacroPagePlaying, kMacroPageRecording})
        for (UINT count : {0u, 1u})
            EXPECT_STREQ(ChooseEmptyNote(state, count), L"") << state << " " << count;
}

// The frame's buttons as the page's states need them: a recording or a replay keeps the window
// on the page and open, whatever waits for Apply or is being written.
TEST(MacroPage, ABusyPageKeepsTheFramesWayOutClosed)
{
    const struct
    {
        int state;
        bool leave;
    } cases[] = {
        {kMacroPageNoMacro, true},
        {kMacroPageIdle, true},
        {kMacroPagePlaying, false},
        {kMacroPageRecording, false},
    };
    for (const auto& c : cases)
        for (bool dirty : {false, true})
            for (bool writing : {false, true})
                EXPECT_EQ(ChooseFrameButtons(MacroPageNeeds(c.state), dirty, writing).leave, c.leave)
                    << c.state << " " << dirty << " " << writing;
}

// Apply is offered for changes while no write runs, in every state but a recording: a write then
// would meet the recorded macro half made.
TEST(MacroPage, ApplyIsOfferedForChangesWhileNoWriteRuns)
{
    for (int state : {kMacroPageNoMacro, kMacroPageIdle, kMacroPagePlaying}) {
        EXPECT_TRUE(ChooseFrameButtons(MacroPageNeeds(state), true, false).apply) << state;
        EXPECT_FALSE(ChooseFrameButtons(MacroPageNeeds(state), false, false).apply) << state;
        EXPECT_FALSE(ChooseFrameButtons(MacroPageNeeds(state), true, true).apply) << state;
    }
    EXPECT_FALSE(ChooseFrameButtons(MacroPageNeeds(kMacroPageRecording), true, false).apply);
}

TEST(MacroPage, AMacroNameIsTakenInAnyLetterCase)
{
    CKorinConfig config;
    config.AddMacro(L"Burst");
    EXPECT_TRUE(HasMacroNamed(&config, L"Burst"));
    EXPECT_TRUE(HasMacroNamed(&config, L"BURST")) << "the model would refuse it";
    EXPECT_FALSE(HasMacroNamed(&config, L"Burst2"));
}

TEST(MacroPage, DelayFieldsTakeWholeMillisecondsAnEventCanHold)
{
    const struct
    {
        LPCWSTR text;
        bool valid;
        DWORD ms;
    } cases[] = {
        {L"50", true, 50},
        {L"1", true, 1},
        {L"16777215", true, 0xFFFFFF},
        {L"0007", true, 7},
        {L"", false, 0},
        {L"0", false, 0},
        {L"16777216", false, 0},
        {L"-5", false, 0},
        {L"5 ", false, 0},
        {L"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        DWORD ms = 0;
        EXPECT_EQ(ParseDelay(c.text, &ms), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(ms, c.ms) << c.text;
        }
    }
}

TEST(MacroPage, EventsGoInAfterTheChosenEvent)
{
    const MacroEventVector base = {Key(1), Key(2), Key(3)};
    const MacroEventVector run = {Key(8), Key(9)};
    const struct
    {
        int after;
        MacroEventVector expected;
    } cases[] = {
        {-1, {Key(8), Key(9), Key(1), Key(2), Key(3)}},
        {0, {Key(1), Key(8), Key(9), Key(2), Key(3)}},
        {2, {Key(1), Key(2), Key(3), Key(8), Key(9)}}, // after the last: appended
        {7, {Key(1), Key(2), Key(3), Key(8), Key(9)}}, // beyond: appended
    };
    for (const auto& c : cases) {
        MacroEventVector events = base;
        EXPECT_TRUE(InsertMacroEvents(c.after, &events, &run));
        EXPECT_EQ(events, c.expected) << c.after;
    }
    MacroEventVector empty;
    EXPECT_TRUE(InsertMacroEvents(0, &empty, &run));
    EXPECT_EQ(empty, run);
}

TEST(MacroPage, ADelayOrACommandIsInsertedAndItsLastRowReturned)
{
    MacroEventVector events = {Key(1), Key(2)};
    EXPECT_EQ(InsertDelayEvent(&events, 0, 250), 1);
    EXPECT_EQ(events, (MacroEventVector{Key(1), Delay(250), Key(2)}));
    EXPECT_EQ(InsertDelayEvent(&events, 2, 9), 3) << "after the last row";
    EXPECT_EQ(events.back(), Delay(9));

    events = {Key(1), Key(2)};
    const MacroEventVector command = {Key(7), Delay(20), Key(7)};
    EXPECT_EQ(InsertCommandEvents(&events, -1, command), 2) << "no row chosen: at the start";
    EXPECT_EQ(events, (MacroEventVector{Key(7), Delay(20), Key(7), Key(1), Key(2)}));
    EXPECT_EQ(InsertCommandEvents(&events, 4, command), 7);
    EXPECT_EQ(events.size(), 8u);
    EXPECT_EQ(InsertCommandEvents(&events, 0, MacroEventVector()), -1);
    EXPECT_EQ(events.size(), 8u);
}

} // namespace
