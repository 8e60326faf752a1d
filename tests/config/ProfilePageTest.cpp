// The profile page's rules on the real model: copy names, the first profile, the checks before an
// import or an export, and the bound program's name.
#include "KorinApp/ProfilePage.h"

#include "keyboard/KorinConfig.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

#include "SkinItemIds.h"

namespace {

const GUID ID_A = {0xA, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};

// The config keeps growing through this test, so the order of the steps matters: each profile
// created here takes a number away from the copies that later lines ask for.
TEST(ProfilePage, ACopyIsNamedAfterItsSourceWithTheFirstFreeNumber)
{
    CKorinConfig config;
    config.CreateProfile(L"Game");
    EXPECT_EQ(MakeCopyName(&config, L"Game"), L"Game(2)");
    config.CreateProfile(L"Game(2)");
    EXPECT_EQ(MakeCopyName(&config, L"Game"), L"Game(3)");
    // Only "game(3)" is added, so "Game(3)" is still free and stays the answer. A search that
    // ignored case would move on to "Game(4)".
    config.CreateProfile(L"game(3)");
    EXPECT_EQ(MakeCopyName(&config, L"Game"), L"Game(3)") << "names differing in case are other names";

    // None of these sources is in the config: the name is built from the text alone, and 2 is the
    // first number tried. The cut makes the longer source give the shorter copy: 19 characters
    // become 22, while 20 become 18 + 3 = 21.
    const struct
    {
        LPCWSTR source, copy;
    } cuts[] = {
        {L"ABCDEFGHIJKLMNOPQRS", L"ABCDEFGHIJKLMNOPQRS(2)"}, // 19 characters: kept whole
        {L"ABCDEFGHIJKLMNOPQRST", L"ABCDEFGHIJKLMNOPQR(2)"}, // 20: its first 18
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"ABCDEFGHIJKLMNOPQR(2)"},
    };
    for (const auto& c : cuts)
        EXPECT_EQ(MakeCopyName(&config, c.source), c.copy) << c.source;

    // Takes all 98 numbers from Full(2) to Full(99). "Full" itself is never created, as the source
    // need not exist.
    for (int n = 2; n <= 99; ++n) {
        CString name;
        name.Format(L"Full(%d)", n);
        config.CreateProfile(name);
    }
    // There is no Full(100): running out of numbers is reported by an empty name, which a caller
    // has to check for before creating a profile.
    EXPECT_TRUE(MakeCopyName(&config, L"Full").IsEmpty()) << "2 to 99 all taken";
}

// The comparison is by the whole text, with neither letter case nor a trailing space forgiven. It
// agrees with the copy names above, where "game(3)" does not occupy "Game(3)".
TEST(ProfilePage, NamesAreCheckedExactly)
{
    CKorinConfig config;
    config.CreateProfile(L"Game");
    EXPECT_TRUE(HasProfileNamed(&config, L"Game"));
    EXPECT_FALSE(HasProfileNamed(&config, L"GAME"));
    EXPECT_FALSE(HasProfileNamed(&config, L"Game "));
}

// Profiles not yet on the keyboard all have the empty identity: only the first of them is the
// first profile.
TEST(ProfilePage, OnlyTheFirstProfileItselfIsTheFirst)
{
    CKorinConfig config;
    IKeyboardProfile* first = config.CreateProfile(L"One");
    IKeyboardProfile* second = config.CreateProfile(L"Two");
    IKeyboardProfile* third = config.CreateProfile(L"Three");
    EXPECT_TRUE(IsFirstProfile(&config, first));
    EXPECT_FALSE(IsFirstProfile(&config, second));
    EXPECT_FALSE(IsFirstProfile(&config, third));
    // Both profiles now carry ID_A, so a check that compared identities would take the second for
    // the first. IsFirstProfile has to tell the objects apart.
    second->SetGuid(ID_A);
    first->SetGuid(ID_A);
    EXPECT_FALSE(IsFirstProfile(&config, second)) << "an equal identity is not the same profile";
    // With no profile to ask about the answer is a plain no, even though the config has a first
    // profile.
    EXPECT_FALSE(IsFirstProfile(&config, nullptr));
}

TEST(ProfilePage, ImportAndExportAreCheckedBeforeTheFileDialog)
{
    // The device must hold as many profiles as the model, and a running write is reported ahead of
    // everything else. 9 on both sides leaves room for one more and 10 does not, so an import can
    // bring in the tenth profile but no eleventh. A device count of -1 matches no model and ends
    // as kUnapplied.
    const struct
    {
        UINT model;
        int device;
        bool writing;
        ProfileFileCheck expected;
    } imports[] = {
        {3, 3, false, ProfileFileCheck::kAllowed},
        {9, 9, false, ProfileFileCheck::kAllowed},
        {10, 10, false, ProfileFileCheck::kLimit},
        {4, 3, false, ProfileFileCheck::kUnapplied}, // created since the last Apply
        {2, 3, false, ProfileFileCheck::kUnapplied}, // deleted since
        {3, -1, false, ProfileFileCheck::kUnapplied},
        {3, 3, true, ProfileFileCheck::kWriteRunning},
        {10, 0, true, ProfileFileCheck::kWriteRunning}, // not "unapplied" while the device is held
    };
    // The streamed counts tell which row failed, since all rows share this one expectation.
    for (const auto& c : imports)
        EXPECT_EQ(CheckProfileImport(c.model, c.device, c.writing), c.expected) << c.model << " " << c.device;

    // An export needs both a real identity and a device that knows it. GUID_NULL is refused even
    // with known set, and ID_A is refused when known is not set. In the last row the running write
    // wins over the unknown profile, in the same order as for the import.
    const struct
    {
        GUID id;
        bool known, writing;
        ProfileFileCheck expected;
    } exports[] = {
        {ID_A, true, false, ProfileFileCheck::kAllowed},
        {GUID_NULL, true, false, ProfileFileCheck::kUnapplied},
        {ID_A, false, false, ProfileFileCheck::kUnapplied},
        {ID_A, false, true, ProfileFileCheck::kWriteRunning},
    };
    for (const auto& c : exports)
        EXPECT_EQ(CheckProfileExport(c.id, c.known, c.writing), c.expected);
}

TEST(ProfilePage, AProgramIsBoundOnlyWithAFileNameTheKeyboardCanKeep)
{
    // This folder is 47 characters long. The longest name that fits makes a path of 47 + 126 = 173
    // characters, so a limit applied to the whole path would wrongly refuse that row.
    const CString folder = L"C:\\A very long folder name that does not count\\";
    // The limit lies between 126 and 127 characters, extension included: 122 + 4 fits and 123 + 4
    // does not. The last row has no backslash, so its whole 204 characters are the name.
    const struct
    {
        CString path;
        bool fits;
    } cases[] = {
        {L"", true}, // the binding removed
        {folder + L"game.exe", true},
        {folder + CString(L'n', 122) + L".exe", true},  // 126 characters
        {folder + CString(L'n', 123) + L".exe", false}, // 127
        {CString(L'n', 200) + L".exe", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramNameFits(c.path), c.fits) << c.path.GetLength();
}

// The dialog binds the pages' items by the generated ids: they must be the configurator's numbers of
// the vocabulary, not the tray program's.
TEST(ProfilePage, TheItemIdsOfThePagesAreTheVocabularys)
{
    // Set up before the first lookup, as the names below are resolved through the vocabulary.
    InitVocabularyTables();
    // Each row pairs a name of the vocabulary with the generated constant, whose name is the same
    // with ID_ in front. A row with two different words would test nothing useful.
    const struct
    {
        LPCWSTR name;
        int id;
    } ids[] = {
        {L"BUTTON_NEWPROFILE", ID_BUTTON_NEWPROFILE},
        {L"BUTTON_IMPORTPROFILE", ID_BUTTON_IMPORTPROFILE},
        {L"BUTTON_EXPORTPROFILE", ID_BUTTON_EXPORTPROFILE},
        {L"BUTTON_SAVEPROFILE", ID_BUTTON_SAVEPROFILE},
        {L"BUTTON_DELETEPROFILE", ID_BUTTON_DELETEPROFILE},
        {L"BUTTON_MACRO_CREATE", ID_BUTTON_MACRO_CREATE},
        {L"BUTTON_MACRO_SAVE", ID_BUTTON_MACRO_SAVE},
        {L"BUTTON_MACRO_EXPORT", ID_BUTTON_MACRO_EXPORT},
        {L"BUTTON_MACRO_IMPORT", ID_BUTTON_MACRO_IMPORT},
        {L"BUTTON_MACRO_DELETE", ID_BUTTON_MACRO_DELETE},
        {L"BUTTON_MACRO_RECORD_START", ID_BUTTON_MACRO_RECORD_START},
        {L"BUTTON_MACRO_RECORD_STOP", ID_BUTTON_MACRO_RECORD_STOP},
        {L"BUTTON_MACRO_RECORD_PLAY", ID_BUTTON_MACRO_RECORD_PLAY},
        {L"BUTTON_MACRO_RECORD_BACKWARD", ID_BUTTON_MACRO_RECORD_BACKWARD},
        {L"BUTTON_MACRO_RECORD_FORWARD", ID_BUTTON_MACRO_RECORD_FORWARD},
        {L"BUTTON_IGNORE_DELAY", ID_BUTTON_IGNORE_DELAY},
        {L"BUTTON_INSERTDEFAULT_DELAY", ID_BUTTON_INSERTDEFAULT_DELAY},
        {L"BUTTON_INSERT_DELAY", ID_BUTTON_INSERT_DELAY},
        {L"BUTTON_ENABLE_PROFILE_OSD", ID_BUTTON_ENABLE_PROFILE_OSD},
        {L"MACRO_DISPLAY", ID_MACRO_DISPLAY},
        {L"MACRO_DISPLAY_READONLY", ID_MACRO_DISPLAY_READONLY},
        {L"TEXT_IGNORE_DELAY", ID_TEXT_IGNORE_DELAY},
        {L"TEXT_INSERTDEFAULT_DELAY", ID_TEXT_INSERTDEFAULT_DELAY},
        {L"TEXT_ENABLE_PROFILE_OSD", ID_TEXT_ENABLE_PROFILE_OSD},
        {L"LIST_PROFILELIST", ID_LIST_PROFILELIST},
        {L"LIST_GLOBALMACROLIST", ID_LIST_GLOBALMACROLIST},
        {L"LIST_GLOBALPROFILELIST", ID_LIST_GLOBALPROFILELIST},
        {L"LIST_GLOBAL_BASIC_COMMANDS", ID_LIST_GLOBAL_BASIC_COMMANDS},
        {L"LIST_GLOBAL_ADDITIONAL_COMMANDS", ID_LIST_GLOBAL_ADDITIONAL_COMMANDS},
        {L"EDITCTRL_DEFAULT_DELAY", ID_EDITCTRL_DEFAULT_DELAY},
        {L"EDITCTRL_DELAY", ID_EDITCTRL_DELAY},
        {L"LISTPANEL_PROFILEOPTIONS", ID_LISTPANEL_PROFILEOPTIONS},
        {L"LISTPANEL_MACROOPTIONS", ID_LISTPANEL_MACROOPTIONS},
        {L"LISTPANEL_MACROOPTIONS2", ID_LISTPANEL_MACROOPTIONS2},
        {L"BUTTON_ADD_BASIC_MACRO_CMDS", ID_BUTTON_ADD_BASIC_MACRO_CMDS},
        {L"BUTTON_ADD_ADV_MACRO_CMDS", ID_BUTTON_ADD_ADV_MACRO_CMDS},
    };
    for (const auto& c : ids)
        EXPECT_EQ(LookupSkinItemId(c.name), c.id) << c.name;
    // List columns have a lookup of their own, and their names keep the LCITEM_ prefix, whereas
    // the items above are looked up without ID_.
    EXPECT_EQ(LookupListColumnId(L"LCITEM_PROFILECURRENT"), LCITEM_PROFILECURRENT);
    EXPECT_EQ(LookupListColumnId(L"LCITEM_PROFILEEXE"), LCITEM_PROFILEEXE);
    EXPECT_EQ(LookupListColumnId(L"LCITEM_AUTOSWITCH"), LCITEM_AUTOSWITCH);
}

} // namespace
