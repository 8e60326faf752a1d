// The page lint: every skin page of the built program folder, read in each language the way the
// toolkit reads it, against the contract of the pages (data/skin/lookups.csv) and the palette.
// Failures name the page, the item and the language.
#include "PageLint.h"
#include "SkinElementSections.h"
#include "SkinTestSupport.h"
#include "framework/CBitmap.h"
#include "framework/CWnd.h"
#include "skin/GUIItem.h"
#include "skin/GUIItemList.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinResourceCache.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the lookup table: a page's file name, the name of an item a program looks up on it,
// and the element tag that item must have.
struct Lookup
{
    std::string page, item, element;
};

// Splits a comma-separated file into rows of fields. Blank lines and lines starting with # are
// dropped before anything is counted. There is no quoting, so a comma ends a field wherever it
// stands, and a final empty field is not stored: "a,b," gives two fields. A file that does not
// open gives no rows.
std::vector<std::vector<std::string>> ReadTable(const char* path)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream fieldStream(line);
        std::string field;
        while (std::getline(fieldStream, field, ','))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

std::vector<Lookup> ReadLookups()
{
    std::vector<Lookup> lookups;
    auto rows = ReadTable(SKIN_LOOKUPS_FILE);
    // Comment lines are already gone, so row 0 is the first real line of the file. The loop starts
    // at 1 to pass over it and does not run at all on an empty table. Only rows of exactly three
    // fields become lookups.
    for (size_t i = 1; i < rows.size(); ++i) // the header row
        if (rows[i].size() == 3)
            lookups.push_back({rows[i][0], rows[i][1], rows[i][2]});
    return lookups;
}

// The section each kind of item element stands in.
const std::map<std::string, std::string> kSectionOf = [] {
    // Filled once from the shared section table. The tests use the result in two ways: to find the
    // parent an element must have, and, through count(), to tell item elements from other tags.
    std::map<std::string, std::string> sections;
    for (const SkinElementSection& entry : kSkinElementSections)
        sections[entry.element] = entry.section;
    return sections;
}();

// Child elements whose text names a picture in skins\.
const std::set<std::string> kPictureTags
    = {"BACKGROUND", "MASK",      "SBMN",        "SBMO",        "SBMD",      "SBMDS",      "SBMM",
       "BMPDATA",    "MARK",      "MDBMP_KEYDN", "MDBMP_KEYUP", "MDBMP_CLK", "MDBMP_CLKH", "MDBMP_MSE",
       "MDBMP_MSEH", "VSBMP_TOP", "VSBMP_BOT",   "VSBMP_AUP",   "VSBMP_ADN", "VSBMP_SPN",  "VSBMP_TMB"};

// Every colour of the palette file, by value.
std::set<COLORREF> PaletteColours()
{
    // Roles that share a colour collapse into one entry here, which is enough for the question of
    // whether a colour belongs to the palette. Tests that need the role or the name read the
    // palette themselves.
    std::set<COLORREF> colours;
    for (const PaletteColour& entry : ReadPalette(SKIN_PALETTE_FILE))
        colours.insert(entry.colour);
    return colours;
}

// The assignment display's icons, which the toolkit loads by these names.
const LPCWSTR kDisplayIcons[] = {L"icon_asskey_default.bmp", L"icon_asskey_single_key.bmp", L"icon_asskey_macro.bmp",
                                 L"icon_asskey_profile.bmp", L"icon_asskey_app.bmp"};

// The id selects the language table; the name appears only in failure messages.
struct Language
{
    const char* name;
    int id;
};
const Language kLanguages[] = {{"English", 341}, {"German", 346}};

CString Utf8(const char* text)
{
    return CString::FromUtf8(text);
}

// A loaded page together with its document. The root is only a handle into the document's tree, so
// it is valid just as long as the document lives. Holding the document by pointer keeps its
// address fixed while PageFile objects are moved into and within a vector.
struct PageFile
{
    std::string name;
    std::unique_ptr<pugi::xml_document> document;
    pugi::xml_node root;
};

// Sets up the global skin state that each test reads: vocabulary, program folder and language
// tables. It also holds a screen device context for measuring text and the CPageLint that does the
// shared checks.
class PageLint : public testing::Test
{
protected:
    void SetUp() override
    {
        InitVocabularyTables();
        // Language.xml is named below without a folder, so the program folder is set before it is
        // loaded.
        SetProgramFolder(BuiltProgramFolder());
        SetSelectedLanguageId(-1);
        LoadSkinPage(&m_languages, L"Language.xml", nullptr);
        m_dc = GetDC(nullptr);
    }
    void TearDown() override
    {
        ReleaseDC(nullptr, m_dc);
        // The current table is global and several tests leave the last language selected, so it is
        // cleared here to keep one test from affecting the next.
        SetCurrentLangTable(nullptr);
        ResetLanguageState();
    }

    // Every page of xml\ but the two item lists of start-up.
    std::vector<PageFile> Pages()
    {
        // The pages are read from disk again on each call, so a test that needs them several times
        // keeps the result. The list is empty when the search finds no file.
        std::vector<PageFile> pages;
        WIN32_FIND_DATAW found;
        const CString folder = GetProgramFolder() + L"xml\\";
        HANDLE search = FindFirstFileW((folder + L"*.xml").GetString(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return pages;
        // FindFirstFileW has already delivered the first match, so the body runs before the next
        // one is asked for.
        do {
            const CString name(found.cFileName);
            if (name == L"Language.xml" || name == L"KeyboardLayout.xml")
                continue;
            PageFile page;
            page.name = name.ToUtf8();
            page.document = std::make_unique<pugi::xml_document>();
            // Failures here use EXPECT because the ASSERT macros return without a value and cannot
            // stand in a function that returns the pages. A page that fails to load is still added
            // to the list.
            EXPECT_TRUE(page.document->load_file((folder + name).GetString())) << page.name;
            // A page may have one of three root elements. The first one found is kept, since the
            // test on page.root skips the remaining names.
            for (const char* root : {"KEYBOARD", "GUIPANEL", "ITEMLIST"})
                if (!page.root)
                    page.root = page.document->child(root);
            EXPECT_TRUE(page.root) << page.name << ": no root";
            pages.push_back(std::move(page));
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return pages;
    }

    // Searches depth first below the root and returns the first element with that name, whatever
    // its tag; the caller checks the tag. A node without a name attribute reads as an empty
    // string, so the item name must not be empty. No match gives a null node, which tests as
    // false.
    static pugi::xml_node FindItem(const pugi::xml_node& root, const std::string& item)
    {
        return root.find_node([&](const pugi::xml_node& n) { return item == n.attribute("name").value(); });
    }

    // The size a page's items must lie in: a window page's background, or for the pages the
    // configurator loads into its main window (tab pages, key pages) the main window's.
    CSize PageSize(const PageFile& page)
    {
        const char* background = page.root.child("BACKGROUND").text().get();
        // compare() returns 0 for equal strings, so the negation means that the page is a GUIPANEL
        // and is measured by its own background.
        if (!std::string(page.root.name()).compare("GUIPANEL")) {
            CBitmap* bitmap = GetSkinBitmap(SkinText(background).Trim());
            // A picture that cannot be had gives a size of zero, which the caller asserts against
            // before it checks any item.
            return bitmap ? bitmap->GetSize() : CSize();
        }
        pugi::xml_document main;
        main.load_file((GetProgramFolder() + L"xml\\MainPage.xml").GetString());
        CBitmap* bitmap = GetSkinBitmap(SkinText(main.child("GUIPANEL").child("BACKGROUND").text().get()).Trim());
        return bitmap ? bitmap->GetSize() : CSize();
    }

    // The pixels of the window a page is shown in: a window page's background, or the main
    // window's for the pages the configurator loads into it.
    std::vector<unsigned> Background(const PageFile& page, CSize* size)
    {
        // Declared outside the branch because root may come to point into this document and is
        // still read after the branch ends.
        pugi::xml_document main;
        pugi::xml_node root = page.root;
        if (std::string(root.name()) != "GUIPANEL") {
            main.load_file((GetProgramFolder() + L"xml\\MainPage.xml").GetString());
            root = main.child("GUIPANEL");
        }
        CBitmap* bitmap = GetSkinBitmap(SkinText(root.child("BACKGROUND").text().get()).Trim());
        *size = CSize();
        // BitmapPixels also fills in the size. Without a bitmap the size stays zero and the vector
        // is empty, and callers can test for that.
        return bitmap ? BitmapPixels(bitmap, size) : std::vector<unsigned>();
    }

    CString Translated(const CString& text) { return CPageLint::Translated(text); }
    HFONT PageFont(const pugi::xml_node& root, const pugi::xml_node& element) { return m_lint.PageFont(root, element); }
    CSize Measure(HFONT font, const CString& text) { return m_lint.Measure(font, text); }

    // Returns the height the text takes when broken into lines of the given width. DT_CALCRECT
    // makes DrawTextW draw nothing and instead extend the bottom of the box, which starts at 0, so
    // the bottom is the height.
    int WrappedHeight(HFONT font, const CString& text, int width)
    {
        HGDIOBJ old = SelectObject(m_dc, font);
        RECT box = {0, 0, width, 0};
        CString copy = text;
        DrawTextW(m_dc, copy.GetBuffer(), copy.GetLength(), &box, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
        copy.ReleaseBuffer();
        // The earlier font goes back into the shared device context, so the caller's font is not
        // left selected in it.
        SelectObject(m_dc, old);
        return box.bottom;
    }

    CGUIItemList m_languages;
    HDC m_dc = nullptr;
    CPageLint m_lint{SKIN_PALETTE_FILE};
};

TEST_F(PageLint, EveryPageTheProgramsLoadHasTheItemsTheyLookUp)
{
    // Kept for the whole test, because the items found below are handles into these documents.
    auto pages = Pages();
    std::set<std::string> listed;
    for (const Lookup& lookup : ReadLookups()) {
        listed.insert(lookup.page);
        auto page = std::find_if(pages.begin(), pages.end(), [&](const PageFile& p) { return p.name == lookup.page; });
        // Stops the test here, since the iterator is dereferenced on the next line. The item is
        // asserted for the same reason before its tag and parent are read.
        ASSERT_NE(page, pages.end()) << lookup.page << " is missing";
        auto item = FindItem(page->root, lookup.item);
        ASSERT_TRUE(item) << lookup.page << " lacks " << lookup.item;
        EXPECT_EQ(lookup.element, item.name()) << lookup.page << " " << lookup.item;
        // Tags that are not in the section table have no fixed parent to compare with and are
        // passed over.
        if (kSectionOf.count(lookup.element)) {
            EXPECT_EQ(kSectionOf.at(lookup.element), item.parent().name()) << lookup.page << " " << lookup.item;
        }
        // The name must also be known to the skin vocabulary, which answers -1 for a name it does
        // not have.
        EXPECT_NE(LookupSkinItemId(Utf8(lookup.item.c_str())), -1) << lookup.item;
    }
    // The opposite direction: a page on disk that no row of the lookup table mentions is reported
    // as well, so the table and the folder must agree both ways.
    for (const PageFile& page : pages) {
        EXPECT_TRUE(listed.count(page.name)) << page.name << " is loaded by no program";
    }

    // The key pages are the ones the layouts name.
    pugi::xml_document layouts;
    ASSERT_TRUE(layouts.load_file((GetProgramFolder() + L"xml\\KeyboardLayout.xml").GetString()));
    // Each layout gives the file name of its key page in kbditems, and that name must be among the
    // pages gathered from the lookup table.
    for (auto layout : layouts.child("ITEMLIST").child("KBLAYOUTLIST").children("KBLAYOUT")) {
        EXPECT_TRUE(listed.count(layout.attribute("kbditems").value())) << layout.attribute("kbditems").value();
    }

    // Window pages load with their background and mask, in either language.
    CWnd window;
    // A bare popup without WS_VISIBLE, so nothing appears on screen. It serves as the window the
    // pages are loaded into.
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    for (const Language& language : kLanguages) {
        // The language is chosen before loading, so that the page is built with that language's
        // table in force.
        SetCurrentLangTable(FindLanguageTable(language.id));
        for (const PageFile& page : pages) {
            if (std::string(page.root.name()) != "GUIPANEL")
                continue;
            CGUIItemList items;
            LoadSkinPage(&items, Utf8(page.name.c_str()), &window);
            // Asserted, not just expected, because the entries at 0 and 1 are dereferenced next.
            ASSERT_GE(items.GetCount(), 2) << page.name << " " << language.name;
            EXPECT_EQ(items.GetAt(0)->id, 0) << page.name;
            EXPECT_EQ(items.GetAt(0)->kind, GUIITEM_PANELBITMAP) << page.name;
            EXPECT_EQ(items.GetAt(1)->id, 1) << page.name;
            EXPECT_EQ(items.GetAt(1)->kind, GUIITEM_PANELBITMAP) << page.name;
            // The items are destroyed after each page, while the window they were loaded into
            // still exists.
            DestroyGUIItemList(&items);
        }
    }
    window.DestroyWindow();
}

TEST_F(PageLint, EveryNameColourPictureAndFontIsKnownAndLoads)
{
    const std::set<COLORREF> palette = PaletteColours();
    ASSERT_FALSE(palette.empty());
    for (const PageFile& page : Pages()) {
        // The self part of the path matters: it takes in the root element, so the colours set on
        // the page itself are checked too.
        for (auto node : page.root.select_nodes("descendant-or-self::*")) {
            auto element = node.node();
            const std::string tag = element.name();
            const std::string where = page.name + " " + tag + " " + element.attribute("name").value();
            // These tags must carry a name with a known id: the item elements of the section
            // table, and two further tags that are not in it.
            if (kSectionOf.count(tag) || tag == "BMPINFO" || tag == "KEYBOARDDEF") {
                EXPECT_NE(ReadSkinItemId(element), -1) << where << ": unknown name";
            }
            for (auto attribute : element.attributes()) {
                // A toolkit colour by its name, or a colour of the palette by its value.
                COLORREF exact = 0;
                // The value is first tried as a hex colour, and exact holds a result only if that
                // succeeds. A colour attribute that does not parse falls through to the lookup by
                // name below.
                if (IsColourAttribute(attribute.name()) && ParseHexColour(attribute.value(), &exact)) {
                    EXPECT_TRUE(palette.count(exact)) << where << " " << attribute.name() << ": not the palette's";
                } else if (IsColourAttribute(attribute.name())) {
                    EXPECT_NE(LookupColour(Utf8(attribute.value())), kUnknownColour)
                        << where << " " << attribute.name();
                }
            }
            if (kPictureTags.count(tag)) {
                EXPECT_NE(GetSkinBitmap(SkinText(element.text().get()).Trim()), nullptr)
                    << where << ": picture " << element.text().get();
            }
            if (tag == "FONT") {
                CSkinResource* file
                    = GetSkinResourceCache().GetResource(SkinText(element.text().get()).Trim().GetString(), 4);
                // The resource must exist before its handle can be read. A null handle then means
                // that the font file itself did not load.
                ASSERT_NE(file, nullptr);
                EXPECT_NE(file->handle, nullptr) << where << ": font file " << element.text().get();
            }
        }
    }
    // No page element has to name these icons, so the walk over the pages cannot be relied on to
    // reach them and they are loaded directly.
    for (LPCWSTR icon : kDisplayIcons) {
        EXPECT_NE(GetSkinBitmap(icon), nullptr) << CString(icon).ToUtf8();
    }
}

TEST_F(PageLint, TheShippedFontIsTheOneThePagesName)
{
    for (const PageFile& page : Pages()) {
        for (auto font : page.root.child("FONTLIST").children("FONT")) {
            // PageFont works from an element that uses a font, so the first element whose fontid
            // matches the font's name is looked up. This also shows up a font that is declared but
            // used nowhere.
            pugi::xml_node user = page.root.find_node([&](const pugi::xml_node& n) {
                return std::string(font.attribute("name").value()) == n.attribute("fontid").value();
            });
            ASSERT_TRUE(user) << page.name << ": font " << font.attribute("name").value() << " used by no item";
            HGDIOBJ old = SelectObject(m_dc, PageFont(page.root, user));
            WCHAR face[LF_FACESIZE] = {};
            // GDI silently substitutes another face when the requested one is not available.
            // Asking the device context gives the face really selected, so comparing it with the
            // page's typeface exposes a substitution.
            GetTextFaceW(m_dc, LF_FACESIZE, face);
            TEXTMETRICW metrics = {};
            GetTextMetricsW(m_dc, &metrics);
            SelectObject(m_dc, old);
            EXPECT_EQ(Utf8(font.attribute("typeface").value()), CString(face)) << page.name;
            // The weight is likewise that of the selected font, compared with the number the page
            // asks for in boldlevel.
            EXPECT_EQ(metrics.tmWeight, font.attribute("boldlevel").as_int())
                << page.name << " " << font.attribute("name").value();
        }
    }
}

TEST_F(PageLint, EveryTextKeyHasATranslationInEveryLanguage)
{
    for (const PageFile& page : Pages()) {
        for (auto node : page.root.select_nodes("descendant-or-self::*")) {
            auto element = node.node();
            std::vector<std::string> texts;
            for (const char* attribute : {"caption", "textkey", "tooltip"})
                texts.push_back(element.attribute(attribute).value());
            const std::string tag = element.name();
            // These elements carry their text as content, not in an attribute, so it is collected
            // separately.
            if (tag == "LISTCOLUMN" || tag == "LISTPANELITEM" || tag == "COMBOITEM")
                texts.push_back(element.text().get());
            for (const std::string& text : texts) {
                // Only texts that begin with $ or # are treated as language keys; others are
                // literal and need no translation. An absent attribute reads as empty and is
                // skipped, which also keeps text[0] from being read on an empty string.
                if (text.empty() || (text[0] != '$' && text[0] != '#'))
                    continue;
                for (const Language& language : kLanguages) {
                    CString out;
                    EXPECT_TRUE(FindLanguageTable(language.id)->Translate(Utf8(text.c_str()).GetString(), &out))
                        << page.name << " " << element.attribute("name").value() << ": " << text << " in "
                        << language.name;
                }
            }
        }
    }
}

TEST_F(PageLint, EveryMouseEventOfAMacroHasItsPressAndReleaseTexts)
{
    // The macro event list names a mouse event by the button's language key followed by "Down" or
    // "Up" (the recorder's names, and those of events handed in from the middleware).
    const char* buttons[]
        = {"$LeftButton",      "$RightButton",     "$Wheel",         "$RightSideButton1", "$RightSideButton2",
           "$LeftSideButton1", "$LeftSideButton2", "$CenterButton1", "$CenterButton2",    "$ScrollUp",
           "$ScrollDown",      "$ThumbGrid1",      "$ThumbGrid2",    "$ThumbGrid3",       "$ThumbGrid4",
           "$ThumbGrid5",      "$ThumbGrid6",      "$ThumbGrid7",    "$ThumbGrid8",       "$ThumbGrid9",
           "$ThumbGrid10",     "$ThumbGrid11",     "$ThumbGrid12",   "$Button4",          "$Button5"};
    for (const Language& language : kLanguages) {
        for (const char* button : buttons) {
            for (const char* state : {"Down", "Up"}) {
                CString out;
                // The key is the button's name with the state appended: "$Wheel" and "Down" give
                // "$WheelDown". With 25 buttons, two states and two languages this makes 100
                // lookups.
                EXPECT_TRUE(FindLanguageTable(language.id)->Translate(Utf8(button) + Utf8(state), &out))
                    << button << state << " in " << language.name;
            }
        }
    }
}

TEST_F(PageLint, EveryTextFitsItsItemInEveryLanguage)
{
    for (const Language& language : kLanguages) {
        // Must come before any text is translated, because Translated takes no language and works
        // with the current table.
        SetCurrentLangTable(FindLanguageTable(language.id));
        for (const PageFile& page : Pages()) {
            for (auto node : page.root.select_nodes("descendant-or-self::*")) {
                auto element = node.node();
                const std::string tag = element.name();
                const std::string where
                    = page.name + " " + element.attribute("name").value() + " (" + language.name + ")";
                // A RECT element holds left, top, width and height, so after reading, right is the
                // width and bottom the height, not edges.
                const RECT box = ReadRectElement(element.child("RECT"));
                const int width = box.right, height = box.bottom;
                CString text;
                int room = width;
                bool multiline = element.attribute("multiline").as_int() == 1;
                if (tag == "BUTTON") {
                    // A button without a caption attribute has no text to measure.
                    if (!element.attribute("caption"))
                        continue;
                    text = Translated(Utf8(element.attribute("caption").value()));
                    // Twelve pixels of the width are kept free of text, so a button 100 wide must
                    // hold its caption in 88.
                    room = width - 12;
                } else if (tag == "TEXTITEM") {
                    text = Translated(Utf8(element.attribute("textkey").value()));
                    const bool leftSingle = !multiline && ReadJustifyAttr(element) == L'L';
                    // A left-justified single line loses five pixels of its width. Other text
                    // items may use the full width.
                    room = width - (leftSingle ? 5 : 0);
                } else {
                    continue;
                }
                // Done after translating and before measuring, because the capitals of the
                // translated text have their own widths. An absent attribute yields an empty
                // string, whose first character is the terminator, so reading index 0 is valid.
                if (element.attribute("caps").value()[0] == 'U')
                    text.MakeUpper();
                HFONT font = PageFont(page.root, element);
                ASSERT_NE(font, nullptr) << where << ": no font";
                // Wrapped text items are judged by height alone at the given width. Multiline
                // buttons do not come in here and are measured line by line below.
                if (multiline && tag == "TEXTITEM") {
                    EXPECT_LE(WrappedHeight(font, text, room), height) << where << ": " << text.ToUtf8();
                    continue;
                }
                // A caption breaks at its first literal "\n".
                const int lineBreak = text.Find(L"\\n");
                // The break is two characters, a backslash and an n, hence the skip of 2. For
                // "Save\nAll" the break is at 4, so the lines are "Save" and "All", which starts
                // at 6. A second break would stay in the second line as text.
                std::vector<CString> lines = {lineBreak < 0 ? text : text.Left(lineBreak)};
                if (lineBreak >= 0)
                    lines.push_back(text.Mid(lineBreak + 2));
                int total = 0;
                for (const CString& line : lines) {
                    const CSize size = Measure(font, line);
                    // Each line must fit the width by itself, while the heights add up: two lines
                    // of 14 need an item at least 28 high.
                    EXPECT_LE(size.cx, room) << where << ": \"" << line.ToUtf8() << "\" is " << size.cx << " wide";
                    total += size.cy;
                }
                EXPECT_LE(total, height) << where << ": " << text.ToUtf8() << " is " << total << " high";
            }
            // List headings and menu entries.
            for (auto column : page.root.select_nodes("//LISTCTRL/LISTCOLUMN")) {
                auto element = column.node();
                const CString heading = Translated(SkinText(element.text().get()).Trim());
                // The font belongs to the list control, not to the column, so the parent element
                // is passed. The width is the column's own, less 12: a column of 80 leaves 68 for
                // its heading.
                HFONT font = PageFont(page.root, element.parent());
                EXPECT_LE(Measure(font, heading).cx, element.attribute("width").as_int() - 12)
                    << page.name << " " << element.attribute("name").value() << " (" << language.name << ")";
            }
            for (auto panel : page.root.select_nodes("//LISTPANEL")) {
                auto element = panel.node();
                // Every entry of a list panel shares the panel's font and width, so both are read
                // once. An entry may use the width less 16.
                const int width = ReadRectElement(element.child("RECT")).right;
                HFONT font = PageFont(page.root, element);
                for (auto entry : element.child("LISTPANELITEMS").children("LISTPANELITEM")) {
                    const CString text = Translated(SkinText(entry.text().get()).Trim());
                    EXPECT_LE(Measure(font, text).cx, width - 16)
                        << page.name << " " << element.attribute("name").value() << " " << text.ToUtf8() << " ("
                        << language.name << ")";
                }
            }
        }
    }
}

TEST_F(PageLint, EveryKeyLegendFitsItsCapInEveryLanguage)
{
    for (const Language& language : kLanguages) {
        SetCurrentLangTable(FindLanguageTable(language.id));
        // LegendFaults gets only the page's root, so the language has to be in force already. Each
        // text it returns becomes a separate failure.
        for (const PageFile& page : Pages())
            for (const std::string& fault : m_lint.LegendFaults(page.root))
                ADD_FAILURE() << page.name << " " << fault << " (" << language.name << ")";
    }
}

// A legend of one character (a letter, a digit, a symbol) is as large as every other one in the
// same language: a key whose legend is a word in one language and a symbol in another takes the
// large font through its language's override.
TEST_F(PageLint, OneCharacterLegendsShareOneFontInEveryLanguage)
{
    for (const Language& language : kLanguages) {
        CLangTable* table = FindLanguageTable(language.id);
        SetCurrentLangTable(table);
        for (const PageFile& page : Pages()) {
            // Groups the names of a page's one-character keys by the font they end up with. The
            // map is new for each page and language, so different pages may use different fonts.
            std::map<std::string, std::vector<std::string>> keysByFont;
            for (auto key : page.root.child("KBDKEYLIST").children("KBDKEY")) {
                const CString legend = Translated(Utf8(key.attribute("caption").value()));
                // The length is that of the translated legend, so the same key can count in one
                // language and be left out in another.
                if (legend.GetLength() != 1)
                    continue;
                std::string font = key.attribute("fontid").value();
                int size = 0;
                // A language table can replace an attribute of a single item, found by the item's
                // id and the attribute's name. When it has a fontid for this key, that one takes
                // the place of the page's.
                const auto* replaced = static_cast<const wchar_t*>(
                    table->FindOverride(LookupSkinItemId(Utf8(key.attribute("name").value())), L"fontid", &size));
                if (replaced && size > 0)
                    font = CString(replaced).ToUtf8();
                keysByFont[font].push_back(key.attribute("name").value());
            }
            // With one font, or no such keys, there is nothing to report. Otherwise every group is
            // listed with its size and first key: groups of 40 and 1 point at once to the odd key.
            if (keysByFont.size() > 1)
                for (const auto& [font, keys] : keysByFont)
                    ADD_FAILURE() << page.name << " (" << language.name << "): " << keys.size() << " in " << font
                                  << ", the first " << keys.front();
        }
    }
}

TEST_F(PageLint, EveryColourOfAPageIsAPaletteColour)
{
    for (const PageFile& page : Pages())
        for (const std::string& fault : m_lint.ColourFaults(page.root))
            ADD_FAILURE() << page.name << " " << fault;
}

TEST_F(PageLint, PicturesMeetTheAreasTheToolkitPaintsInTheirColour)
{
    for (const PageFile& page : Pages())
        for (const std::string& fault : m_lint.SeamFaults(page.root))
            ADD_FAILURE() << page.name << " " << fault;
}

TEST_F(PageLint, TextReadsAgainstItsGround)
{
    for (const PageFile& page : Pages()) {
        CSize size;
        const std::vector<unsigned> background = Background(page, &size);
        // An empty vector means that the background picture gave no pixels, and contrast cannot be
        // judged without them.
        ASSERT_FALSE(background.empty()) << page.name;
        for (const std::string& fault : m_lint.ContrastFaults(page.root, background, size))
            ADD_FAILURE() << page.name << " " << fault;
    }
}

TEST_F(PageLint, MenusStandApartFromWhatTheyCover)
{
    for (const PageFile& page : Pages()) {
        CSize size;
        const std::vector<unsigned> background = Background(page, &size);
        for (const std::string& fault : m_lint.MenuFaults(page.root, background))
            ADD_FAILURE() << page.name << " " << fault;
    }
}

TEST_F(PageLint, EveryItemLiesInsideItsPageOrItsPicture)
{
    for (const PageFile& page : Pages()) {
        const CSize pageSize = PageSize(page);
        ASSERT_GT(pageSize.cx, 0) << page.name;
        std::map<std::string, CSize> pictures; // bitmap items, which can hold other items
        // Sizes of the page's bitmap items by name. An item with a windowid lies in one of them,
        // so its limits are the picture's and not the page's.
        for (auto item : page.root.child("BITMAPLIST").children("BITMAPITEM")) {
            const RECT box = ReadRectElement(item.child("RECT"));
            pictures[item.attribute("name").value()] = CSize(box.right, box.bottom);
        }
        for (auto node : page.root.select_nodes("descendant::*[RECT]")) {
            auto element = node.node();
            const std::string tag = element.name();
            if (!kSectionOf.count(tag) && tag != "CBOX")
                continue;
            if (tag == "LISTPANEL")
                continue; // a list panel gives only the size of the popup it opens
            CSize room = pageSize;
            std::string within = element.attribute("windowid").value();
            // Keys do not carry the windowid themselves; it stands once on the key list that
            // contains them.
            if (tag == "KBDKEY")
                within = element.parent().attribute("windowid").value();
            if (!within.empty()) {
                // Asserted before the subscript below, which would otherwise add an unknown name
                // to the map with a size of zero.
                ASSERT_TRUE(pictures.count(within)) << page.name << ": " << within;
                room = pictures[within];
            }
            const RECT box = ReadRectElement(element.child("RECT"));
            // The parent's name is appended so that an element without a name of its own can still
            // be found from the message.
            const std::string where = page.name + " " + tag + " " + element.attribute("name").value()
                + element.parent().attribute("name").value();
            EXPECT_GE(box.left, 0) << where;
            EXPECT_GE(box.top, 0) << where;
            EXPECT_GT(box.right, 0) << where;
            EXPECT_GT(box.bottom, 0) << where;
            // Left plus width is the right edge, and it may touch the limit: an item at 100 with a
            // width of 50 fits a page 150 wide but not one of 149.
            EXPECT_LE(box.left + box.right, room.cx) << where;
            EXPECT_LE(box.top + box.bottom, room.cy) << where;
        }
    }
}

TEST_F(PageLint, KeyItemsAgreeWithTheKeyDefinitionAndDoNotOverlap)
{
    for (const PageFile& page : Pages()) {
        if (std::string(page.root.name()) != "KEYBOARD")
            continue;
        auto header = page.root.child("KEYBOARDDEF");
        const std::string keys = ReadFileBytes(GetProgramFolder() + L"bin\\" + Utf8(header.attribute("file").value()));
        ASSERT_GE(keys.size(), 4u) << page.name;
        // The definition's key names, in the file's layout: count, then per key its UTF-16 name.
        std::multiset<std::wstring> defined;
        size_t at = 4;
        for (int i = 0, count = *reinterpret_cast<const int*>(keys.data()); i < count && at + 4 <= keys.size(); ++i) {
            const int length = *reinterpret_cast<const int*>(keys.data() + at);
            defined.insert(std::wstring(reinterpret_cast<const wchar_t*>(keys.data() + at + 4), size_t(length / 2)));
            // Steps over one key record: the length field, the name, 4 more bytes and a block of
            // 160. The length counts bytes, so a name of three characters has length 6, and the
            // record after the one at 4 starts at 4 + 4 + 6 + 4 + 160 = 178.
            at += 4 + size_t(length) + 4 + 4 * 10 * 4;
        }
        std::multiset<std::wstring> placed;
        std::set<std::string> items;
        std::vector<RECT> boxes;
        for (auto key : page.root.child("KBDKEYLIST").children("KBDKEY")) {
            const std::string name = key.attribute("name").value();
            placed.insert(Utf8(key.attribute("kbddefid").value()).GetString());
            // insert() reports false when the name is already in the set, which is how a repeated
            // item is noticed.
            EXPECT_TRUE(items.insert(name).second) << page.name << ": " << name << " repeats";
            RECT box = ReadRectElement(key.child("RECT"));
            // Turns width and height into right and bottom edges, the form IntersectRect expects.
            box.right += box.left;
            box.bottom += box.top;
            // Each key is compared with the ones before it, so every pair is tested once. Right
            // and bottom edges are exclusive: a key from 0 to 40 and its neighbour from 40 to 80
            // touch without overlapping.
            for (const RECT& other : boxes) {
                RECT overlap;
                EXPECT_FALSE(IntersectRect(&overlap, &box, &other)) << page.name << ": " << name << " overlaps a key";
            }
            boxes.push_back(box);
            // The key's close-up for the assignment display is the same place on the picture.
            const RECT picture = ReadRectElement(key.child("BMPINFO").child("RECT"));
            EXPECT_EQ(picture.left, box.left) << name;
            EXPECT_EQ(picture.top, box.top) << name;
        }
        // Compares both ways at once: a key of the definition missing from the page fails, and so
        // does one on the page that is not defined.
        EXPECT_EQ(placed, defined) << page.name;
    }
}

TEST_F(PageLint, AWindowShowsTheSeeThroughColourExactlyWhereItsMaskCutsAwayWithoutFringes)
{
    const unsigned kKey = 0xFF00FF, kWhite = 0xFFFFFF;
    for (const PageFile& page : Pages()) {
        if (std::string(page.root.name()) != "GUIPANEL")
            continue;
        CSize faceSize, maskSize;
        CBitmap* face = GetSkinBitmap(SkinText(page.root.child("BACKGROUND").text().get()).Trim());
        CBitmap* mask = GetSkinBitmap(SkinText(page.root.child("MASK").text().get()).Trim());
        ASSERT_TRUE(face && mask) << page.name;
        const auto facePixels = BitmapPixels(face, &faceSize), maskPixels = BitmapPixels(mask, &maskSize);
        // Both pictures are walked with one index below, which is only valid when their sizes are
        // equal.
        ASSERT_TRUE(faceSize.cx == maskSize.cx && faceSize.cy == maskSize.cy) << page.name;
        int wrong = 0, fringes = 0;
        for (size_t i = 0; i < facePixels.size(); ++i) {
            const unsigned pixel = facePixels[i];
            // Adds one when just one of the two conditions holds: a white mask pixel over an
            // ordinary face pixel, or a key-coloured face pixel where the mask is not white.
            // Counting gives one failure per page instead of one per pixel.
            wrong += (maskPixels[i] == kWhite) != (pixel == kKey);
            // A blend of the key colour with the window's own colours: strong red and blue, weak green.
            const unsigned r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // The exact key colour is left out, since it is wanted. For example, 0xC040C0 counts
            // as a fringe because green 64 is below half of 192, while 0xC080C0 does not, as 128
            // is above 96.
            fringes += pixel != kKey && r > 0x80 && b > 0x80 && g < r / 2 && g < b / 2;
        }
        EXPECT_EQ(wrong, 0) << page.name << ": pixels where face and mask disagree";
        EXPECT_EQ(fringes, 0) << page.name << ": near-magenta pixels the colour key leaves";
    }
}

TEST_F(PageLint, PaletteColoursThatPagesNameAreTheToolkitsColours)
{
    int named = 0;
    for (const PaletteColour& entry : ReadPalette(SKIN_PALETTE_FILE)) {
        // An entry without a name is a colour of the palette alone, with no toolkit colour to
        // compare it with.
        if (entry.name.empty())
            continue;
        ++named;
        const COLORREF colour = LookupColour(Utf8(entry.name.c_str()));
        ASSERT_NE(colour, kUnknownColour) << entry.role << " " << entry.name;
        EXPECT_EQ(entry.colour, colour) << entry.role << " " << entry.name;
    }
    // Keeps the test from passing on a palette that is empty or names no toolkit colour, where the
    // loop would compare nothing.
    EXPECT_GT(named, 0);
}

TEST_F(PageLint, PictureSurfacesAreOfTheWidgetsFamilyOfGreys)
{
    // Indexed by role, unlike the set of values used elsewhere, because the checks below compare
    // particular roles. If a role is repeated, its last entry counts.
    std::map<std::string, COLORREF> palette;
    for (const PaletteColour& entry : ReadPalette(SKIN_PALETTE_FILE))
        palette[entry.role] = entry.colour;
    // Buttons and keycaps are raised like the fields and lists, edged like them.
    EXPECT_EQ(palette["raised"], palette["widget_field"]);
    EXPECT_EQ(palette["hairline"], palette["widget_border"]);
    // The widgets' greys are neutral; so are the surfaces of the pictures around them.
    for (const char* role : {"window", "panel", "raised", "raised_over", "raised_down", "hairline", "edge_light"}) {
        ASSERT_TRUE(palette.count(role)) << role;
        const COLORREF colour = palette[role];
        // A grey is neutral when its three channels are equal: 48, 48, 48 passes and 48, 48, 49
        // does not.
        EXPECT_TRUE(GetRValue(colour) == GetGValue(colour) && GetGValue(colour) == GetBValue(colour)) << role;
    }
}

} // namespace
