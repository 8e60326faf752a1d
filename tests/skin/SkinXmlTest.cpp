/*
 * Tests what the page loader makes of XML pages: which elements become items, which are dropped,
 * and which pages fail as a whole. Each test writes a page into a temporary program folder, loads
 * it from there and inspects the item list. Much of the outcome lands outside that list, in the
 * language map, the keyboard layout manager and the one keyboard definition, so the tests query
 * those as well. The tests that need real key files point the program folder at the build's output
 * for a while.
 */
#include "skin/SkinXml.h"

#include "SkinTestSupport.h"
#include "skin/GUIItemList.h"
#include "skin/KeyboardDef.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/KeyboardLayoutSetting.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/PanelBitmap.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

unsigned Grey(int, int)
{
    return 0x808080;
}

// Google Test makes a new fixture for each test, so every test starts with its own folder and an
// empty item list. The language, layout and keyboard state behind the free functions is not part
// of the fixture.
class SkinXml : public testing::Test
{
protected:
    void SetUp() override
    {
        InitVocabularyTables();
        folder.Write(L"lang\\English.txt", LanguageFile({L"English", L"c", L"Apply", L"Apply"}));
        // The third line is the text to look up and the fourth its translation. The literal is
        // split after \x00dc because the b and e that follow are hex digits and would be taken
        // into the escape.
        folder.Write(L"lang\\German.txt",
                     LanguageFile({L"Deutsch", L"c", L"Apply",
                                   L"\x00dc"
                                   L"bernehmen"}));
        folder.Write(L"skins\\back.bmp", BitmapFile(4, 3, Grey));
        folder.Write(L"skins\\mask.bmp", BitmapFile(4, 3, Grey));
    }

    // Every call overwrites the same Page.xml. The list is not emptied first, so a test that
    // counts items needs one that is still empty.
    BOOL Load(const char* xml, CGUIItemList& items)
    {
        folder.WriteUtf8(L"xml\\Page.xml", xml);
        return LoadSkinXml(nullptr, folder.Path() + L"xml\\Page.xml", &items);
    }

    // Wraps one LANG element in a page and returns its table, or null when the element gave no
    // item. The first item belongs to this element only if the fixture's list was empty before the
    // call.
    CLangTable* LoadLanguage(const char* langElement)
    {
        std::string xml = std::string("<ITEMLIST><LANGLIST>") + langElement + "</LANGLIST></ITEMLIST>";
        EXPECT_TRUE(Load(xml.c_str(), items));
        return items.GetCount() ? static_cast<CLangTable*>(items.GetAt(0)) : nullptr;
    }

    TestProgramFolder folder;
    CGUIItemList items;
};

} // namespace

// Four entries give two tables. The spaces around the first file name are trimmed, while the
// unknown name and the missing file each drop their own entry without failing the page. The byte
// order mark before the declaration is accepted.
TEST_F(SkinXml, LanguageListFillsTablesAndTheLanguageMap)
{
    ASSERT_TRUE(Load("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><ITEMLIST><LANGLIST>"
                     "<LANG name=\"LANGUAGE_DEFAULT\" file=\" English.txt \"/>"
                     "<LANG name=\"LANGUAGE_GERMAN\" file=\"German.txt\"/>"
                     "<LANG name=\"NOT_AN_ITEM\" file=\"German.txt\"/>"
                     "<LANG name=\"LANGUAGE_FRENCH\" file=\"Missing.txt\"/>"
                     "</LANGLIST></ITEMLIST>",
                     items));
    ASSERT_EQ(items.GetCount(), 2);
    auto* german = static_cast<CLangTable*>(items.GetAt(1));
    EXPECT_EQ(german->id, 346);
    EXPECT_EQ(german->kind, GUIITEM_LANGUAGE);
    EXPECT_EQ(german->window, nullptr);
    EXPECT_EQ(FindLanguageTable(346), german);
    EXPECT_EQ(FindLanguageTable(341), items.GetAt(0));
    EXPECT_EQ(FindLanguageTable(344), nullptr);
    CString text;
    // The $ and the lower case do not matter to the lookup: $apply finds the line Apply of
    // German.txt.
    EXPECT_TRUE(german->Translate(L"$apply", &text));
    EXPECT_EQ(text,
              L"\x00dc"
              L"bernehmen");
    // A data page's items have no window, so a search for none finds the first.
    EXPECT_EQ(FindGUIItemByHwnd(&items, nullptr), items.GetAt(0));
}

// With 346, the id of LANGUAGE_GERMAN, selected beforehand, the default language is passed over
// although its file exists. The one item is therefore German, at index 0.
TEST_F(SkinXml, SelectedLanguageReadsOnlyThatLanguage)
{
    SetSelectedLanguageId(346);
    ASSERT_TRUE(Load("<ITEMLIST><LANGLIST><LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt\"/>"
                     "<LANG name=\"LANGUAGE_GERMAN\" file=\"German.txt\"/></LANGLIST></ITEMLIST>",
                     items));
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_EQ(items.GetAt(0)->id, 346);
}

// The order of the elements matters here, because an override without a name depends on those
// before it. The ids used below are 8 for BUTTON_OK, 9 for BUTTON_APPLY, 10 for BUTTON_CANCEL and
// 6 for BUTTON_HELP.
TEST_F(SkinXml, LanguageFontsAndOverrides)
{
    CLangTable* table = LoadLanguage(
        "<LANG name=\"LANGUAGE_GERMAN\" file=\"German.txt\">"
        "<LANGFONT fontsearch=\"FONT_ARIAL10\" fontreplace=\"FONT_ARIAL12\"/>"
        "<LANGFONT fontsearch=\"FONT_ARIAL14\" fontreplace=\"NO_FONT\"/>"
        "<LANGOVERRIDE name=\"UNKNOWN\" caps=\"U\"/>"
        "<LANGOVERRIDE caps=\"U\" multiline=\"1\"/>"
        "<LANGOVERRIDE name=\"BUTTON_OK\" caps=\"U\"/>"
        "<LANGOVERRIDE caps=\"L\" multiline=\"1\"/>"
        "<LANGOVERRIDE name=\"BUTTON_OK\" NAME=\"BUTTON_OK\"/>"
        "<LANGOVERRIDE name=\"BUTTON_APPLY\" caps=\"U\" multiline=\"1\"/>"
        "<LANGOVERRIDE name=\"BUTTON_CANCEL\"><RECT left=\"1\" top=\"2\" right=\"3\" bottom=\"4\"/></LANGOVERRIDE>"
        "<LANGOVERRIDE name=\"BUTTON_HELP\"><SBMO>over.bmp</SBMO><SBMN>normal.bmp</SBMN></LANGOVERRIDE>"
        "</LANG>");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetFontReplacement(244), 245);
    // The font whose replacement is NO_FONT reads back as 0.
    EXPECT_EQ(table->GetFontReplacement(247), 0);

    // The later element without a name also carries caps="L", yet the value stays U.
    EXPECT_STREQ(static_cast<const wchar_t*>(table->FindOverride(8, L"caps")), L"U");
    // The override without a name applies to the item of the one before.
    EXPECT_STREQ(static_cast<const wchar_t*>(table->FindOverride(8, L"MULTILINE")), L"1");
    // BUTTON_APPLY has caps followed by multiline in one element, and its caps is not found.
    EXPECT_EQ(table->FindOverride(9, L"caps"), nullptr);
    // The nameless override after UNKNOWN has no valid item to apply to, and nothing may be stored
    // under the id -1 of an unknown name.
    EXPECT_EQ(table->FindOverride(-1, L"caps"), nullptr);

    int size = 0;
    // A RECT child is stored in binary, not as text: four 32-bit integers in the order left, top,
    // right, bottom, which makes 16 bytes.
    auto rect = static_cast<const int32_t*>(table->FindOverride(10, L"RECT", &size));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(rect[0], 1);
    EXPECT_EQ(rect[3], 4);
    EXPECT_STREQ(static_cast<const wchar_t*>(table->FindOverride(6, L"SBMN")), L"normal.bmp");
    EXPECT_STREQ(static_cast<const wchar_t*>(table->FindOverride(6, L"SBMO")), L"over.bmp");
}

TEST_F(SkinXml, KeyboardLayoutsRegisterOnlyLayoutItems)
{
    ASSERT_TRUE(Load("<ITEMLIST><KBLAYOUTLIST>"
                     "<KBLAYOUT name=\"KBLAYOUT_GREEK\" kbdlayout=\"00000408\" kbditems=\"Greek.xml\"/>"
                     "<KBLAYOUT name=\"LANGUAGE_GERMAN\" kbdlayout=\"00000407\"/>"
                     "<KBLAYOUT kbdlayout=\"00000409\"/>"
                     "</KBLAYOUTLIST></ITEMLIST>",
                     items));
    // Three elements give two items. The second has no kbditems attribute, which reads as an empty
    // key page.
    ASSERT_EQ(items.GetCount(), 2);
    auto* greek = static_cast<CKeyboardLayoutSetting*>(items.GetAt(0));
    EXPECT_EQ(greek->kind, GUIITEM_KBLAYOUT);
    EXPECT_EQ(greek->layoutId, L"00000408");
    EXPECT_EQ(greek->keyPage, L"Greek.xml");
    EXPECT_EQ(static_cast<CKeyboardLayoutSetting*>(items.GetAt(1))->keyPage, L"");
    // 346 is the id of a language, so the manager has no layout under it; the failed selection
    // leaves no setting active.
    EXPECT_FALSE(GetKeyboardLayoutManager().SelectLayout(346));
    EXPECT_EQ(GetKeyboardLayoutManager().GetActiveSetting(), nullptr);
    // The manager outlives this test, so its settings are cleared for the tests that follow.
    GetKeyboardLayoutManager().ClearSettings();
}

TEST_F(SkinXml, RootsAndTheirRequiredHeaders)
{
    // KEYBOARD wins over GUIPANEL, and its definition must load.
    EXPECT_FALSE(Load("<GUIPANEL><BACKGROUND>back.bmp</BACKGROUND><MASK>mask.bmp</MASK></GUIPANEL>"
                      "<KEYBOARD><KEYBOARDDEF name=\"KBDDEF_WINDOWS\" file=\"none.kdf\"/></KEYBOARD>",
                      items));
    EXPECT_TRUE(items.IsEmpty());

    EXPECT_TRUE(Load("<GUIPANEL><MASK>mask.bmp</MASK><BACKGROUND> back.bmp </BACKGROUND>"
                     "<LANGLIST><LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt\"/></LANGLIST></GUIPANEL>",
                     items));
    // The page names the mask first, but the background still comes out as item 0 with id 0 and
    // the mask as item 1 with id 1. The language is the third item.
    ASSERT_EQ(items.GetCount(), 3);
    EXPECT_EQ(items.GetAt(0)->id, 0);
    EXPECT_EQ(items.GetAt(1)->id, 1);
    EXPECT_EQ(items.GetAt(0)->kind, GUIITEM_PANELBITMAP);
    EXPECT_NE(static_cast<CPanelBitmap*>(items.GetAt(0))->bitmapHandle, nullptr);
    EXPECT_EQ(FindGUIItemByHwnd(&items, nullptr), items.GetAt(0));

    CGUIItemList noMask;
    EXPECT_FALSE(Load("<GUIPANEL><BACKGROUND>back.bmp</BACKGROUND><MASK>missing.bmp</MASK>"
                      "<LANGLIST><LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt\"/></LANGLIST></GUIPANEL>",
                      noMask));
    // The background is read before the mask, so it stays in the list when the mask fails, and the
    // language list is not reached. A failed load can thus leave items behind.
    ASSERT_EQ(noMask.GetCount(), 1);
    EXPECT_EQ(noMask.GetAt(0)->id, 0);

    CGUIItemList other;
    EXPECT_FALSE(Load("<PAGE/>", other));
    EXPECT_FALSE(Load("<ITEMLIST>", other));
    EXPECT_FALSE(LoadSkinXml(nullptr, folder.Path() + L"xml\\Missing.xml", &other));
    EXPECT_FALSE(LoadSkinXml(nullptr, folder.Path() + L"xml\\Page.xml", nullptr));
    EXPECT_TRUE(other.IsEmpty());
}

// A page is refused for a second root element or for a reference to a character XML does not
// allow, wherever it stands. The last two pages have theirs in an X element that yields no item,
// and still nothing of the page is loaded. A zero reference matters most in a file name, since a
// NUL would end the name at English.txt and hide the rest.
TEST_F(SkinXml, APageThatIsNoWellFormedDocumentIsRefused)
{
    const char* const english = "<LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt\"/>";
    const std::string refused[] = {
        std::string("<ITEMLIST/><ITEMLIST><LANGLIST>") + english + "</LANGLIST></ITEMLIST>",
        std::string("<ITEMLIST><LANGLIST>") + english + "</LANGLIST></ITEMLIST><GUIPANEL/>",
        "<ITEMLIST><LANGLIST><LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt&#0;.exe\"/></LANGLIST></ITEMLIST>",
        "<ITEMLIST><LANGLIST><LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt&#x00;\"/></LANGLIST></ITEMLIST>",
        "<ITEMLIST><LANGLIST><LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt&#00000000000000000000000;\"/>"
        "</LANGLIST></ITEMLIST>",
        "<ITEMLIST><LANGLIST><LANG name=\"LANGUAGE_DEFAULT&#1;\" file=\"English.txt\"/></LANGLIST></ITEMLIST>",
        std::string("<ITEMLIST><LANGLIST>") + english + "</LANGLIST><X>&#xFFFE;</X></ITEMLIST>",
        std::string("<ITEMLIST><LANGLIST>") + english + "</LANGLIST><X>&#xD800;</X></ITEMLIST>",
    };
    for (const std::string& page : refused) {
        SCOPED_TRACE(page);
        // A new list for each page shows that this page added nothing, even where a valid LANG
        // comes before the bad part.
        CGUIItemList list;
        EXPECT_FALSE(Load(page.c_str(), list));
        EXPECT_TRUE(list.IsEmpty());
    }
    // References to characters that XML allows are read as ever.
    CLangTable* table
        = LoadLanguage("<LANG name=\"LANGUAGE_DEFAULT\" file=\"&#x45;nglish&#46;txt\"><X>&#9;&#x10FFFF;</X></LANG>");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(FindLanguageTable(341), table);
}

TEST_F(SkinXml, KeyboardPageLoadsTheDefinitionOnce)
{
    // The generated key files of the build, copied into this program folder.
    SetProgramFolder(BuiltProgramFolder());
    CGUIItemList keys;
    ASSERT_TRUE(LoadSkinPage(&keys, L"KeysUS.xml", nullptr));
    SetProgramFolder(folder.Path());
    CKeyboardDef& definition = GetKeyboardDef();
    EXPECT_TRUE(definition.IsLoaded());
    EXPECT_EQ(definition.id, LookupSkinItemId(L"KBDDEF_WINDOWS"));
    EXPECT_EQ(definition.kind, GUIITEM_KEYBOARDDEF);
    EXPECT_EQ(definition.window, nullptr);
    EXPECT_NE(definition.FindKey(HashString(L"Num Lock")), nullptr);
    EXPECT_EQ(definition.GetDefaultCode(HashString(L"Right Ctrl")).flag, 1);
    // The definition is kept apart from the page's items, so a search of the list by its id finds
    // nothing.
    EXPECT_EQ(FindGUIItemById(&keys, definition.id), nullptr);
}

// A key page's definition can be parsed ahead of its page, for code that reads keys by it while
// the page's windows are made: the page then keeps the definition as it was.
TEST_F(SkinXml, AKeyPagesDefinitionIsParsedAheadAndKeptByThePage)
{
    SetProgramFolder(BuiltProgramFolder());
    ASSERT_TRUE(LoadSkinKeyboardDef(BuiltProgramFolder() + L"xml\\KeysUS.xml"));
    // The record's address serves as the mark: if it is the same after the page has loaded, the
    // definition was not replaced.
    const KeyRecord* esc = GetKeyboardDef().FindKey(HashString(L"Esc"));
    ASSERT_NE(esc, nullptr);
    CGUIItemList keys;
    ASSERT_TRUE(LoadSkinPage(&keys, L"KeysUS.xml", nullptr));
    EXPECT_EQ(GetKeyboardDef().FindKey(HashString(L"Esc")), esc) << "the page parsed the definition again";
    SetProgramFolder(folder.Path());

    // The three failures are a well-formed page without a KEYBOARD root, a page that does not
    // exist, and a null path.
    folder.WriteUtf8(L"xml\\List.xml", "<ITEMLIST/>");
    EXPECT_FALSE(LoadSkinKeyboardDef(folder.Path() + L"xml\\List.xml"));
    EXPECT_FALSE(LoadSkinKeyboardDef(folder.Path() + L"xml\\None.xml"));
    EXPECT_FALSE(LoadSkinKeyboardDef(nullptr));
}

// A keyboard page needs a KEYBOARDDEF with a known name and a file that can be read. The pages
// lack, in turn, the element, the name, the file attribute and the file itself.
TEST_F(SkinXml, KeyboardDefinitionHeaderFailures)
{
    const char* pages[] = {
        "<KEYBOARD/>",
        "<KEYBOARD><KEYBOARDDEF file=\"k.kdf\"/></KEYBOARD>",
        "<KEYBOARD><KEYBOARDDEF name=\"KBDDEF_WINDOWS\"/></KEYBOARD>",
        "<KEYBOARD><KEYBOARDDEF name=\"KBDDEF_WINDOWS\" file=\"none.kdf\"/></KEYBOARD>",
        // An item list does not read a keyboard definition.
        "<ITEMLIST><KEYBOARDDEF name=\"KBDDEF_WINDOWS\" file=\"none.kdf\"/></ITEMLIST>",
    };
    for (const char* page : pages) {
        CGUIItemList list;
        // The result is not checked; what counts is that neither the definition nor the list holds
        // anything afterwards.
        Load(page, list);
        EXPECT_FALSE(GetKeyboardDef().IsLoaded()) << page;
        EXPECT_TRUE(list.IsEmpty()) << page;
    }
}

TEST_F(SkinXml, SameFileNameOfAnotherTypeDoesNotLendItsSize)
{
    // A larger file of the same name in skins\ is cached first; the key file must still be read
    // with its own length, which holds exactly its records.
    folder.Write(L"skins\\Keys.kdf", std::string(5000, 'x'));
    folder.Write(L"bin\\Keys.kdf", ReadFileBytes(BuiltProgramFolder() + L"bin\\KeysUS.kdf"));
    // Called only to bring the 5000-byte file into the cache under this name, so what it returns
    // is ignored.
    DibFromText(L"Keys.kdf");
    CGUIItemList list;
    EXPECT_TRUE(Load("<KEYBOARD><KEYBOARDDEF name=\"KBDDEF_WINDOWS\" file=\"Keys.kdf\"/></KEYBOARD>", list));
    EXPECT_NE(GetKeyboardDef().FindKey(HashString(L"Esc")), nullptr);
}

// The folder's own path holds the non-ASCII character. LoadSkinPage reports success even for a
// page that does not exist, so callers cannot detect a missing page by it; the item already in the
// list stays.
TEST_F(SkinXml, PageNamesWithNonAsciiFolderAndLoadSkinPageAlwaysSucceeds)
{
    folder.WriteUtf8(
        L"xml\\Language.xml",
        "<ITEMLIST><LANGLIST><LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt\"/></LANGLIST></ITEMLIST>");
    EXPECT_TRUE(LoadSkinPage(&items, L"Language.xml", nullptr));
    EXPECT_EQ(items.GetCount(), 1);
    EXPECT_TRUE(LoadSkinPage(&items, L"DoesNotExist.xml", nullptr));
    EXPECT_EQ(items.GetCount(), 1);
}
