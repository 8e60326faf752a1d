/*
 * Checks how a profile stores key assignments, paths and flags, and how assignment text is kept
 * within its record. The profile tests need the US key definition, because default records take
 * their codes from it, so the fixture stops a test when loading fails. Record builds an assignment
 * and Get reads one back from a profile by key id.
 */
#include "tests/keyboard/KeyboardDefFixture.h"

#include "keyboard/KorinProfile.h"

#include <gtest/gtest.h>

namespace {
KEYASSIGNMENT Record(int type, DWORD code = 0)
{
    KEYASSIGNMENT record = MakeKeyAssignment(type);
    record.words[kKaCode] = code;
    return record;
}

KEYASSIGNMENT Get(CKorinProfile& profile, int keyId)
{
    KEYASSIGNMENT record;
    profile.GetKeyAssignment(&record, keyId);
    return record;
}

class ProfileModel : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(LoadUsKeyboard()); }
};
} // namespace

TEST_F(ProfileModel, KeepsOnlyTheConfiguratorsActionTypes)
{
    // Each case first stores a single key with code 0x1E and then offers another type with code
    // 0x30. A refused type must leave the earlier record whole: type 8 still reads back as a
    // single key with 0x1E, while type 21 reads back as 21 with 0x30.
    const struct
    {
        int type;
        bool kept;
    } cases[] = {{-1, false}, {0, true},  {1, false}, {4, false},  {5, true},  {6, true},  {7, true},
                 {8, false},  {21, true}, {22, true}, {23, false}, {62, true}, {63, true}, {64, false}};
    for (const auto& c : cases) {
        CKorinProfile profile(L"P");
        profile.SetKeyAssignment(7, Record(kActionSingleKey, 0x1E));
        profile.SetKeyAssignment(7, Record(c.type, 0x30));
        KEYASSIGNMENT stored = Get(profile, 7);
        EXPECT_EQ(GetAssignmentType(stored), c.kept ? c.type : kActionSingleKey) << "type " << c.type;
        EXPECT_EQ(stored.words[kKaCode], c.kept ? 0x30u : 0x1Eu) << "type " << c.type;
    }
}

TEST_F(ProfileModel, UnknownKeyGetsTheEmptyRecordUntilDefaultsAreRestored)
{
    CKorinProfile profile(L"P");
    // The profile holds no record for Delete yet, so this restore gives it none.
    profile.RestoreDefaultKeys();
    KEYASSIGNMENT empty = Get(profile, KeyId(L"Delete"));
    EXPECT_EQ(GetAssignmentType(empty), kActionNone);
    for (int i = 1; i < kKaWords; ++i)
        EXPECT_EQ(empty.words[i], 0u);

    // The same call now works because the Get above left a record for Delete in the profile.
    // Reading an unknown key therefore changes the profile.
    profile.RestoreDefaultKeys();
    KEYASSIGNMENT restored = Get(profile, KeyId(L"Delete"));
    EXPECT_EQ(GetAssignmentType(restored), kActionDefaultKey);
    EXPECT_EQ(restored.words[kKaCode], 0x53u);
    EXPECT_EQ(restored.words[kKaModifiers], 1u);
}

TEST_F(ProfileModel, DefaultRecordsCarryTheExtendedBitForAnyPrefix)
{
    const struct
    {
        const wchar_t* key;
        DWORD code;
        DWORD modifiers;
    } cases[] = {{L"A", 0x1E, 0}, {L"Right Ctrl", 0x1D, 1}, {L"Pause", 0x45, 1}, {L"No Such Key", 0, 0}};
    CKorinProfile profile(L"P");
    // A restore reaches only keys the profile already has, so each key first gets a record with a
    // code that differs from its default.
    for (const auto& c : cases)
        profile.SetKeyAssignment(KeyId(c.key), Record(kActionSingleKey, 0x02));
    profile.RestoreDefaultKeys();
    // Right Ctrl and Pause have different scan code prefixes, yet both end with modifier 1. A key
    // missing from the definition still becomes a default key, with code 0.
    for (const auto& c : cases) {
        KEYASSIGNMENT record = Get(profile, KeyId(c.key));
        EXPECT_EQ(GetAssignmentType(record), kActionDefaultKey) << c.key;
        EXPECT_EQ(record.words[kKaCode], c.code) << c.key;
        EXPECT_EQ(record.words[kKaModifiers], c.modifiers) << c.key;
    }
}

TEST_F(ProfileModel, AppPathGivesTheFileNameWithItsExtension)
{
    // A backslash, a slash and a drive colon all end the folder part, and a path that ends in a
    // separator gives an empty name.
    const struct
    {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {{L"C:\\Games\\a.b.exe", L"a.b.exe"},
                 {L"a.exe", L"a.exe"},
                 {L"C:a.exe", L"a.exe"},
                 {L"D:/tools/run.EXE", L"run.EXE"},
                 {L"C:\\Games\\", L""}};
    for (const auto& c : cases) {
        CKorinProfile profile(L"P");
        profile.SetAppPath(c.path);
        EXPECT_STREQ(profile.GetAppPath(), c.path);
        EXPECT_STREQ(profile.GetAppName(), c.name) << c.path;
    }
    CKorinProfile profile(L"P");
    profile.SetAppPath(L"C:\\Games\\game.exe");
    // Setting the name leaves the path as it was, so the two can differ afterwards. Null clears
    // the name.
    profile.SetAppName(L"other.exe");
    EXPECT_STREQ(profile.GetAppPath(), L"C:\\Games\\game.exe");
    EXPECT_STREQ(profile.GetAppName(), L"other.exe");
    profile.SetAppName(nullptr);
    EXPECT_STREQ(profile.GetAppName(), L"");
}

TEST_F(ProfileModel, DpiDisplayIsNotStoredAndFileFormIsRefused)
{
    CKorinProfile profile(L"P");
    profile.SetDpiOsd(TRUE);
    EXPECT_FALSE(profile.GetDpiOsd());
    CString path;
    EXPECT_FALSE(profile.Save(&path, L"C:\\", L"vmp"));
    EXPECT_FALSE(profile.Load(L"P", L"C:\\", L"vmp"));
    EXPECT_FALSE(profile.HasFile());
    // These are the values of a new profile: both lights and display flags on, automatic switching
    // off.
    EXPECT_TRUE(profile.GetProfileOsd());
    EXPECT_TRUE(profile.GetLogoLed());
    EXPECT_FALSE(profile.GetAutoSwitch());
}

TEST_F(ProfileModel, CopyKeepsIdentityRecordsAndFlagsButTurnsTheLogoLightOn)
{
    const GUID id = {0x12345678, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
    CKorinProfile source(L"Game");
    source.SetGuid(id);
    source.SetAppPath(L"C:\\g\\game.exe");
    // Automatic switching and the profile display are set against their defaults, so a copy that
    // merely kept the defaults would fail below.
    source.SetAutoSwitch(TRUE);
    source.SetProfileOsd(FALSE);
    source.SetLogoLed(FALSE);
    source.SetKeyAssignment(5, Record(kActionSingleKey, 0x1E));

    CKorinProfile copy(source);
    GUID copied;
    copy.GetGuid(&copied);
    EXPECT_TRUE(IsEqualGUID(copied, id));
    EXPECT_STREQ(copy.GetName(), L"Game");
    EXPECT_STREQ(copy.GetAppName(), L"game.exe");
    EXPECT_TRUE(copy.GetAutoSwitch());
    EXPECT_FALSE(copy.GetProfileOsd());
    // The one flag not taken from the source, which has it off.
    EXPECT_TRUE(copy.GetLogoLed());
    EXPECT_EQ(Get(copy, 5).words[kKaCode], 0x1Eu);
}

TEST(KeyAssignmentText, IsCutTo259CharactersAndTerminated)
{
    KEYASSIGNMENT record = MakeKeyAssignment(kActionProfileByName);
    std::wstring longName(300, L'x');
    SetAssignmentText(record, longName.c_str());
    // 259 characters and the terminator fill 260; the other 41 of the 300 are dropped, and the
    // play mode word stays 0.
    EXPECT_EQ(wcslen(GetAssignmentText(record)), 259u);
    EXPECT_EQ(record.words[kKaPlayMode], 0u);
    SetAssignmentText(record, L"Game");
    EXPECT_STREQ(GetAssignmentText(record), L"Game");
}
