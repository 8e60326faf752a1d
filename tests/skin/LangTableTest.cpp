/*
 * Checks reading translation files and looking up their texts. A file is UTF-16 text: the first
 * line is the language's name, the second is no part of a pair, and from the third on keys and
 * texts take turns. Lookups name a key behind a mark, "$" for the whole key or "#" for its
 * beginning, and get the asked text back when nothing fits. The table also holds overrides, raw
 * bytes kept under an item id and a name, which do not come from the parsed file here.
 */
#include "skin/LangTable.h"

#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Parses the file text (lines of UTF-16) into table.
bool ParseLines(CLangTable& table, const std::vector<std::wstring>& lines, const wchar_t* lineEnd = L"\r")
{
    std::string bytes = LanguageFile(lines, lineEnd);
    // Parse takes its size in bytes, not characters. The buffer is gone after the return, so later
    // lookups work just because the table does not depend on it.
    return table.Parse(reinterpret_cast<const wchar_t*>(bytes.data()), int(bytes.size()));
}

// Gives back what Translate wrote, which without a match is the text as it was asked for.
CString Translated(const CLangTable& table, LPCWSTR text, bool* found = nullptr)
{
    CString out;
    bool result = table.Translate(text, &out);
    if (found)
        *found = result;
    return out;
}

} // namespace

TEST(LangTable, KeysMatchWithoutBlanksIgnoringCase)
{
    CLangTable table;
    ASSERT_TRUE(
        ParseLines(table, {L"Deutsch", L"v1", L"Save Profile", L"Profil speichern", L"Save As", L"Speichern unter"}));
    EXPECT_EQ(table.GetName(), L"Deutsch");
    // Six lines less the two at the top make two pairs.
    EXPECT_EQ(table.GetPairCount(), 2);

    bool found = false;
    EXPECT_EQ(Translated(table, L"$saveprofile", &found), L"Profil speichern");
    EXPECT_TRUE(found);
    EXPECT_EQ(Translated(table, L"$SAVEPROFILE"), L"Profil speichern");
    // Blanks are taken out of the stored key but not out of the asked one, so this does not match
    // "saveprofile".
    EXPECT_EQ(Translated(table, L"$Save Profile", &found), L"$Save Profile");
    EXPECT_FALSE(found);
    // Both keys begin with "save" and the earlier one wins. One more letter in the next check
    // leaves "saveas" as the only match.
    EXPECT_EQ(Translated(table, L"#Save"), L"Profil speichern");
    EXPECT_EQ(Translated(table, L"#saveA"), L"Speichern unter");
    EXPECT_EQ(Translated(table, L"$", &found), L"$");
    EXPECT_FALSE(found);
    EXPECT_EQ(Translated(table, L"#", &found), L"#");
    EXPECT_FALSE(found);
    // Without a mark the text is not looked up, even though it is a key in the file.
    EXPECT_EQ(Translated(table, L"Save Profile", &found), L"Save Profile");
    EXPECT_FALSE(found);
}

TEST(LangTable, LongKeysAreCutTo59Characters)
{
    const std::wstring key59(59, L'k');
    CLangTable table;
    // The key of 63 characters is stored as its first 59.
    ASSERT_TRUE(ParseLines(table, {L"n", L"c", key59 + L"tail", L"long"}));
    EXPECT_EQ(Translated(table, (L"$" + key59).c_str()), L"long");
    bool found = true;
    // The asked key is not cut, so its 60 characters do not match the stored 59.
    Translated(table, (L"$" + key59 + L"t").c_str(), &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(Translated(table, (L"#" + key59).c_str()), L"long");
}

TEST(LangTable, EndOfFileStopsAndLinesEndOnlyAtCR)
{
    CLangTable table;
    // The end mark works in any case of letters, here where a key is expected. What follows it is
    // not read.
    ASSERT_TRUE(ParseLines(table, {L"n", L"c", L"a", L"A", L"end of FILE", L"b", L"B"}));
    EXPECT_EQ(table.GetPairCount(), 1);

    CLangTable textStops;
    // Here the mark stands where the text for "b" should be, so that key is dropped and one pair
    // remains.
    ASSERT_TRUE(ParseLines(textStops, {L"n", L"c", L"a", L"A", L"b", L"End Of File", L"c", L"C"}));
    EXPECT_EQ(textStops.GetPairCount(), 1);

    // LF alone ends no line: the whole file is the name.
    CLangTable lfOnly;
    EXPECT_FALSE(ParseLines(lfOnly, {L"n", L"c", L"a", L"A"}, L"\n"));
    EXPECT_EQ(lfOnly.GetPairCount(), 0);
}

TEST(LangTable, EmptyLinesVanishAndTheLastLineKeepsItsCharacters)
{
    CLangTable table;
    // Had the empty line counted, it would have become the text of "key". The LF after each CR
    // must not end up in a key or text either.
    std::string bytes = LanguageFile({L"n", L"c", L"key", std::wstring(), L"text"}, L"\r\n");
    bytes += LanguageFile({L"last key"}, L"\r");
    // The last line has no CR and still has to arrive with its final letter.
    std::wstring tail = L"no final CR";
    bytes.append(reinterpret_cast<const char*>(tail.data()), tail.size() * sizeof(wchar_t));
    ASSERT_TRUE(table.Parse(reinterpret_cast<const wchar_t*>(bytes.data()), int(bytes.size())));
    EXPECT_EQ(table.GetPairCount(), 2);
    EXPECT_EQ(Translated(table, L"$key"), L"text");
    EXPECT_EQ(Translated(table, L"$lastkey"), L"no final CR");
}

TEST(LangTable, ShortOrOddInputReadsOnlyWholeCharacters)
{
    CLangTable table;
    EXPECT_FALSE(table.Parse(nullptr, 10));
    EXPECT_FALSE(table.Parse(L"x", 0));
    // A pending key without its text is dropped.
    EXPECT_FALSE(ParseLines(table, {L"n", L"c", L"key"}));

    // An odd length: the last byte is half a character and is not read.
    std::string bytes = LanguageFile({L"n", L"c", L"k"}) + std::string("v\0w", 3);
    CLangTable odd;
    ASSERT_TRUE(odd.Parse(reinterpret_cast<const wchar_t*>(bytes.data()), int(bytes.size())));
    EXPECT_EQ(Translated(odd, L"$k"), L"v");
}

TEST(LangTable, RepeatedKeysAnswerWithTheFirst)
{
    CLangTable table;
    ASSERT_TRUE(ParseLines(table, {L"n", L"c", L"Edit", L"first", L"E dit", L"second"}));
    // Both lines become the key "edit". Both are kept and counted, but a lookup stops at the
    // first.
    EXPECT_EQ(table.GetPairCount(), 2);
    EXPECT_EQ(Translated(table, L"$edit"), L"first");
}

TEST(LangTable, OverridesAreFoundByItemAndNameIgnoringCase)
{
    CLangTable table;
    const int32_t rect[4] = {1, 2, 3, 4};
    table.AddOverride(8, L"RECT", rect, sizeof(rect));
    // Sizes are in bytes: the letter and its ending zero take 4, so the stored value can be read
    // as a string again.
    table.AddOverride(8, L"caps", L"U", 2 * sizeof(wchar_t));
    table.AddOverride(8, L"Caps", L"L", 2 * sizeof(wchar_t));

    int size = 0;
    const void* found = table.FindOverride(8, L"rect", &size);
    ASSERT_NE(found, nullptr);
    // Four numbers of four bytes each.
    EXPECT_EQ(size, 16);
    EXPECT_EQ(static_cast<const int32_t*>(found)[3], 4);
    // "caps" and "Caps" are the same name here, and the one added first answers.
    EXPECT_STREQ(static_cast<const wchar_t*>(table.FindOverride(8, L"CAPS")), L"U");
    EXPECT_EQ(table.FindOverride(9, L"RECT"), nullptr);
    EXPECT_EQ(table.FindOverride(8, L"multiline"), nullptr);
}

TEST(LangTable, NormalizeLangKeyDropsBlanksAndStopsAtLineEnds)
{
    wchar_t out[kLangKeyLength];
    // Spaces go, wherever they stand, but the tab is kept.
    NormalizeLangKey(L" a b\tc ", out);
    EXPECT_STREQ(out, L"ab\tc");
    NormalizeLangKey(L"ab\rcd", out);
    EXPECT_STREQ(out, L"ab");
    NormalizeLangKey(std::wstring(100, L'x').c_str(), out);
    // At most 59 characters are written, which leaves the ending zero its place in the buffer.
    EXPECT_EQ(std::wstring(out).size(), 59u);
}
