// The data the build lays out in the program folder, read the way the programs read it.
#include "SkinTestSupport.h"
#include "skin/GUIItemList.h"
#include "skin/KeyCapture.h"
#include "skin/KeyboardDef.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/KeyboardLayoutSetting.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinResource.h"
#include "skin/SkinResourceCache.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Fixture that runs the tests against the folder the build fills. The vocabulary tables and the
// folder are set before each test body, because name lookups and page loading go through them.
class ProgramData : public testing::Test
{
protected:
    void SetUp() override
    {
        InitVocabularyTables();
        SetProgramFolder(BuiltProgramFolder());
    }
    void TearDown() override
    {
        // The layout manager and the language state are process-wide, while the item lists in the
        // tests are locals. Clearing both keeps one test's selection from reaching the next.
        GetKeyboardLayoutManager().ClearSettings();
        ResetLanguageState();
    }
};

// Every language key the programs and their skin texts ask for.
const LPCWSTR kLanguageKeys[] = {
    L"$cut",
    L"$copy",
    L"$paste",
    L"$undo",
    L"$all",
    L"$find",
    L"$new",
    L"$print",
    L"$save",
    L"$swapwindows",
    L"$closewindow",
    L"$lockpc",
    L"$openexplorer",
    L"$run",
    L"$showdesktop",
    L"$zoomin",
    L"$zoomout",
    L"$defaultkey",
    L"$SingleKey",
    L"$macro",
    L"$launchprogram",
    L"$LaunchProgram",
    L"$profile",
    L"$profile1",
    L"$profile2",
    L"$profile3",
    L"$profile4",
    L"$profile5",
    L"$profileup",
    L"$profiledown",
    L"$click",
    L"$menu",
    L"$universalscrolling",
    L"$Double-Click",
    L"$buttonoff",
    L"$advanced",
    L"$on-the-flysensitivity",
    L"$SensitivityStageUp",
    L"$SensitivityStageDown",
    L"$dpistage1",
    L"$dpistage2",
    L"$dpistage3",
    L"$dpistage4",
    L"$dpistage5",
    L"$Backward",
    L"$Forward",
    L"$scrollup",
    L"$scrolldown",
    L"$ScrollUp",
    L"$ScrollDown",
    L"$LeftButton",
    L"$RightButton",
    L"$Wheel",
    L"$Button4",
    L"$Button5",
    L"$CenterButton1",
    L"$CenterButton2",
    L"$LeftSideButton1",
    L"$LeftSideButton2",
    L"$RightSideButton1",
    L"$RightSideButton2",
    L"$ThumbGrid1",
    L"$ThumbGrid2",
    L"$ThumbGrid3",
    L"$ThumbGrid4",
    L"$ThumbGrid5",
    L"$ThumbGrid6",
    L"$ThumbGrid7",
    L"$ThumbGrid8",
    L"$ThumbGrid9",
    L"$ThumbGrid10",
    L"$ThumbGrid11",
    L"$ThumbGrid12",
    L"$secondsdelay",
    L"$InsertDelay",
    L"$Edit",
    L"$Delete",
    L"$Rename",
    L"$Preview",
    L"$Stop",
    L"$StopRecordingMacroEvents",
    L"$SetActive",
    L"$CreateProfile",
    L"$Import",
    L"$ImportProfile",
    L"$Export",
    L"$RestoreDefault",
    L"$AssignApplication",
    L"$UnassignApplication",
    L"$VelmoFerroglint",
    L"$LoadFerroglintConfigurator",
    L"$CloseTrayIcon",
    L"$ApplyChanges",
    L"$SaveProfile",
};

} // namespace

// Loading the language page fills the list and also makes each table findable by its id. Both
// tables are then asked for the same key list, so a key added to one language file alone fails for
// the other.
TEST_F(ProgramData, EveryLanguageTranslatesEveryKey)
{
    CGUIItemList languages;
    ASSERT_TRUE(LoadSkinPage(&languages, L"Language.xml", nullptr));
    ASSERT_EQ(languages.GetCount(), 2);
    for (int id : {LookupLanguageId(L"English"), LookupLanguageId(L"German")}) {
        CLangTable* table = FindLanguageTable(id);
        // An ASSERT, because the table is dereferenced right below; the key checks are EXPECTs, so
        // that one run reports each missing key.
        ASSERT_NE(table, nullptr) << id;
        for (LPCWSTR key : kLanguageKeys) {
            CString text;
            EXPECT_TRUE(table->Translate(key, &text)) << id << " " << CString(key).ToUtf8();
        }
    }
    CString text;
    // The loop above only shows that a key has some entry. This compares one text word for word,
    // and finds its table by the literal id instead of by name.
    FindLanguageTable(346)->Translate(L"$SaveProfile", &text);
    EXPECT_EQ(text, L"Profil speichern");
}

// A captured key reads as its cap on the keyboard picture in each language, not as the system names
// it; a letter, whose cap follows the layout, keeps the system's name.
TEST_F(ProgramData, CapturedKeysReadAsTheirCaps)
{
    CGUIItemList languages;
    ASSERT_TRUE(LoadSkinPage(&languages, L"Language.xml", nullptr));
    struct Case
    {
        // The virtual key, the scan code without its prefix, and the flag that parts keys sharing
        // a scan code: 0x1D is the left Ctrl without the flag and the right Ctrl with it.
        UINT vk, make;
        BOOL extended;
        LPCWSTR english, german;
    };
    // Pause and Num Lock both come with scan code 0x45 and no extended flag, so only the virtual
    // key can tell them apart here.
    const Case cases[] = {
        {VK_RETURN, 0x1C, FALSE, L"Enter", L"Enter"},
        {VK_CONTROL, 0x1D, FALSE, L"Ctrl", L"Strg"},
        {VK_CONTROL, 0x1D, TRUE, L"Ctrl", L"Strg"},
        {VK_SHIFT, 0x36, FALSE, L"Shift", L"\u21E7"},
        {VK_PRIOR, 0x49, TRUE, L"Pg Up", L"Bild \u2191"},
        {VK_DELETE, 0x53, TRUE, L"Del", L"Entf"},
        {VK_PAUSE, 0x45, FALSE, L"Pse", L"Pse"},
        {VK_NUMLOCK, 0x45, FALSE, L"Num", L"Num"},
        {VK_LEFT, 0x4B, TRUE, L"\u2190", L"\u2190"},
        {VK_ESCAPE, 0x01, FALSE, L"Esc", L"Esc"},
        {VK_F5, 0x3F, FALSE, L"F5", L"F5"},
    };
    for (const Case& c : cases) {
        for (int language : {0, 1}) {
            // GetKeyDisplayName takes no language, so the current table must be switched before
            // each call.
            SetCurrentLangTable(FindLanguageTable(LookupLanguageId(language ? L"German" : L"English")));
            CString name;
            GetKeyDisplayName(c.vk, name, c.make, c.extended);
            // The reference c points into the array, so the pointer difference is the number of
            // the failing row. Both texts are turned to UTF-8 to print readably.
            EXPECT_EQ(name.ToUtf8(), CString(language ? c.german : c.english).ToUtf8()) << &c - cases;
        }
    }
    CString system, shown;
    // GetKeyNameTextW expects the scan code in bits 16 to 23 of its argument, as in a key message:
    // 0x1E becomes 0x1E0000. The name depends on the layout in use, so it is fetched instead of
    // written down.
    ASSERT_GT(GetKeyNameTextW(0x1E << 16, system.GetBuffer(64), 64), 0);
    system.ReleaseBuffer();
    // German is still the current table from the loop's last pass, so the system's name has to win
    // although a language is set.
    GetKeyDisplayName('A', shown, 0x1E, FALSE);
    EXPECT_EQ(shown.ToUtf8(), system.ToUtf8());
}

// The pixels of a text drawn in a face, white on black, 14 pixels high.
std::vector<COLORREF> Rendered(LPCWSTR face, LPCWSTR text)
{
    constexpr int w = 48, h = 24;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen and not the memory DC. A fresh memory DC holds a
    // one-pixel monochrome bitmap, and a bitmap compatible with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // Without antialiasing the edges bring in no blended shades. If no font has this face name,
    // GDI picks another one, so the caller has to load the skin's fonts first.
    HFONT font = CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, VARIABLE_PITCH, face);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, w, h};
    // A new bitmap's pixels are undefined. The fill makes two renderings of the same text compare
    // equal.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 2, 2, text, lstrlenW(text));
    std::vector<COLORREF> pixels;
    // Row by row, 48 * 24 = 1152 values, so two equal vectors mean the same picture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    // The old objects go back first, because a bitmap or font should not be deleted while it is
    // selected into a DC.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// A name in a script the skin's faces lack shows in glyphs of its own, as the system's font linking
// gives it on Windows, not as the empty box of a character that no face has.
TEST_F(ProgramData, NamesInAnyScriptShowInTheSkinsFaces)
{
    // Loading through the process cache makes the faces available to CreateFontW by name.
    // Otherwise the comparison below could run on a substitute font.
    for (LPCWSTR file : {L"DejaVuSans.ttf", L"DejaVuSansCondensed.ttf"}) {
        CSkinResource* loaded = GetSkinResourceCache().GetResource(file, SKINRES_FONT);
        ASSERT_TRUE(loaded && loaded->handle) << CString(file).ToUtf8();
    }
    // Chinese, Japanese, Korean and two emoji. Emoji of the basic plane: Wine draws no character
    // beyond it (a surrogate pair) in any face, linked or not.
    const LPCWSTR texts[] = {L"\x4E2D", L"\x3042", L"\xD55C", L"\x2B50", L"\x26BD"};
    for (LPCWSTR face : {L"DejaVu Sans", L"DejaVu Sans Condensed"}) {
        const std::vector<COLORREF> box = Rendered(face, L"\x0378"); // a code point no face has
        // An empty text leaves the canvas black. If the missing character also drew nothing, the
        // comparisons below would only tell a glyph from an empty canvas.
        ASSERT_NE(box, Rendered(face, L"")) << "no box drawn for a missing character";
        for (LPCWSTR text : texts)
            EXPECT_NE(Rendered(face, text), box) << CString(face).ToUtf8() << " " << CString(text).ToUtf8();
    }
}

// Selects each layout through the manager, then opens the key page it names and that page's two
// key files directly. The keys on the page are checked against the parsed definition, and the
// counts against each other.
TEST_F(ProgramData, LayoutsNameTheirKeyPagesAndEveryKeyIsDefined)
{
    CGUIItemList layouts;
    ASSERT_TRUE(LoadSkinPage(&layouts, L"KeyboardLayout.xml", nullptr));
    // The order matters to the last check of the test, which expects the layout of code 3 to be
    // the active one.
    for (int code : {0, 3}) {
        const int id = LookupKeyboardLayoutItemId(code);
        ASSERT_TRUE(GetKeyboardLayoutManager().SelectLayout(id)) << code;
        CKeyboardLayoutSetting* setting = GetKeyboardLayoutManager().GetActiveSetting();
        ASSERT_NE(setting, nullptr);

        // Each page names its own key files: read them afresh for this layout.
        pugi::xml_document page;
        ASSERT_TRUE(page.load_file((GetProgramFolder() + L"xml\\" + setting->keyPage).GetString()));
        // For a missing element or attribute pugixml returns an empty handle, so these chains need
        // no null checks.
        auto keyboard = page.child("KEYBOARD");
        auto header = keyboard.child("KEYBOARDDEF");
        const std::string keys
            = ReadFileBytes(GetProgramFolder() + L"bin\\" + CString::FromUtf8(header.attribute("file").value()));
        const std::string defaults
            = ReadFileBytes(GetProgramFolder() + L"bin\\" + CString::FromUtf8(header.attribute("kbddefaults").value()));
        CKeyboardDef definition;
        ASSERT_TRUE(definition.Parse(reinterpret_cast<const BYTE*>(keys.data()), int(keys.size())));
        ASSERT_TRUE(definition.ReadDefaults(reinterpret_cast<const BYTE*>(defaults.data()), int(defaults.size())));

        size_t placed = 0;
        for (auto key = keyboard.child("KBDKEYLIST").child("KBDKEY"); key; key = key.next_sibling("KBDKEY")) {
            const CString name = CString::FromUtf8(key.attribute("kbddefid").value());
            const int item = LookupSkinItemId(CString::FromUtf8(key.attribute("name").value()));
            // The definition is searched by the hash of a key's name, not by the text.
            EXPECT_NE(definition.FindKey(HashString(name)), nullptr) << name.ToUtf8();
            // The keyboard's item ids are checked as one range bounded by these two names, so a
            // key bound to some other control of the skin fails here.
            EXPECT_GE(item, LookupSkinItemId(L"BUTTON_KB_ESC")) << name.ToUtf8();
            EXPECT_LE(item, LookupSkinItemId(L"BUTTON_KB_LANG1_HANG_ENG")) << name.ToUtf8();
            ++placed;
        }
        // Each placed key was looked up above. With equal counts, no key of the definition is left
        // off the page, as long as the page names none twice.
        EXPECT_EQ(placed, definition.GetKeys().size());
        EXPECT_EQ(placed, code == 0 ? 104u : 105u);
    }
    // The last layout selected stays active.
    EXPECT_EQ(GetKeyboardLayoutManager().GetActiveSetting()->layoutId, L"00000407");
}
