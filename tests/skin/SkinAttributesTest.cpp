/*
 * Checks the functions that turn attributes and child elements of a skin page into numbers, flags,
 * colours, texts, rectangles and bitmaps. Each test parses a small piece of XML and passes its
 * root element to a reader. Some readers also take an item id and look in the current language
 * table, whose override for that item replaces the page's value if it has the right form. That
 * table is shared by the whole process, so tests set it and the fixture takes it back.
 */
#include "skin/SkinAttributes.h"

#include "SkinTestSupport.h"
#include "framework/CBitmap.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

class SkinAttributes : public testing::Test
{
protected:
    void SetUp() override { InitVocabularyTables(); }
    void TearDown() override { SetCurrentLangTable(nullptr); }

    // Parses into the fixture's one document, which drops the tree before it. A node from an
    // earlier call must not be used after the next one.
    pugi::xml_node Element(const char* xml)
    {
        document.load_string(xml);
        return document.first_child();
    }

    pugi::xml_document document;
};

unsigned Black(int, int)
{
    return 0;
}

} // namespace

TEST_F(SkinAttributes, Integers)
{
    // Reading skips leading blanks and stops at the first character that is no digit, so 12px
    // gives 12 and px12 gives 0. Values outside the int range stay at its ends. The smallest int
    // is written as a subtraction because 2147483648 does not fit an int.
    const struct
    {
        LPCWSTR text;
        int value;
    } cases[] = {
        {L"42", 42},
        {L"  -7", -7},
        {L"+5", 5},
        {L"12px", 12},
        {L"px12", 0},
        {L"", 0},
        {L"99999999999", 2147483647},
        {L"-99999999999", -2147483647 - 1},
        {L"- 3", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSkinInt(c.text), c.value) << CString(c.text).ToUtf8();
    auto e = Element("<X width=\"-4\" height=\"9\"/>");
    // A negative width becomes 0 instead of being passed on.
    EXPECT_EQ(ReadNonNegativeAttr(e, "width"), 0);
    EXPECT_EQ(ReadNonNegativeAttr(e, "height"), 9);
    EXPECT_EQ(ReadIntAttr(e, "missing"), 0);
}

TEST_F(SkinAttributes, FlagsCaseAndJustify)
{
    for (const char* yes : {"1", "t", "True", "y", "Yes"})
        EXPECT_TRUE(ReadIsCheckboxAttr(Element((std::string("<X ischeckbox=\"") + yes + "\"/>").c_str()))) << yes;
    for (const char* no : {"0", "false", "", "n"})
        EXPECT_FALSE(ReadInteractiveAttr(Element((std::string("<X interactive=\"") + no + "\"/>").c_str()))) << no;
    EXPECT_FALSE(ReadIsCheckboxAttr(Element("<X/>")));

    // The case of the value counts: Upper gives 1 and Lower gives 2, but upper gives 0, as if
    // nothing were asked for.
    EXPECT_EQ(ReadCapsAttr(Element("<X caps=\"Upper\"/>"), 8), 1);
    EXPECT_EQ(ReadCapsAttr(Element("<X caps=\"upper\"/>"), 8), 0);
    EXPECT_EQ(ReadCapsAttr(Element("<X caps=\"Lower\"/>"), 8), 2);
    EXPECT_EQ(ReadJustifyAttr(Element("<X justify=\"Centre\"/>")), L'C');
    // An unknown value falls back to left, the same as a missing attribute.
    EXPECT_EQ(ReadJustifyAttr(Element("<X justify=\"centre\"/>")), L'L');
    EXPECT_EQ(ReadJustifyAttr(Element("<X justify=\"R\"/>")), L'R');
    EXPECT_EQ(ReadJustifyAttr(Element("<X/>")), L'L');

    // The value is read as a number and must be exactly 1, so 01 passes while 2 and true do not.
    EXPECT_TRUE(ReadMultilineAttr(8, Element("<X multiline=\"01\"/>")));
    EXPECT_FALSE(ReadMultilineAttr(8, Element("<X multiline=\"2\"/>")));
    EXPECT_FALSE(ReadMultilineAttr(8, Element("<X multiline=\"true\"/>")));
    EXPECT_FALSE(ReadMultilineAttr(8, Element("<X/>")));
}

TEST_F(SkinAttributes, ItemNamesColoursAndTexts)
{
    // Item names are found without regard to case; an unknown name and a missing attribute both
    // give -1.
    EXPECT_EQ(ReadSkinItemId(Element("<X name=\"button_apply\"/>")), 9);
    EXPECT_EQ(ReadSkinItemId(Element("<X name=\"NOPE\"/>")), -1);
    EXPECT_EQ(ReadSkinItemId(Element("<X/>")), -1);

    COLORREF colour = 0x123;
    EXPECT_TRUE(ReadColourAttr(L"fontclr", Element("<X fontclr=\"white\"/>"), &colour));
    EXPECT_EQ(colour, COLORREF(0xFFFFFF));
    // An unknown colour name still counts as read and yields kUnknownColour. Only a missing
    // attribute returns false, and then the caller's value stays as it was.
    EXPECT_TRUE(ReadColourAttr(L"fontclr", Element("<X fontclr=\"pink\"/>"), &colour));
    EXPECT_EQ(colour, kUnknownColour);
    colour = 0x123;
    EXPECT_FALSE(ReadColourAttr(L"backclr", Element("<X fontclr=\"RED\"/>"), &colour));
    EXPECT_EQ(colour, COLORREF(0x123));

    // A colour given itself as #RRGGBB; anything else of that look is no colour.
    const struct
    {
        const char* element;
        COLORREF colour;
    } colours[]
        = {{"<X fontclr=\"#FF8A1F\"/>", RGB(0xFF, 0x8A, 0x1F)}, {"<X fontclr=\"#0b0B0c\"/>", RGB(0x0B, 0x0B, 0x0C)},
           {"<X fontclr=\"#FF8A1\"/>", kUnknownColour},         {"<X fontclr=\"#FF8A1F0\"/>", kUnknownColour},
           {"<X fontclr=\"#GG8A1F\"/>", kUnknownColour},        {"<X fontclr=\"FF8A1F\"/>", kUnknownColour}};
    for (const auto& c : colours) {
        EXPECT_TRUE(ReadColourAttr(L"fontclr", Element(c.element), &colour));
        EXPECT_EQ(colour, c.colour) << c.element;
    }

    CString tip;
    // The XML parser resolves the entities before the text arrives: &amp; becomes an ampersand,
    // and the codes 0x41 and 66 become A and B.
    EXPECT_TRUE(ReadTooltipAttr(Element("<X tooltip=\"$Edit &amp; &#x41;&#66;\"/>"), &tip));
    EXPECT_EQ(tip, L"$Edit & AB");
    EXPECT_FALSE(ReadTooltipAttr(Element("<X/>"), &tip));
    EXPECT_EQ(ReadElementText(Element("<X><![CDATA[ a<b ]]></X>")), L" a<b ");
    // The two bytes are the UTF-8 form of U+00FC, so they must come out as one wide character.
    EXPECT_EQ(ReadTextAttr(Element("<X caption=\"\xC3\xBC\"/>"), "caption"), L"\x00fc");
}

TEST_F(SkinAttributes, RectanglesAndTheirLanguageOverride)
{
    auto e = Element("<X><RECT left=\"10\" top=\"20\" right=\"100\" bottom=\"30\"/></X>");
    // With the last argument true, right and bottom are a width and a height: 10 + 100 = 110 and
    // 20 + 30 = 50. With false they are taken as edges.
    RECT r = ReadItemRect(8, e, true);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 110);
    EXPECT_EQ(r.bottom, 50);
    r = ReadItemRect(8, e, false);
    EXPECT_EQ(r.right, 100);
    r = ReadItemRect(8, Element("<X/>"), true);
    // The or of the four sides is 0 only if each of them is 0.
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    // An edge past the int range stays at its end instead of wrapping to the other side.
    r = ReadItemRect(
        8, Element("<X><RECT left=\"2147483000\" top=\"-2147483000\" right=\"5000\" bottom=\"-5000\"/></X>"), true);
    // 2147483000 + 5000 is 2147488000, past the largest int of 2147483647; the lower edge passes
    // the smallest one in the same way.
    EXPECT_EQ(r.right, INT_MAX);
    EXPECT_EQ(r.bottom, INT_MIN);
    r = ReadRectElement(Element("<rect left=\"1\"/>"));
    EXPECT_EQ(r.left, 1);
    r = ReadRectElement(Element("<SQUARE left=\"1\"/>"));
    EXPECT_EQ(r.left, 0);

    CLangTable table;
    const int32_t values[4] = {1, 2, 3, 4};
    table.AddOverride(8, L"RECT", values, sizeof(values));
    // A text stored under the same name is no rectangle: it is not read as one.
    table.AddOverride(9, L"rect", L"5", 2 * sizeof(wchar_t));
    SetCurrentLangTable(&table);
    r = ReadItemRect(8, Element("<X/>"), true);
    // The override is relative too: 1 + 3 = 4 and 2 + 4 = 6. The page gave no rectangle at all.
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 6);
    e = Element("<X><RECT left=\"10\" top=\"20\" right=\"100\" bottom=\"30\"/></X>");
    r = ReadItemRect(9, e, false);
    // The text under item 9 has 4 bytes and not the 16 of a rectangle, so the page's own values
    // are used.
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 100);
}

TEST_F(SkinAttributes, ALanguagesRectangleOfNegativeSizeOrPastTheRangeIsRefused)
{
    const struct
    {
        int32_t values[4];
        bool relative;
    } refused[] = {
        {{1, 2, -3, 4}, true},
        {{1, 2, 3, -4}, true},
        {{2147483000, 2, 5000, 4}, true},
        {{1, 2147483000, 3, 5000}, true},
        {{10, 2, 9, 4}, false},
        {{1, 20, 3, 19}, false},
    };
    const auto page = Element("<X><RECT left=\"10\" top=\"20\" right=\"100\" bottom=\"30\"/></X>");
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.values[0] << "," << c.values[1] << "," << c.values[2] << "," << c.values[3]
                                        << (c.relative ? " relative" : ""));
        CLangTable table;
        table.AddOverride(8, L"RECT", c.values, sizeof(c.values));
        SetCurrentLangTable(&table);
        const RECT r = ReadItemRect(8, page, c.relative);
        EXPECT_EQ(r.left, 10) << "the page's own rectangle";
        EXPECT_EQ(r.top, 20);
        EXPECT_EQ(r.right, c.relative ? 110 : 100);
        EXPECT_EQ(r.bottom, c.relative ? 50 : 30);
        // The table ends with this pass of the loop, so the global pointer to it is cleared first.
        SetCurrentLangTable(nullptr);
    }
    // An empty rectangle is a size of its own.
    CLangTable table;
    // Zero width and height are accepted: the edges fall together at 5 and 6, and the page's
    // rectangle is not used.
    const int32_t empty[4] = {5, 6, 0, 0};
    table.AddOverride(8, L"RECT", empty, sizeof(empty));
    SetCurrentLangTable(&table);
    const RECT r = ReadItemRect(8, page, true);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.bottom, 6);
}

TEST_F(SkinAttributes, CapsAndMultilineOverridesReplaceThePageValue)
{
    CLangTable table;
    table.AddOverride(8, L"caps", L"U", 2 * sizeof(wchar_t));
    table.AddOverride(8, L"multiline", L"1", 2 * sizeof(wchar_t));
    table.AddOverride(9, L"caps", "\x55\x00", 2); // no terminating NUL: not read as text
    SetCurrentLangTable(&table);
    // The language's U replaces the page's L, which gives 1.
    EXPECT_EQ(ReadCapsAttr(Element("<X caps=\"L\"/>"), 8), 1);
    EXPECT_TRUE(ReadMultilineAttr(8, Element("<X/>")));
    // The override of item 9 is passed over, so the page's L counts and gives 2.
    EXPECT_EQ(ReadCapsAttr(Element("<X caps=\"L\"/>"), 9), 2);
}

TEST_F(SkinAttributes, BitmapsNamedByChildTexts)
{
    TestProgramFolder folder;
    folder.Write(L"skins\\n.bmp", BitmapFile(2, 2, Black));
    folder.Write(L"skins\\thumb.bmp", BitmapFile(7, 3, Black));
    folder.Write(L"skins\\lang.bmp", BitmapFile(3, 3, Black));

    STATEBITMAPSET set;
    // The blanks around the file name are trimmed. One bitmap that loads is enough for success,
    // and the one that fails stays null. The rectangle is read as relative, hence 1 + 2 = 3.
    EXPECT_TRUE(ReadStateBitmapSet(Element("<B><SBMN> n.bmp </SBMN><SBMO>none.bmp</SBMO>"
                                           "<RECT left=\"1\" top=\"1\" right=\"2\" bottom=\"2\"/></B>"),
                                   8, &set));
    EXPECT_NE(set.normal, nullptr);
    EXPECT_EQ(set.over, nullptr);
    EXPECT_EQ(set.rect.right, 3);
    STATEBITMAPSET none;
    EXPECT_FALSE(ReadStateBitmapSet(Element("<B/>"), 8, &none));

    VSCROLLBITMAPS bars;
    // The result is the width of the thumb bitmap, 7 of 7 by 3.
    EXPECT_EQ(
        ReadVScrollBitmaps(
            Element("<L><VSCROLL><VSBMP_TOP>n.bmp</VSBMP_TOP><VSBMP_TMB>thumb.bmp</VSBMP_TMB></VSCROLL></L>"), &bars),
        7);
    EXPECT_NE(bars.top, nullptr);
    EXPECT_EQ(bars.bottom, nullptr);
    VSCROLLBITMAPS noThumb;
    // Without a thumb the result is 0, and the top bitmap is left null although the page names it.
    EXPECT_EQ(ReadVScrollBitmaps(Element("<L><VSCROLL><VSBMP_TOP>n.bmp</VSBMP_TOP></VSCROLL></L>"), &noThumb), 0);
    EXPECT_EQ(noThumb.top, nullptr);
    EXPECT_EQ(ReadVScrollBitmaps(Element("<L/>"), &noThumb), 0);

    CBitmap* a = nullptr;
    CBitmap* b = nullptr;
    // Each entry pairs an element name with the address of the pointer to fill, so the same list
    // serves for reading and for finding by name.
    const NamedBitmap list[] = {{L"SBMN", &a}, {L"MARK", &b}};
    ReadNamedBitmaps(Element("<B><SBMN>n.bmp</SBMN></B>"), list, 2);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(FindNamedBitmap(L"sbmn", list, 2), a);
    EXPECT_EQ(FindNamedBitmap(L"OTHER", list, 2), nullptr);

    CLangTable table;
    // The size is in bytes and includes the NUL: 8 characters and one more.
    table.AddOverride(8, L"SBMN", L"lang.bmp", 9 * sizeof(wchar_t));
    SetCurrentLangTable(&table);
    auto button = Element("<B><SBMN>n.bmp</SBMN></B>");
    // Comparing pointers works because the same name gives the same loaded bitmap. Item 9 has no
    // override and gets the bitmap its page names.
    EXPECT_EQ(ReadStateBitmapOverridable(8, L"SBMN", button), BitmapFromText(L"lang.bmp"));
    EXPECT_EQ(ReadStateBitmapOverridable(9, L"SBMN", button), BitmapFromText(L"n.bmp"));
    EXPECT_NE(DibFromText(L" thumb.bmp "), nullptr);
    // Starting at -1 shows that the failed call writes 0 itself.
    int size = -1;
    EXPECT_EQ(LanguageDataFromText(L"none.txt", &size), nullptr);
    EXPECT_EQ(size, 0);
}
