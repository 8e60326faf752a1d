/*
 * Lints parsed skin pages against a palette file and the pictures and fonts the pages name, giving
 * one text line per fault. The constructor turns the palette into the sets that ColourFaults
 * consults, while the geometry and contrast checks read the page and the loaded bitmaps directly.
 * Colours from attributes and from bitmaps are both brought to 0x00RRGGBB before they are
 * compared, and only the palette sets keep COLORREF values. LegendFaults creates fonts on demand
 * and keeps them, with one screen DC, for the life of the lint object.
 */
#include "PageLint.h"

#include "framework/CBitmap.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinResourceCache.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CBitmapWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Shared by IsColourAttribute and ColourFaults, so a colour attribute missing from this list is
// passed over by both.
const char* const kColourAttributes[] = {"fontclr",     "fontclrhi", "disbfontclr", "backclr",   "backclrhi",
                                         "disbbackclr", "bdrclr",    "bdrclrhi",    "disbbdrclr"};

// Names the item for a fault line. A part without a name of its own, such as a button's SBMN face,
// borrows its parent's, so the line still leads to the right item.
std::string Where(const pugi::xml_node& element)
{
    std::string name = element.attribute("name").value();
    if (name.empty())
        name = element.parent().attribute("name").value();
    return std::string(element.name()) + " " + name;
}

unsigned Rgb(COLORREF colour)
{
    // COLORREF keeps red in its low byte, the reverse of the bitmap pixels. For example COLORREF
    // 0x001F8AFF becomes 0xFF8A1F. Without the swap, equal colours would compare as different.
    return (unsigned(GetRValue(colour)) << 16) | (unsigned(GetGValue(colour)) << 8) | GetBValue(colour);
}

std::string Hex(unsigned rgb)
{
    // Room for exactly seven characters and the terminator, so rgb must have its top byte clear.
    char text[8];
    snprintf(text, sizeof(text), "#%06X", rgb);
    return text;
}

// The ground of a picture: its top-left pixel, where no drawing of it reaches.
bool PictureGround(const pugi::xml_node& element, unsigned* ground)
{
    // The element's text is the picture's name; it is trimmed because the XML may put white space
    // around it.
    CBitmap* bitmap = GetSkinBitmap(SkinText(element.text().get()).Trim());
    if (!bitmap)
        return false;
    CSize size;
    const std::vector<unsigned> pixels = BitmapPixels(bitmap, &size);
    // A picture of zero width or height has no first pixel to read.
    if (pixels.empty())
        return false;
    *ground = pixels[0];
    return true;
}

// A colour attribute's value as 0x00RRGGBB: a toolkit colour by name or a colour given itself.
unsigned ColourValue(const pugi::xml_attribute& attribute)
{
    COLORREF colour = 0;
    // A hex value is tried first; whatever does not parse as one is looked up as a toolkit colour
    // name.
    if (!ParseHexColour(attribute.value(), &colour))
        colour = LookupColour(CString::FromUtf8(attribute.value()));
    return Rgb(colour);
}

// The colour most pixels of the box have: the ground a text or a caption stands on.
unsigned CommonColour(const std::vector<unsigned>& pixels, CSize size, const CRect& box)
{
    std::map<unsigned, int> counts;
    // The box is cut to the picture, right and bottom exclusive, so a box reaching past an edge
    // never indexes outside the pixels. The pixels must be size.cx wide per row.
    for (int y = std::max(0L, box.top); y < std::min(LONG(size.cy), box.bottom); ++y)
        for (int x = std::max(0L, box.left); x < std::min(LONG(size.cx), box.right); ++x)
            ++counts[pixels[size_t(y) * size_t(size.cx) + size_t(x)]];
    // Black is the answer when the box and the picture do not overlap.
    unsigned common = 0;
    int most = 0;
    // The map runs in ascending colour order and only a higher count replaces the leader, so a tie
    // goes to the lower value: 8 pixels each of 0x161616 and 0x3C3C3C give 0x161616.
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            common = colour;
        }
    return common;
}

// Relative luminance as the WCAG contrast formula uses it: each channel is made linear and then
// weighted by how bright the eye sees it. The weights add up to 1, so black gives 0 and white
// gives 1.
double Luminance(unsigned rgb)
{
    auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

std::string Ratio(double ratio)
{
    char text[16];
    snprintf(text, sizeof(text), "%.2f:1", ratio);
    return text;
}

} // namespace

double ContrastRatio(unsigned a, unsigned b)
{
    // The lighter colour always goes on top of the fraction, so the order of the arguments does
    // not matter and the result is never below 1. White on #161616 comes to about 1.05 / 0.058, or
    // 18:1. Callers who care which colour is lighter must compare luminances themselves.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Splits each line at white space, so the equals sign needs a space on both sides. A line whose
// third field is no hex colour is dropped, and a missing fourth field leaves the name empty. A
// file that cannot be opened gives an empty palette.
std::vector<PaletteColour> ReadPalette(const char* file)
{
    std::vector<PaletteColour> palette;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::stringstream fields(line);
        PaletteColour entry;
        std::string equals, hex;
        fields >> entry.role >> equals >> hex >> entry.name;
        if (ParseHexColour(hex.c_str(), &entry.colour))
            palette.push_back(entry);
    }
    return palette;
}

bool IsColourAttribute(const char* name)
{
    for (const char* attribute : kColourAttributes)
        if (std::strcmp(attribute, name) == 0)
            return true;
    return false;
}

std::vector<unsigned> BitmapPixels(CBitmap* bitmap, CSize* size)
{
    *size = bitmap->GetSize();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size->cx;
    // A negative height asks GDI for rows from the top down; with a positive one the first pixel
    // would be the bottom-left one, and every row lookup here would be upside down.
    info.bmiHeader.biHeight = -size->cy;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits each pixel fills one unsigned and rows need no padding, so y * width + x finds a
    // pixel.
    info.bmiHeader.biBitCount = 32;
    std::vector<unsigned> pixels(size_t(size->cx) * size_t(size->cy));
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, *bitmap, 0, UINT(size->cy), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // GDI gives the fourth byte no meaning in this format; clearing it lets pixels be compared
    // directly with colours.
    for (unsigned& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// Every palette entry counts by value, but only entries with a toolkit name also count by name.
CPageLint::CPageLint(const char* paletteFile) : m_dc(GetDC(nullptr))
{
    for (const PaletteColour& entry : ReadPalette(paletteFile)) {
        m_paletteColours.insert(entry.colour);
        if (!entry.name.empty())
            m_paletteNames.insert(entry.name);
    }
}

CPageLint::~CPageLint()
{
    // Members are destroyed after this body, so the fonts are cleared here to go before the DC
    // they were measured on. Measure leaves none of them selected, which DeleteObject needs.
    m_fonts.clear();
    ReleaseDC(nullptr, m_dc);
}

CString CPageLint::Translated(const CString& text)
{
    // Starting from a copy means text that is no key, or any text while no language table is set,
    // comes back unchanged.
    CString out = text;
    if (!text.IsEmpty() && (text[0] == L'$' || text[0] == L'#') && GetCurrentLangTable())
        GetCurrentLangTable()->Translate(text.GetString(), &out);
    return out;
}

// Looks the element's fontid up in the page's FONTLIST. The lint object owns the returned handle,
// which stays valid until the object is destroyed, so callers must not delete it.
HFONT CPageLint::PageFont(const pugi::xml_node& root, const pugi::xml_node& element)
{
    const std::string id = element.attribute("fontid").value();
    if (id.empty())
        return nullptr;
    auto font = root.child("FONTLIST").find_child_by_attribute("FONT", "name", id.c_str());
    if (!font)
        return nullptr;
    // The font's file goes through the resource cache before the face is requested by name,
    // because GDI quietly substitutes another face for one it cannot find and the widths would
    // then be wrong.
    GetSkinResourceCache().GetResource(SkinText(font.text().get()).Trim().GetString(), 4);
    // One lint object may read several pages that give the same id different fonts, so the key
    // also holds what shapes the font, as in "FONT_ARIAL10|DejaVu Sans|12|400". An attribute newly
    // used in the LOGFONTW belongs in the key too.
    const std::string key = id + "|" + font.attribute("typeface").value() + "|" + font.attribute("pitch").value() + "|"
        + font.attribute("boldlevel").value();
    auto& made = m_fonts[key];
    if (!made) {
        LOGFONTW logFont = {};
        logFont.lfPitchAndFamily = FF_SWISS;
        lstrcpynW(logFont.lfFaceName, CString::FromUtf8(font.attribute("typeface").value()).GetString(), LF_FACESIZE);
        // A positive height is matched against the whole character cell, not just the glyphs.
        logFont.lfHeight = font.attribute("pitch").as_int();
        logFont.lfWeight = font.attribute("boldlevel").as_int();
        made.reset(new FontHolder(CreateFontIndirectW(&logFont)));
    }
    return made->font;
}

CSize CPageLint::Measure(HFONT font, const CString& text) const
{
    // The old font is put back afterwards because a font still selected into a DC cannot be
    // deleted.
    HGDIOBJ old = SelectObject(m_dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(m_dc, text.GetString(), text.GetLength(), &size);
    SelectObject(m_dc, old);
    return CSize(size.cx, size.cy);
}

std::vector<std::string> CPageLint::LegendFaults(const pugi::xml_node& root)
{
    std::vector<std::string> faults;
    for (auto key : root.child("KBDKEYLIST").children("KBDKEY")) {
        if (!key.attribute("caption"))
            continue;
        const std::string where = Where(key);
        HFONT font = PageFont(root, key);
        // Without a font nothing can be measured, so the key gets this one fault and no others.
        if (!font) {
            faults.push_back(where + ": no font");
            continue;
        }
        // The rectangle's right and bottom hold width and height. A 30 x 30 cap leaves 30 - 6 = 24
        // across and 30 - 4 = 26 down, the vertical margin being one pixel smaller.
        const RECT cap = ReadRectElement(key.child("RECT"));
        const int across = cap.right - 2 * kLegendMargin, down = cap.bottom - 2 * (kLegendMargin - 1);
        const CString text = Translated(CString::FromUtf8(key.attribute("caption").value()));
        // A legend breaks at its first literal "\n", and only when the key is multiline.
        const int lineBreak = key.attribute("multiline").as_int() == 1 ? text.Find(L"\\n") : -1;
        std::vector<CString> lines = {lineBreak < 0 ? text : text.Left(lineBreak)};
        // Skips the two characters of the break: "Pg\nUp" splits at 2 into "Pg" and, from 4, "Up".
        // Any later break stays in the second line as plain text.
        if (lineBreak >= 0)
            lines.push_back(text.Mid(lineBreak + 2));
        int height = 0;
        for (const CString& line : lines) {
            const CSize size = Measure(font, line);
            if (size.cx > across)
                faults.push_back(where + ": \"" + line.ToUtf8() + "\" is " + std::to_string(size.cx)
                                 + " wide, its cap has room for " + std::to_string(across));
            height += size.cy;
        }
        // Widths are judged line by line but heights as a sum, so a two-line legend can give up to
        // three faults.
        if (height > down)
            faults.push_back(where + ": \"" + text.ToUtf8() + "\" is " + std::to_string(height)
                             + " high, its cap has room for " + std::to_string(down));
    }
    return faults;
}

std::vector<std::string> CPageLint::ColourFaults(const pugi::xml_node& root) const
{
    std::vector<std::string> faults;
    // The page's root element is included, since it may carry colours itself.
    for (auto node : root.select_nodes("descendant-or-self::*")) {
        auto element = node.node();
        for (const char* name : kColourAttributes) {
            auto attribute = element.attribute(name);
            if (!attribute)
                continue;
            COLORREF colour = 0;
            // A hex value must equal a palette value exactly, so #FF8A1E fails where #FF8A1F is
            // listed. Anything else must match a palette name, case included.
            const bool known = ParseHexColour(attribute.value(), &colour) ? m_paletteColours.count(colour) > 0
                                                                          : m_paletteNames.count(attribute.value()) > 0;
            if (!known)
                faults.push_back(Where(element) + " " + name + ": " + attribute.value()
                                 + " is no colour of the palette");
        }
    }
    return faults;
}

std::vector<std::string> CPageLint::SeamFaults(const pugi::xml_node& root) const
{
    std::vector<std::string> faults;
    // Compares a picture's top-left pixel with the colour around it. A picture that cannot be
    // loaded gives no fault here.
    auto expect = [&](const pugi::xml_node& picture, unsigned colour, const char* area) {
        unsigned ground = 0;
        if (PictureGround(picture, &ground) && ground != colour)
            faults.push_back(Where(picture.parent()) + " " + picture.name() + " " + picture.text().get() + ": ground "
                             + Hex(ground) + " meets the " + area + " " + Hex(colour));
    };
    auto colourOf = [](const pugi::xml_node& element, const char* attribute) {
        return Rgb(LookupColour(CString::FromUtf8(element.attribute(attribute).value())));
    };
    // Scroll bars stand in the list they scroll; a drop-down's list takes the drop-down's colours.
    for (auto node : root.select_nodes("descendant::VSCROLL")) {
        auto bar = node.node();
        auto owner = std::string(bar.parent().name()) == "CLIST" ? bar.parent().parent() : bar.parent();
        for (auto part : bar.children())
            expect(part, colourOf(owner, "backclr"), "list's ground");
    }
    // Event icons stand in their row, plain or highlighted.
    for (auto node : root.select_nodes("descendant::MACRODISPLAY")) {
        auto display = node.node();
        for (auto icon : display.children()) {
            // The display has other children too; only tags that begin with MDBMP_ are icons.
            const std::string tag = icon.name();
            if (tag.rfind("MDBMP_", 0) != 0)
                continue;
            // MDBMP_CLKH is the highlighted twin of MDBMP_CLK, so a plain icon's tag must not end
            // in H.
            const bool highlighted = tag.back() == 'H';
            expect(icon, colourOf(display, highlighted ? "backclrhi" : "backclr"),
                   highlighted ? "highlighted row" : "row");
        }
    }
    // The assignment display paints its area itself; the frame around the area meets it.
    for (auto node : root.select_nodes("descendant::BITMAPWINDOW")) {
        auto display = node.node();
        const RECT box = ReadRectElement(display.child("RECT"));
        // This picture only supplies the size of the area; without it there is no area to check
        // the frames against.
        CBitmap* areaBitmap = GetSkinBitmap(SkinText(display.child("SBMDS").text().get()).Trim());
        if (!areaBitmap)
            continue;
        // The area is worked out from a window origin of 0,0, because it is used to index the
        // frame's own pixels.
        const CRect area = CBitmapWindow::DisplayArea(RECT{0, 0, box.right, box.bottom}, areaBitmap->GetSize());
        const unsigned colour = Rgb(CBitmapWindow::kAreaColour);
        for (const char* tag : {"SBMN", "SBMO", "SBMD"}) {
            auto picture = display.child(tag);
            CBitmap* frame = picture ? GetSkinBitmap(SkinText(picture.text().get()).Trim()) : nullptr;
            if (!frame)
                continue;
            CSize size;
            const std::vector<unsigned> pixels = BitmapPixels(frame, &size);
            // The ring of pixels just outside the area, on the frame.
            int wrong = 0;
            // The area's right and bottom are exclusive, so they are already the first column and
            // row outside it, while left and top need one subtracted. A 160 x 112 area has a ring
            // of 162 * 114 - 160 * 112 = 548 pixels.
            for (int x = area.left - 1; x <= area.right; ++x)
                for (int y = area.top - 1; y <= area.bottom; ++y) {
                    const bool ring = x == area.left - 1 || x == area.right || y == area.top - 1 || y == area.bottom;
                    // Ring pixels that fall off the frame picture are not counted.
                    if (ring && x >= 0 && y >= 0 && x < size.cx && y < size.cy)
                        wrong += pixels[size_t(y) * size_t(size.cx) + size_t(x)] != colour;
                }
            if (wrong)
                faults.push_back(Where(display) + " " + tag + " " + picture.text().get() + ": " + std::to_string(wrong)
                                 + " pixels around the display area are not " + Hex(colour));
        }
    }
    return faults;
}

std::vector<std::string> CPageLint::ContrastFaults(const pugi::xml_node& root, const std::vector<unsigned>& background,
                                                   CSize backgroundSize) const
{
    std::vector<std::string> faults;
    // One text colour on one ground; a disabled one also dimmer than the enabled text on its own
    // ground (enabled: that contrast).
    auto check = [&](const pugi::xml_node& element, const char* what, unsigned text, unsigned ground, bool disabled,
                     double enabled) {
        // Both tests below may report the same text: a disabled colour can be under its minimum
        // and still be no dimmer than the enabled one.
        const double ratio = ContrastRatio(text, ground);
        const double least = disabled ? kDisabledContrast : kTextContrast;
        if (ratio < least)
            faults.push_back(Where(element) + " " + what + " " + Hex(text) + " on " + Hex(ground) + ": " + Ratio(ratio)
                             + ", less than " + Ratio(least));
        // Equal contrast is a fault too, since disabled text would then look enabled.
        if (disabled && ratio >= enabled)
            faults.push_back(Where(element) + " " + what + " " + Hex(text) + " on " + Hex(ground) + ": " + Ratio(ratio)
                             + ", no dimmer than the enabled text at " + Ratio(enabled));
    };
    auto colour = [](const pugi::xml_node& element, const char* name) { return ColourValue(element.attribute(name)); };

    // Text items have no ground of their own, so they are skipped when no background is given.
    if (!background.empty()) {
        for (auto node : root.select_nodes("descendant::TEXTITEM")) {
            auto item = node.node();
            const RECT box = ReadRectElement(item.child("RECT"));
            // Width and height are added to the corner because CRect takes edges: left 10 and
            // right 50 make a right edge of 60.
            const unsigned ground = CommonColour(background, backgroundSize,
                                                 CRect(box.left, box.top, box.left + box.right, box.top + box.bottom));
            const unsigned text = colour(item, "fontclr");
            const double enabled = ContrastRatio(text, ground);
            check(item, "fontclr", text, ground, false, enabled);
            if (item.attribute("fontclrhi"))
                check(item, "fontclrhi", colour(item, "fontclrhi"), ground, false, enabled);
            if (item.attribute("disbfontclr"))
                check(item, "disbfontclr", colour(item, "disbfontclr"), ground, true, enabled);
        }
    }
    for (const char* tag : {"COMBO", "EDITCTRL", "EDITCTRLSK", "LISTCTRL", "LISTPANEL", "MACRODISPLAY"}) {
        for (auto node : root.select_nodes((std::string("descendant::") + tag).c_str())) {
            auto field = node.node();
            const unsigned text = colour(field, "fontclr");
            const double enabled = ContrastRatio(text, colour(field, "backclr"));
            check(field, "fontclr", text, colour(field, "backclr"), false, enabled);
            // Highlighted text is judged only when the field sets both its colour and its ground.
            if (field.attribute("fontclrhi") && field.attribute("backclrhi"))
                check(field, "fontclrhi", colour(field, "fontclrhi"), colour(field, "backclrhi"), false, enabled);
            // A field without a disabled ground keeps its normal one. The enabled contrast passed
            // along is still measured on the enabled ground.
            if (field.attribute("disbfontclr"))
                check(field, "disbfontclr", colour(field, "disbfontclr"),
                      colour(field, field.attribute("disbbackclr") ? "disbbackclr" : "backclr"), true, enabled);
            if (auto header = field.child("LISTHDR"))
                check(header, "fontclr", colour(header, "fontclr"), colour(header, "backclr"), false, enabled);
        }
    }
    for (auto node : root.select_nodes("descendant::BUTTON[@caption]")) {
        auto button = node.node();
        // The highest ratio there can be, so a button without a loadable SBMN picture has its
        // disabled text held to the minimum, with practically no dimness test.
        double enabled = 21;
        // SBMN must come first: its contrast is what the disabled face, SBMDS, is compared with
        // later in the loop.
        for (const char* tag : {"SBMN", "SBMO", "SBMD", "SBMDS"}) {
            auto face = button.child(tag);
            CBitmap* picture = face ? GetSkinBitmap(SkinText(face.text().get()).Trim()) : nullptr;
            if (!picture)
                continue;
            CSize size;
            const std::vector<unsigned> pixels = BitmapPixels(picture, &size);
            // The colour filling most of the face counts as the ground, so outlines and small
            // marks do not decide it.
            const unsigned ground = CommonColour(pixels, size, CRect(0, 0, size.cx, size.cy));
            const unsigned text = ColourValue(face.attribute("fontclr"));
            if (std::strcmp(tag, "SBMN") == 0)
                enabled = ContrastRatio(text, ground);
            check(face, (std::string(tag) + " fontclr").c_str(), text, ground, std::strcmp(tag, "SBMDS") == 0, enabled);
        }
    }
    return faults;
}

std::vector<std::string> CPageLint::MenuFaults(const pugi::xml_node& root,
                                               const std::vector<unsigned>& background) const
{
    std::vector<std::string> faults;
    // Keyed by colour, so a menu is tested once against each distinct ground however many items
    // share it.
    std::map<unsigned, std::string> covered;
    // The background is treated as a single row, since counting colours does not depend on its
    // shape. Being entered first, the page keeps its label when a list below has the same colour,
    // because emplace does not overwrite.
    if (!background.empty())
        covered[CommonColour(background, CSize(int(background.size()), 1), CRect(0, 0, int(background.size()), 1))]
            = "the page";
    for (const char* tag : {"COMBO", "EDITCTRL", "EDITCTRLSK", "LISTCTRL", "MACRODISPLAY"})
        for (auto node : root.select_nodes((std::string("descendant::") + tag).c_str()))
            covered.emplace(ColourValue(node.node().attribute("backclr")), Where(node.node()));
    for (auto node : root.select_nodes("descendant::LISTPANEL")) {
        auto menu = node.node();
        const unsigned ground = ColourValue(menu.attribute("backclr"));
        const unsigned edge = ColourValue(menu.attribute("bdrclr"));
        for (const auto& [under, what] : covered) {
            // The luminance test is needed because the contrast ratio is symmetric, and a menu
            // darker than the page could pass on ratio alone. #3C3C3C over #161616 is lighter at
            // about 1.64:1 and passes.
            if (Luminance(ground) <= Luminance(under) || ContrastRatio(ground, under) < kMenuLift)
                faults.push_back(Where(menu) + " ground " + Hex(ground) + " does not stand above " + what + " "
                                 + Hex(under) + ": " + Ratio(ContrastRatio(ground, under)));
            // A missing bdrwidth reads as 0 and counts as no edge, whatever the edge colour. The
            // edge is compared with what lies under the menu, not with the menu's own ground.
            if (menu.attribute("bdrwidth").as_int() < 1 || ContrastRatio(edge, under) < kMenuEdgeContrast)
                faults.push_back(Where(menu) + " edge " + Hex(edge) + " does not read against " + what + " "
                                 + Hex(under) + ": " + Ratio(ContrastRatio(edge, under)));
        }
    }
    return faults;
}
