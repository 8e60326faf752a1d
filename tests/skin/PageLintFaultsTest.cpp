// The page lint's checks each catch a bad page: small pages made here, with the fonts and pictures
// of the built program folder.
#include "PageLint.h"
#include "SkinTestSupport.h"

#include "skin/LanguageState.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

namespace {

class PageLintFaults : public testing::Test
{
protected:
    void SetUp() override
    {
        InitVocabularyTables();
        SetProgramFolder(BuiltProgramFolder());
        SetCurrentLangTable(nullptr);
    }

    pugi::xml_node Page(const std::string& xml)
    {
        EXPECT_TRUE(m_document.load_string(xml.c_str())) << xml;
        return m_document.first_child();
    }

    pugi::xml_document m_document;
    CPageLint m_lint{SKIN_PALETTE_FILE};
};

// A key page with one key of the given cap size and legend, in the shipped face at 12 pixels.
std::string KeyPage(int w, int h, const char* legend, bool multiline)
{
    return std::string("<KEYBOARD><FONTLIST><FONT name=\"FONT_ARIAL10\" typeface=\"DejaVu Sans\" pitch=\"12\" "
                       "boldlevel=\"400\">DejaVuSans.ttf</FONT></FONTLIST><KBDKEYLIST>"
                       "<KBDKEY name=\"BUTTON_KB_ESC\" fontid=\"FONT_ARIAL10\" caption=\"")
        + legend + "\"" + (multiline ? " multiline=\"1\"" : "") + "><RECT left=\"1\" top=\"1\" right=\""
        + std::to_string(w) + "\" bottom=\"" + std::to_string(h) + "\"/></KBDKEY></KBDKEYLIST></KEYBOARD>";
}

TEST_F(PageLintFaults, ALegendThatDoesNotFitItsCap)
{
    const struct
    {
        int w, h;
        const char* legend;
        bool multiline;
        size_t faults;
    } cases[] = {
        {30, 30, "Esc", false, 0},        {30, 30, "Backspace", false, 1}, // wider than the cap
        {100, 30, "Backspace", false, 0},                                  // the same legend on a wide cap
        {30, 30, "Pg\\nUp", true, 0},                                      // two short lines
        {30, 30, "Pg\\nDown", true, 1},                                    // the second line too wide
        {30, 20, "Pg\\nUp", true, 1},                                      // two lines on a low cap
        {30, 30, "Pg\\nUp", false, 1}, // without multiline the break is text on one line
        {38, 30, "Home", false, 0},    // about 30 wide: room enough on a cap of 38...
        {34, 30, "Home", false, 1},    // ...but on 34 it would touch the outline
    };
    for (const auto& c : cases) {
        const auto faults = m_lint.LegendFaults(Page(KeyPage(c.w, c.h, c.legend, c.multiline)));
        EXPECT_EQ(faults.size(), c.faults)
            << c.legend << " on " << c.w << "x" << c.h << (faults.empty() ? "" : ": " + faults[0]);
    }
}

TEST_F(PageLintFaults, AColourThePaletteDoesNotName)
{
    // RED is one of the toolkit's colours, but not the palette's; a value is allowed only when it is
    // one of the palette's (the accent, in any case).
    const auto faults = m_lint.ColourFaults(Page("<ITEMLIST><TEXTLIST>"
                                                 "<TEXTITEM name=\"TEXT_A\" fontclr=\"WHITE\" fontclrhi=\"RED\"/>"
                                                 "<TEXTITEM name=\"TEXT_B\" fontclr=\"NOSUCHCOLOUR\"/>"
                                                 "<TEXTITEM name=\"TEXT_C\" bdrclrhi=\"#ff8a1f\"/>"
                                                 "<TEXTITEM name=\"TEXT_D\" bdrclrhi=\"#FF8A1E\"/>"
                                                 "</TEXTLIST></ITEMLIST>"));
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("TEXT_A fontclrhi: RED"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("TEXT_B fontclr: NOSUCHCOLOUR"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("TEXT_D bdrclrhi: #FF8A1E"), std::string::npos) << faults[2];
}

TEST_F(PageLintFaults, APictureThatMeetsAToolkitAreaInAnotherColour)
{
    // The shipped scroll-bar parts and event icons are drawn on the lists' ground (DARKGREY2) and
    // the highlighted row (DARKGREY); on any other ground they leave a seam.
    const std::string scroll = "<VSCROLL><VSBMP_TMB>scroll_thumb.bmp</VSBMP_TMB></VSCROLL>";
    const struct
    {
        const char* what;
        std::string page;
        size_t faults;
    } cases[] = {
        {"list on its ground", "<LISTCTRL backclr=\"DARKGREY2\">" + scroll + "</LISTCTRL>", 0},
        {"list on black", "<LISTCTRL backclr=\"BLACK2\">" + scroll + "</LISTCTRL>", 1},
        {"drop-down list on its ground", "<COMBO backclr=\"DARKGREY2\"><CLIST>" + scroll + "</CLIST></COMBO>", 0},
        {"drop-down list on black", "<COMBO backclr=\"BLACK2\"><CLIST>" + scroll + "</CLIST></COMBO>", 1},
        {"event icons on their rows",
         "<MACRODISPLAY backclr=\"DARKGREY2\" "
         "backclrhi=\"DARKGREY\"><MDBMP_CLK>event_delay_widget_field.bmp</MDBMP_CLK>"
         "<MDBMP_CLKH>event_delay_widget_field_selected.bmp</MDBMP_CLKH></MACRODISPLAY>",
         0},
        {"event icons with rows swapped",
         "<MACRODISPLAY backclr=\"DARKGREY\" "
         "backclrhi=\"DARKGREY2\"><MDBMP_CLK>event_delay_widget_field.bmp</MDBMP_CLK>"
         "<MDBMP_CLKH>event_delay_widget_field_selected.bmp</MDBMP_CLKH></MACRODISPLAY>",
         2},
        {"display framed in the area's colour",
         "<BITMAPWINDOW><RECT left=\"0\" top=\"0\" right=\"168\" bottom=\"120\"/>"
         "<SBMDS>display_area_160x112.bmp</SBMDS><SBMN>display_hairline_168x120.bmp</SBMN></BITMAPWINDOW>",
         0},
        {"display framed in another colour",
         "<BITMAPWINDOW><RECT left=\"0\" top=\"0\" right=\"168\" bottom=\"120\"/>"
         "<SBMDS>display_area_160x112.bmp</SBMDS><SBMN>popup_420x220_background.bmp</SBMN></BITMAPWINDOW>",
         1},
    };
    for (const auto& c : cases) {
        const auto faults = m_lint.SeamFaults(Page("<ITEMLIST>" + c.page + "</ITEMLIST>"));
        EXPECT_EQ(faults.size(), c.faults) << c.what << (faults.empty() ? "" : ": " + faults[0]);
    }
}

} // namespace

TEST_F(PageLintFaults, TextThatDoesNotReadAgainstItsGround)
{
    // A 4 x 4 window of #161616, the text item over all of it.
    const std::vector<unsigned> window(16, 0x161616);
    const struct
    {
        const char* text;  // fontclr, fontclrhi, disbfontclr of the text item
        const char* field; // fontclr, backclr, disbfontclr, disbbackclr of a field
        size_t faults;
    } cases[] = {
        {R"(fontclr="WHITE" fontclrhi="WHITE" disbfontclr="#737A84")",
         R"(fontclr="WHITE" backclr="DARKGREY2" disbfontclr="#737A84" disbbackclr="DARKGREY2")", 0},
        {R"(fontclr="MIDGREY")", R"(fontclr="WHITE" backclr="DARKGREY2")", 1}, // secondary text at 3.6:1
        {R"(fontclr="#8B939E")", R"(fontclr="WHITE" backclr="DARKGREY2")", 0},
        {R"(fontclr="WHITE" disbfontclr="DARKGREY")", R"(fontclr="WHITE" backclr="DARKGREY2")", 1}, // 1.6:1
        {R"(fontclr="#737A84" disbfontclr="#8B939E")", R"(fontclr="WHITE" backclr="DARKGREY2")",
         2}, // the enabled text too dim, the disabled one brighter than it
        {R"(fontclr="WHITE")", R"(fontclr="WHITE" backclr="DARKGREY2" disbfontclr="MIDGREY" disbbackclr="DARKGREY2")",
         1}, // a disabled field's text at 2.8:1
        {R"(fontclr="WHITE")", R"(fontclr="WHITE" backclr="WHITE")", 1},
    };
    for (const auto& c : cases) {
        const auto faults = m_lint.ContrastFaults(
            Page(std::string("<ITEMLIST><TEXTLIST><TEXTITEM name=\"TEXT_A\" ") + c.text
                 + "><RECT left=\"0\" top=\"0\" right=\"4\" bottom=\"4\"/></TEXTITEM></TEXTLIST>"
                   "<EDITCTRLLIST><EDITCTRL name=\"EDIT_A\" "
                 + c.field + "/></EDITCTRLLIST></ITEMLIST>"),
            window, CSize(4, 4));
        EXPECT_EQ(faults.size(), c.faults) << c.text << " / " << c.field << (faults.empty() ? "" : ": " + faults[0]);
    }
}

TEST_F(PageLintFaults, AMenuThatDoesNotStandApartFromWhatItCovers)
{
    const std::vector<unsigned> window(16, 0x161616);
    const struct
    {
        const char* menu; // backclr, bdrclr, bdrwidth of the list panel
        size_t faults;
    } cases[] = {
        {R"(backclr="#3C3C3C" bdrclr="#666666" bdrwidth="1")", 0},
        {R"(backclr="DARKGREY2" bdrclr="DARKGREY" bdrwidth="1")", 3}, // the list's own ground and hairline
        {R"(backclr="#3C3C3C" bdrclr="#666666" bdrwidth="0")", 2},    // no edge
        {R"(backclr="BLACK2" bdrclr="#666666" bdrwidth="1")", 2},     // darker than both grounds
    };
    for (const auto& c : cases) {
        const auto faults = m_lint.MenuFaults(
            Page(std::string("<ITEMLIST><LISTLIST><LISTCTRL name=\"LIST_A\" fontclr=\"WHITE\" backclr=\"DARKGREY2\"/>"
                             "</LISTLIST><LISTPANELLIST><LISTPANEL name=\"LISTPANEL_A\" fontclr=\"WHITE\" ")
                 + c.menu + "/></LISTPANELLIST></ITEMLIST>"),
            window);
        EXPECT_EQ(faults.size(), c.faults) << c.menu << (faults.empty() ? "" : ": " + faults[0]);
    }
}
