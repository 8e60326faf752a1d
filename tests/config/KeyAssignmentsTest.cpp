// The key-assignment page's records, texts and rules, on the real model.
#include "KorinApp/KeyAssignments.h"
#include "KorinApp/KorinNumEntryPopup.h"

#include "keyboard/KorinConfig.h"
#include "skin/KeyCapture.h"

#include <gtest/gtest.h>

namespace {

// Checks how assignment records are built, described and matched to macros, profiles and programs,
// and which buttons, repeat counts and list names the page's rules allow. The fixture tests fill a
// CKorinConfig, turn its entries into KEYASSIGNMENT records, then read back type, GUID, text or
// words. The other tests need no config and run plain functions over small tables.
const GUID ID_A = {0xA, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
// Differs from ID_A in the first field only, so a comparison has to include that field.
const GUID ID_B = {0xB, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};

class KeyAssignments : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so entries and ids added in one test don't
    // reach the next.
    CKorinConfig config;
};

TEST_F(KeyAssignments, RecordsGoByIdentityOnceThereIsOneAndByNameBefore)
{
    // Gets no GUID, so its record has to carry the name.
    CMacro* pending = config.AddMacro(L"Combo");
    CMacro* known = config.AddMacro(L"Burst");
    known->SetGuid(ID_A);

    // The 9 is passed in to be dropped: this mode doesn't count, so the repeat word must come out
    // 0.
    KEYASSIGNMENT record = MakeMacroAssignment(pending, kPlayModeUntilPressed, 9);
    EXPECT_EQ(GetAssignmentType(record), kActionMacroByName);
    EXPECT_STREQ(GetAssignmentText(record), L"Combo");
    EXPECT_EQ(record.words[kKaPlayMode], kPlayModeUntilPressed);
    EXPECT_EQ(record.words[kKaRepeat], 0u) << "a count belongs to play mode 2 only";

    record = MakeMacroAssignment(known, kPlayModeNTimes, 255);
    EXPECT_EQ(GetAssignmentType(record), kActionMacro);
    EXPECT_EQ(GetAssignmentGuid(record), ID_A);
    EXPECT_EQ(record.words[kKaRepeat], 255u);

    // The same profile yields a by-name record before SetGuid and a by-GUID one after, so the
    // record is made again once the id is set.
    IKeyboardProfile* profile = config.CreateProfile(L"Game");
    EXPECT_EQ(GetAssignmentType(MakeProfileAssignment(profile)), kActionProfileByName);
    profile->SetGuid(ID_B);
    record = MakeProfileAssignment(profile);
    EXPECT_EQ(GetAssignmentType(record), kActionProfile);
    EXPECT_EQ(GetAssignmentGuid(record), ID_B);

    CVmApp* app = config.AddApp(L"C:\\Games\\run.exe");
    record = MakeProgramAssignment(app);
    EXPECT_EQ(GetAssignmentType(record), kActionLaunchProgramByPath);
    EXPECT_STREQ(GetAssignmentText(record), L"C:\\Games\\run.exe");
    app->SetGuid(ID_A);
    EXPECT_EQ(GetAssignmentType(MakeProgramAssignment(app)), kActionLaunchProgram);

    record = MakeSingleKeyAssignment(0x1D, VK_RCONTROL, 1);
    EXPECT_EQ(GetAssignmentType(record), kActionSingleKey);
    // The scan code sits in the low word and the virtual key in the high word: 0x1D with
    // VK_RCONTROL (0xA3) gives 0x00A3001D.
    EXPECT_EQ(record.words[kKaCode], 0x1Du | (DWORD(VK_RCONTROL) << 16));
    EXPECT_EQ(record.words[kKaModifiers], DWORD(kKeyModExtended));
}

TEST_F(KeyAssignments, TheDisplayNamesWhatAKeyDoes)
{
    CMacro* macro = config.AddMacro(L"Burst");
    macro->SetGuid(ID_A);
    IKeyboardProfile* profile = config.CreateProfile(L"Game");
    profile->SetGuid(ID_B);
    // Shares ID_A with the macro, so the record's type must decide where the id is looked up:
    // kActionMacro gives Burst, kActionLaunchProgram gives run.exe.
    config.AddApp(L"C:\\Games\\run.exe")->SetGuid(ID_A);

    // The expected text is built from the name returned here, so the test doesn't depend on a
    // fixed key name.
    CString keyName;
    GetKeyDisplayName('B', keyName, 0x30, FALSE);

    KEYASSIGNMENT byGuid = MakeKeyAssignment(kActionMacro);
    SetAssignmentGuid(byGuid, ID_A);
    KEYASSIGNMENT profileByGuid = MakeKeyAssignment(kActionProfile);
    SetAssignmentGuid(profileByGuid, ID_B);
    KEYASSIGNMENT appByGuid = MakeKeyAssignment(kActionLaunchProgram);
    SetAssignmentGuid(appByGuid, ID_A);
    // ID_B is in the config, but as a profile's id; a macro lookup must still miss.
    KEYASSIGNMENT lost = MakeKeyAssignment(kActionMacro);
    SetAssignmentGuid(lost, ID_B);
    // No program with this path is in the config, so the file name has to come from the record,
    // cut at a forward slash.
    KEYASSIGNMENT byPath = MakeKeyAssignment(kActionLaunchProgramByPath);
    SetAssignmentText(byPath, L"D:/tools/edit.exe");
    KEYASSIGNMENT profileByName = MakeKeyAssignment(kActionProfileByName);
    SetAssignmentText(profileByName, L"Later");

    const struct
    {
        KEYASSIGNMENT record;
        // A resolved assignment starts with a space, a key without one shows the caller's own
        // label (Q), and one that can't be named, such as scan code 0, is empty.
        CString expected;
    } cases[] = {
        {MakeKeyAssignment(kActionDefaultKey), L"Q"},
        {MakeKeyAssignment(kActionNone), L"Q"},
        {MakeSingleKeyAssignment(0x30, 'B', 0), L" " + keyName},
        {MakeSingleKeyAssignment(0, 'B', 0), L""},
        {byGuid, L" Burst"},
        {lost, L""}, // the macro is gone
        {profileByGuid, L" Game"},
        {profileByName, L" Later"},
        {appByGuid, L" run.exe"},
        {byPath, L" edit.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeAssignment(c.record, &config, L"Q"), c.expected) << GetAssignmentType(c.record);
}

TEST_F(KeyAssignments, RecordsPointAtWhatIsDeletedByIdentityOrPendingName)
{
    CMacro* macro = config.AddMacro(L"Burst");
    CMacro* other = config.AddMacro(L"Other");
    other->SetGuid(ID_B);
    EXPECT_TRUE(PointsAtMacro(MakeMacroAssignment(macro, kPlayModeOnce, 0), macro));
    // Differs from the macro's name in letter case only and must still match.
    KEYASSIGNMENT shouted = MakeKeyAssignment(kActionMacroByName);
    SetAssignmentText(shouted, L"BURST");
    EXPECT_TRUE(PointsAtMacro(shouted, macro));
    // One side has only an id and the other only a name, so nothing may match.
    EXPECT_FALSE(PointsAtMacro(MakeMacroAssignment(other, kPlayModeOnce, 0), macro));
    EXPECT_TRUE(PointsAtMacro(MakeMacroAssignment(other, kPlayModeOnce, 0), other));
    EXPECT_FALSE(PointsAtMacro(MakeKeyAssignment(kActionDefaultKey), macro));

    IKeyboardProfile* game = config.CreateProfile(L"Game");
    IKeyboardProfile* work = config.CreateProfile(L"Work");
    work->SetGuid(ID_A);
    EXPECT_TRUE(PointsAtProfile(MakeProfileAssignment(game), game));
    EXPECT_TRUE(PointsAtProfile(MakeProfileAssignment(work), work));
    EXPECT_FALSE(PointsAtProfile(MakeProfileAssignment(work), game));
}

// Without a selected key every button is off, even with 3 macros and 3 profiles. With one, the
// macro button needs at least 1 macro and the profile button at least 2 profiles.
TEST(KeyAssignmentRules, ButtonsNeedAKeyAndSomethingToChoose)
{
    const struct
    {
        bool selected;
        UINT macros, profiles;
        AssignButtonStates expected;
    } cases[] = {
        {false, 3, 3, {false, false, false, false, false}},
        {true, 0, 1, {true, true, false, false, true}},
        {true, 1, 2, {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        const AssignButtonStates s = ChooseAssignButtonStates(c.selected, c.macros, c.profiles);
        EXPECT_EQ(s.defaultKey, c.expected.defaultKey);
        EXPECT_EQ(s.singleKey, c.expected.singleKey);
        EXPECT_EQ(s.macro, c.expected.macro) << c.macros;
        EXPECT_EQ(s.profile, c.expected.profile) << c.profiles;
        EXPECT_EQ(s.program, c.expected.program);
    }
}

TEST(KeyAssignmentRules, RepeatCountsOutOfRangeAreRefused)
{
    const struct
    {
        LPCWSTR text;
        bool accepted;
        // Read for accepted rows only.
        int number;
    } cases[] = {
        {L"1", true, 1},     {L"255", true, 255},
        {L" 12 ", true, 12}, {L"300", false, 0},
        {L"256", false, 0},  {L"0", false, 0},
        {L"", false, 0},     {L"-5", false, 0},
        {L"12a", false, 0},  {L"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        // A marker no row expects: if it is still there after a refusal, the output was left
        // untouched.
        int number = -7;
        EXPECT_EQ(CKorinNumEntryPopup::ParseNumber(c.text, kMinRepeatCount, kMaxRepeatCount, &number), c.accepted)
            << c.text;
        EXPECT_EQ(number, c.accepted ? c.number : -7) << c.text;
    }
}

} // namespace

namespace {

// Names are grouped ignoring case and numbered in list order, each keeping its spelling: Game,
// GAME, Game become 1, 2, 3. Unique names get no number, and positions don't change.
TEST(KeyAssignmentRules, RepeatedNamesAreToldApartInLists)
{
    const CStringArray names = {L"Game", L"Work", L"GAME", L"Game", L"Solo"};
    const CStringArray expected = {L"Game (1)", L"Work", L"GAME (2)", L"Game (3)", L"Solo"};
    EXPECT_EQ(DistinctNames(names), expected);
    EXPECT_TRUE(DistinctNames({}).empty());
}

} // namespace
