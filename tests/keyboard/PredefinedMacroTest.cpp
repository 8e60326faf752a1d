/*
 * Checks the predefined macro list: looking up a macro's events by name, and listing the command
 * names. Expected events are built by Key, which packs the virtual key above the make code, so
 * 0xA2 and 0x1D become 0xA2001D.
 */
#include "keyboard/PredefinedMacroList.h"

#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

namespace {
class PredefinedMacros : public ::testing::Test
{
protected:
    void SetUp() override { InitVocabularyTables(); }
};

MACROEVENT Key(DWORD make, DWORD vk, DWORD extra)
{
    return {kMacroEventKey, (vk << 16) | make, extra};
}
} // namespace

TEST_F(PredefinedMacros, NamesAreFoundIgnoringCase)
{
    MacroEventVector events;
    EXPECT_TRUE(GetPredefinedMacros().GetMacroEvents(L"$COPY", events));
    // Ctrl down, C down, C up, Ctrl up: 0xFF marks a press and 1 a release.
    MacroEventVector expected = {Key(0x1D, 0xA2, 0xFF), Key(0x2E, 0x43, 0xFF), Key(0x2E, 0x43, 1), Key(0x1D, 0xA2, 1)};
    EXPECT_EQ(events, expected);
}

TEST_F(PredefinedMacros, WindowsKeyEventsAreExtended)
{
    MacroEventVector events;
    GetPredefinedMacros().GetMacroEvents(L"$lockpc", events);
    MacroEventVector expected
        = {Key(0x5B, 0x5B, 0x1FF), Key(0x26, 0x4C, 0xFF), Key(0x26, 0x4C, 1), Key(0x5B, 0x5B, 0x101)};
    EXPECT_EQ(events, expected);
}

TEST_F(PredefinedMacros, AnotherNameLeavesTheEventsAlone)
{
    // The lookup returns true for this name too, so its result does not tell whether events were
    // filled in.
    MacroEventVector events = {{kMacroEventDelay, 10, 0}};
    EXPECT_TRUE(GetPredefinedMacros().GetMacroEvents(L"$macro", events));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 10u);
}

TEST_F(PredefinedMacros, CommandNamesInIdOrder)
{
    // The stale entry shows that the list is replaced, not appended to.
    CStringArray names = {L"stale"};
    GetPredefinedMacros().GetBasicCommandNames(names);
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), L"$cut");
    EXPECT_EQ(names.back(), L"$save");
    GetPredefinedMacros().GetAdditionalCommandNames(names);
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names.front(), L"$swapwindows");
    EXPECT_EQ(names.back(), L"$zoomout");
}
