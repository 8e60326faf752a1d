/*
 * Pins the full vocabulary: the ids of names, languages and layouts, and the small tables for
 * colours, key labels, actions and kinds. Ids are positions, so a name inserted in the middle
 * shifts all later ones and fails these tests. The tables are filled by InitVocabularyTables,
 * which must run before any lookup.
 */
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

class Vocabulary : public testing::Test
{
protected:
    void SetUp() override { InitVocabularyTables(); }
};

// Names must match exactly apart from ASCII case: a trailing space, an empty name or an \x00d6 in
// place of O gives -1.
TEST_F(Vocabulary, ItemNamesFoldOnlyAsciiLettersAndTrimNothing)
{
    EXPECT_EQ(LookupSkinItemId(L"button_ok"), 8);
    EXPECT_EQ(LookupSkinItemId(L"BUTTON_OK"), 8);
    EXPECT_EQ(LookupSkinItemId(L"BUTTON_OK "), -1);
    EXPECT_EQ(LookupSkinItemId(L""), -1);
    EXPECT_EQ(LookupSkinItemId(L"BUTTON_\x00d6K"), -1);
    EXPECT_EQ(LookupSkinItemId(L"BACKGROUND"), 0);
    EXPECT_EQ(LookupSkinItemId(L"MASK"), 1);
}

TEST_F(Vocabulary, ItemIdsMatchTheirPlaceInTheVocabulary)
{
    const struct
    {
        LPCWSTR name;
        int id;
    } cases[] = {
        {L"BUTTON_CANCEL", 10},     {L"BUTTON_ASSNLEFTCLICK", 12},          {L"BITMAP_HORIZONTALBARLONG_SKT", 234},
        {L"LANGUAGE_DEFAULT", 341}, {L"LANGUAGE_PORTUGUESE_BRAZIL", 351},   {L"LANGUAGE_GREEK", 356},
        {L"KBLAYOUT_ENGLISH", 358}, {L"KBLAYOUT_PORTUGUESE_BRAZIL", 373},   {L"BITMAPWIN_ASSIGNKEY", 375},
        {L"BUTTON_KB_ESC", 416},    {L"BUTTON_KB_BRAZIL_NUM_DECIMAL", 490}, {L"BUTTON_KB_LANG1_HANG_ENG", 535},
        {L"BITMAP_KB_ESC", 538},    {L"BITMAP_KB_LANG1_HANG_ENG", 656},     {L"BITMAP_MECHKBD", 658},
        {L"KBDDEF_WINDOWS", 659},   {L"BITMAP_VBAR_MACROMSEC_HB", 677},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupSkinItemId(c.name), c.id) << "expected id " << c.id;
}

TEST_F(Vocabulary, LanguagesAndLayouts)
{
    EXPECT_EQ(LookupLanguageId(L"english"), 341);
    EXPECT_EQ(LookupLanguageId(L"German"), 346);
    EXPECT_EQ(LookupLanguageId(L"Thai"), -1);
    EXPECT_EQ(LookupLanguageId(L"PortugueseBrazil"), 351);

    // Layout numbers do not follow the order of the ids: 2 gives 372 but 3 gives 363. 0 and 1 both
    // give the English layout, and numbers outside 0 to 13 give -1.
    EXPECT_EQ(LookupKeyboardLayoutItemId(0), 358);
    EXPECT_EQ(LookupKeyboardLayoutItemId(1), 358);
    EXPECT_EQ(LookupKeyboardLayoutItemId(2), 372);
    EXPECT_EQ(LookupKeyboardLayoutItemId(3), 363);
    EXPECT_EQ(LookupKeyboardLayoutItemId(13), 373);
    EXPECT_EQ(LookupKeyboardLayoutItemId(14), -1);
    EXPECT_EQ(LookupKeyboardLayoutItemId(-1), -1);
}

TEST_F(Vocabulary, SmallTables)
{
    EXPECT_EQ(LookupColour(L"white"), COLORREF(0x00FFFFFF));
    EXPECT_EQ(LookupColour(L"DarkGrey2"), COLORREF(0x2B2B2B));
    // Unknown colours have their own marker value instead of -1.
    EXPECT_EQ(LookupColour(L"PURPLE"), kUnknownColour);

    EXPECT_STREQ(GetKeyLabel(127), L"F16");
    EXPECT_STREQ(GetKeyLabel(128), L"F17");
    EXPECT_STREQ(GetKeyLabel(44), L"Print");
    EXPECT_STREQ(GetKeyLabel(42), L"Prnt");
    EXPECT_EQ(GetKeyLabel(65), nullptr);

    // The $ is part of an action's name, and case is ignored. Valid ids run from 1 to 17, so 0 and
    // 18 have no name.
    EXPECT_EQ(LookupKeyActionId(L"$ZOOMOUT"), 17);
    EXPECT_EQ(LookupKeyActionId(L"zoomout"), -1);
    EXPECT_STREQ(GetKeyActionName(1), L"$cut");
    EXPECT_EQ(GetKeyActionName(0), nullptr);
    EXPECT_EQ(GetKeyActionName(18), nullptr);

    EXPECT_EQ(LookupListColumnId(L"LCITEM_MCREVENT_DESCRIP"), 6);
    EXPECT_EQ(LookupControlKind(L"filedialog"), 5);
    EXPECT_EQ(LookupImageKind(L"STATIC"), 1);
    EXPECT_EQ(LookupImageKind(L"EDIT"), -1);
}

// Every fixture fills the tables again in the same process, so a repeated fill must neither add
// entries nor renumber them.
TEST_F(Vocabulary, SecondFillChangesNothing)
{
    InitVocabularyTables();
    EXPECT_EQ(LookupSkinItemId(L"BUTTON_APPLY"), 9);
    EXPECT_EQ(LookupLanguageId(L"English"), 341);
    EXPECT_EQ(LookupKeyboardLayoutItemId(12), 366);
}
