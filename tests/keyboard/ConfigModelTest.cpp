/*
 * Tests the keyboard model alone, with no device behind it: how profiles, macros and program
 * entries are added, found, renamed, copied and deleted, and which names count as equal. Each test
 * starts with an empty model of its own, after the US keyboard definition has been loaded.
 * Pointers are compared to tell whether the model hands out the same object or a new one.
 */
#include "tests/keyboard/KeyboardDefFixture.h"

#include "keyboard/KorinConfig.h"

#include <gtest/gtest.h>

namespace {
// Differs from GUID(), which the tests use for an item that has no identity yet.
const GUID kIdA = {0xA, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};

GUID GuidOf(IKeyboardProfile* profile)
{
    GUID id;
    profile->GetGuid(&id);
    return id;
}

class ConfigModel : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without the key definitions.
    void SetUp() override { ASSERT_TRUE(LoadUsKeyboard()); }
    CKorinConfig config;
};
} // namespace

TEST_F(ConfigModel, ProfileIndicesAndLimits)
{
    config.CreateProfile(L"One");
    // A profile name may be used twice; the search by name below then gives the first, whatever
    // the case.
    config.CreateProfile(L"One");
    EXPECT_EQ(config.GetProfileCount(), 2u);
    EXPECT_EQ(config.GetProfile(2), nullptr);
    EXPECT_EQ(config.GetMaxProfileCount(), 1024);
    EXPECT_EQ(config.FindProfileByName(L"ONE"), config.GetProfile(0));
    // New profiles have no identity yet, so a search for the empty GUID stops at the first of
    // them.
    EXPECT_EQ(config.FindProfileByGuid(GUID()), config.GetProfile(0));
    EXPECT_STREQ(config.GetProfileExtension(), L"vmp");
}

TEST_F(ConfigModel, NewProfilesTakeTheActiveProfilesDisplayOption)
{
    IKeyboardProfile* first = config.CreateProfile(L"First");
    EXPECT_FALSE(first->GetProfileOsd()) << "no active profile turns the option off";

    first->SetProfileOsd(TRUE);
    config.SetActiveProfile(first);
    IKeyboardProfile* second = config.CreateProfile(L"Second");
    EXPECT_TRUE(second->GetProfileOsd());

    // The second profile loses the option as well, without a call on it: the active profile's
    // option does not stay apart from the others'.
    first->SetProfileOsd(FALSE);
    IKeyboardProfile* third = config.CreateProfile(L"Third");
    EXPECT_FALSE(second->GetProfileOsd());
    EXPECT_FALSE(third->GetProfileOsd());
}

TEST_F(ConfigModel, RenameReplacesTheProfileInPlace)
{
    config.CreateProfile(L"First");
    IKeyboardProfile* game = config.CreateProfile(L"Game");
    game->SetGuid(kIdA);
    KEYASSIGNMENT record = MakeKeyAssignment(kActionSingleKey);
    record.words[kKaCode] = 0x1E;
    config.SetKeyAssignment(9, record, game);
    config.SetActiveProfile(game);

    // The very same name is refused, while a change of case alone counts as a new name.
    EXPECT_EQ(config.RenameProfile(game, L"Game"), nullptr);
    IKeyboardProfile* renamed = config.RenameProfile(game, L"GAME");
    ASSERT_NE(renamed, nullptr);
    // The renamed profile takes over index, active state, identity and keys. The test goes on with
    // the returned pointer and leaves the old one alone.
    EXPECT_EQ(config.GetActiveProfile(), renamed);
    EXPECT_EQ(config.GetProfile(1), renamed);
    EXPECT_EQ(config.GetProfileCount(), 2u);
    EXPECT_STREQ(renamed->GetName(), L"GAME");
    EXPECT_TRUE(IsEqualGUID(GuidOf(renamed), kIdA));
    KEYASSIGNMENT copied;
    // A null profile means the active one, which is now the renamed profile.
    config.GetKeyAssignment(&copied, 9, nullptr);
    EXPECT_EQ(copied.words[kKaCode], 0x1Eu);
}

TEST_F(ConfigModel, DuplicateNeedsAnotherNameAndHasNoIdentity)
{
    IKeyboardProfile* game = config.CreateProfile(L"Game");
    game->SetGuid(kIdA);
    EXPECT_EQ(config.DuplicateProfile(game, L"Game"), nullptr);
    // Here too a change of case is enough. The copy starts without an identity, as two profiles
    // with one GUID could not be told apart by it.
    IKeyboardProfile* copy = config.DuplicateProfile(game, L"game");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), L"game");
    EXPECT_TRUE(IsEqualGUID(GuidOf(copy), GUID()));
    EXPECT_TRUE(IsEqualGUID(GuidOf(game), kIdA));
    EXPECT_EQ(config.GetProfileCount(), 2u);
}

TEST_F(ConfigModel, DeletingTheActiveProfileClearsIt)
{
    IKeyboardProfile* game = config.CreateProfile(L"Game");
    config.SetActiveProfile(game);
    config.DeleteProfile(nullptr);
    config.DeleteProfile(game);
    EXPECT_EQ(config.GetActiveProfile(), nullptr);
    EXPECT_EQ(config.GetProfileCount(), 0u);
    // With no active profile left, null refers to no profile and the option reads as off.
    EXPECT_FALSE(config.GetLogoLed(nullptr));
}

TEST_F(ConfigModel, MacroAndProgramNamesAreUniqueIgnoringCase)
{
    CMacro* macro = config.AddMacro(L"Combo");
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(config.AddMacro(L"COMBO"), nullptr);
    EXPECT_EQ(config.FindMacroByName(L"combo"), macro);
    EXPECT_EQ(config.GetMacro(1), nullptr);

    // This macro lives on the stack and is not in the model, so the delete must neither free it
    // nor remove another.
    CMacro stranger(L"Stranger");
    config.DeleteMacro(&stranger);
    EXPECT_EQ(config.GetMacroCount(), 1u);
    config.DeleteMacro(macro);
    EXPECT_EQ(config.GetMacroCount(), 0u);

    CVmApp* app = config.AddApp(L"C:\\Games\\game.exe");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(config.AddApp(L"c:\\games\\GAME.EXE"), nullptr);
    EXPECT_EQ(config.FindAppByPath(L"C:\\GAMES\\game.exe"), app);
    config.RemoveApp(app);
    EXPECT_EQ(config.GetAppCount(), 0u);
}

TEST_F(ConfigModel, MacroEqualityComparesEveryEventByte)
{
    MacroEventVector events = {{kMacroEventKey, 0x1E, kMacroEventPressed}, {kMacroEventDelay, 50, 0}};
    CMacro a(L"Combo", events);
    CMacro b(L"COMBO", events);
    EXPECT_TRUE(a == b);
    // One differing byte is enough, even in the extra field of a delay event; names, in contrast,
    // compare without regard to case.
    b.GetEvents()[1].extra = 50;
    EXPECT_FALSE(a == b);
    CMacro c(L"Combo", events);
    c.SetGuid(kIdA);
    EXPECT_FALSE(a == c);

    CVmApp one(L"C:\\a.exe");
    CVmApp two(L"C:\\A.exe");
    // Comparing two entries is case-sensitive, although adding and finding them by path is not.
    EXPECT_FALSE(one == two);
}

TEST_F(ConfigModel, LongMacroNamesAreCutTo255Characters)
{
    std::wstring name(300, L'm');
    CMacro* macro = config.AddMacro(name.c_str());
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(wcslen(macro->GetName()), 255u);
}

TEST_F(ConfigModel, DeviceOptionsOfOtherKeyboardsDoNothing)
{
    EXPECT_TRUE(config.GetKeysEnabled(nullptr));
    EXPECT_EQ(config.GetColorLevelCount(), 0);
    EXPECT_FALSE(config.AddColorLevel(RGB(1, 2, 3), 0, 10));
    // The setters are accepted and ignored, so the getters still give the defaults.
    config.SetUseDefaultDelay(TRUE);
    config.SetIgnoreDelays(TRUE);
    EXPECT_FALSE(config.GetUseDefaultDelay());
    EXPECT_FALSE(config.GetIgnoreDelays());
    config.SetScrollWheelLed(TRUE, nullptr);
    EXPECT_FALSE(config.GetScrollWheelLed(nullptr));
}
