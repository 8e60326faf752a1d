// Measures the page loader against pugixml's own parse of the same file: a large skin page of
// about 600 items and the language list with its language files, each loaded repeatedly. Prints
// the time per load and the ratio; it checks nothing about time.
#include "SkinTestSupport.h"
#include "skin/GUIItemList.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/LanguageState.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"
#include "skin/SkinXml.h"
#include "tests/PreciseClock.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A page of 600 items: keyboard layouts and a few languages with overrides, the items this loader
// reads. Each language item parses its language file as well.
std::string LargePage()
{
    static const char* layouts[] = {"KBLAYOUT_ENGLISH", "KBLAYOUT_GERMAN", "KBLAYOUT_FRENCH",
                                    "KBLAYOUT_UK",      "KBLAYOUT_NORDIC", "KBLAYOUT_GREEK"};
    static const char* buttons[] = {"BUTTON_OK",     "BUTTON_APPLY",     "BUTTON_CANCEL",
                                    "BUTTON_KB_ESC", "TEXT_PROFILENAME", "BITMAP_KB_LANG1_HANG_ENG"};
    std::string page = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ITEMLIST>\n<LANGLIST>\n";
    for (int i = 0; i < 4; ++i) {
        page += "<LANG name=\"LANGUAGE_DEFAULT\" file=\"English.txt\">";
        for (int j = 0; j < 4; ++j)
            page += std::string("<LANGOVERRIDE name=\"") + buttons[(i + j) % 6] + "\" caps=\"U\"/>";
        page += "<LANGOVERRIDE name=\"BUTTON_OK\"><RECT left=\"1\" top=\"2\" right=\"30\" "
                "bottom=\"40\"/></LANGOVERRIDE>";
        page += "<LANGFONT fontsearch=\"FONT_ARIAL10\" fontreplace=\"FONT_ARIAL12\"/></LANG>\n";
    }
    page += "</LANGLIST>\n<KBLAYOUTLIST>\n";
    for (int i = 0; i < 596; ++i)
        page += std::string("<KBLAYOUT name=\"") + layouts[i % 6] + "\" kbdlayout=\"0000040" + std::to_string(i % 10)
            + "\" kbditems=\"Keys" + std::to_string(i) + ".xml\"/>\n";
    page += "</KBLAYOUTLIST>\n</ITEMLIST>\n";
    return page;
}

double ParseOnce(const CString& path)
{
    const double start = PreciseMs();
    pugi::xml_document document;
    document.load_file(path.GetString(), pugi::parse_default, pugi::encoding_utf8);
    return PreciseMs() - start;
}

double LoadOnce(const CString& path, int* items)
{
    CGUIItemList list;
    const double start = PreciseMs();
    LoadSkinXml(nullptr, path, &list);
    const double ms = PreciseMs() - start;
    *items = list.GetCount();
    GetKeyboardLayoutManager().ClearSettings();
    ResetLanguageState();
    return ms;
}

// The fastest of the rounds of each, alternating, so both see the same machine load and caches.
void Measure(const char* what, const CString& path, int rounds)
{
    int items = 0;
    double parse = 1e9;
    double load = 1e9;
    for (int i = 0; i < rounds; ++i) {
        parse = std::min(parse, ParseOnce(path));
        load = std::min(load, LoadOnce(path, &items));
    }
    std::printf("%-14s %4d items: load %8.3f ms, bare parse %8.3f ms, ratio %.2f\n", what, items, load, parse,
                parse > 0 ? load / parse : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    InitVocabularyTables();
    TestProgramFolder folder;
    // The language files of the build, read through the cache as the programs read them.
    for (LPCWSTR language : {L"English.txt", L"German.txt"})
        folder.Write(CString(L"lang\\") + language, ReadFileBytes(BuiltProgramFolder() + L"lang\\" + language));
    folder.Write(L"xml\\Large.xml", LargePage());
    folder.Write(L"xml\\Language.xml", ReadFileBytes(BuiltProgramFolder() + L"xml\\Language.xml"));

    Measure("large page", folder.Path() + L"xml\\Large.xml", rounds);
    Measure("languages", folder.Path() + L"xml\\Language.xml", rounds);
    return 0;
}
