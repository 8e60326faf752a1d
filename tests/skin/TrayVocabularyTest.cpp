/*
 * Pins the ids of the smaller vocabulary, in which a name's id is its place in the table. A
 * missing name lowers the ids of those after it, so the constants for the first and last language
 * and layout have to move with the table.
 */
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

// The tray program's vocabulary lacks seven configurator-only names and numbers the rest anew.
class TrayVocabulary : public testing::Test
{
protected:
    void SetUp() override { InitVocabularyTables(); }
};

TEST_F(TrayVocabulary, ConfiguratorOnlyNamesAreUnknown)
{
    for (LPCWSTR name : {L"BITMAP_HORIZONTALBARLONG_SKT", L"BITMAP_HORIZONTALBARLONG_SKB",
                         L"BITMAP_VERTICALBARLONG_SKL", L"BITMAP_VERTICALBARLONG_SKR", L"LANGUAGE_PORTUGUESE_BRAZIL",
                         L"KBLAYOUT_PORTUGUESE_BRAZIL", L"BUTTON_KB_BRAZIL_NUM_DECIMAL"})
        EXPECT_EQ(LookupSkinItemId(name), -1);
}

TEST_F(TrayVocabulary, IdsShiftAfterTheMissingNames)
{
    EXPECT_EQ(LookupSkinItemId(L"BITMAP_BACKGROUND_RECT"), 234);
    EXPECT_EQ(LookupSkinItemId(L"LANGUAGE_DEFAULT"), kFirstLanguageId);
    EXPECT_EQ(LookupSkinItemId(L"LANGUAGE_GREEK"), kLastLanguageId);
    EXPECT_EQ(LookupSkinItemId(L"KBLAYOUT_ENGLISH"), kFirstLayoutId);
    EXPECT_EQ(LookupSkinItemId(L"KBLAYOUT_GREEK"), kLastLayoutId);
    // All seven missing names come before this one: 677 in the full vocabulary becomes 670.
    EXPECT_EQ(LookupSkinItemId(L"BITMAP_VBAR_MACROMSEC_HB"), 670);
    EXPECT_EQ(kFirstLanguageId, 337);
    EXPECT_EQ(kLastLayoutId, 367);
}

// Four missing bitmap names precede the languages, so German is 342 instead of 346. Layout number
// 13 is the Brazilian one, which gives -1 here.
TEST_F(TrayVocabulary, LanguagesAndLayoutsWithoutBrazil)
{
    EXPECT_EQ(LookupLanguageId(L"English"), 337);
    EXPECT_EQ(LookupLanguageId(L"German"), 342);
    EXPECT_EQ(LookupLanguageId(L"PortugueseBrazil"), -1);
    EXPECT_EQ(LookupKeyboardLayoutItemId(12), LookupSkinItemId(L"KBLAYOUT_JAPANESE"));
    EXPECT_EQ(LookupKeyboardLayoutItemId(13), -1);
}
