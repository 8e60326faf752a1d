#pragma once

#include "framework/CRect.h"
#include "framework/CString.h"

#include <windows.h>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CBitmap;

// One colour of the palette file: role = #RRGGBB [NAME], NAME being the toolkit's name of a colour
// that widgets paint themselves.
struct PaletteColour
{
    std::string role;
    COLORREF colour = 0;
    std::string name;
};
std::vector<PaletteColour> ReadPalette(const char* file);

// Whether a skin item's attribute of this name holds a colour.
bool IsColourAttribute(const char* name);

// Checks of a skin page as the toolkit reads it, in the current language and with the pictures and
// fonts of the current program folder. Each check gives one line per fault, naming the item; a
// clean page gives none.
class CPageLint
{
public:
    // paletteFile: the palette (role = #RRGGBB [NAME]), whose NAMEs are the colours pages may use.
    explicit CPageLint(const char* paletteFile);
    ~CPageLint();
    CPageLint(const CPageLint&) = delete;
    CPageLint& operator=(const CPageLint&) = delete;

    // Every key legend fits inside its cap (the key item's rectangle) with room for the cap's
    // outline, each of its lines across and all of them down.
    std::vector<std::string> LegendFaults(const pugi::xml_node& root);
    // Every colour attribute names a colour that the palette gives a role, by the toolkit's name or
    // by its value.
    std::vector<std::string> ColourFaults(const pugi::xml_node& root) const;
    // Every picture that the toolkit shows against an area it paints itself meets that area in the
    // area's own colour: scroll-bar parts and event icons on their list's ground, the display's
    // frame around the display area.
    std::vector<std::string> SeamFaults(const pugi::xml_node& root) const;

    // Text reads against its ground: body and secondary text at least kTextContrast, disabled
    // text at least kDisabledContrast and dimmer than the item's enabled text. Grounds: a field's
    // own colours, a button's picture, and for a text item the page's background under it
    // (background: the pixels of the window the page is shown in, row by row; empty for none).
    std::vector<std::string> ContrastFaults(const pugi::xml_node& root, const std::vector<unsigned>& background,
                                            CSize backgroundSize) const;
    // A menu (a list panel) stands apart from whatever it opens over: the page's background and
    // the page's lists and fields. Its ground is lighter than each by kMenuLift, its edge reads
    // against each at kMenuEdgeContrast.
    std::vector<std::string> MenuFaults(const pugi::xml_node& root, const std::vector<unsigned>& background) const;

    // The font an element names, made as the toolkit makes it; NULL when the page has none.
    HFONT PageFont(const pugi::xml_node& root, const pugi::xml_node& element);
    CSize Measure(HFONT font, const CString& text) const;
    // A language key translated by the current language table; any other text as it is.
    static CString Translated(const CString& text);

    // What a legend leaves free of its cap on each side: the outline and a pixel of air.
    static constexpr int kLegendMargin = 3;
    static constexpr double kTextContrast = 4.5;
    static constexpr double kDisabledContrast = 3.0;
    static constexpr double kMenuLift = 1.2;
    static constexpr double kMenuEdgeContrast = 2.0;

private:
    struct FontHolder
    {
        explicit FontHolder(HFONT f) : font(f) {}
        ~FontHolder() { DeleteObject(font); }
        HFONT font;
    };

    HDC m_dc = nullptr;
    std::set<std::string> m_paletteNames;
    std::set<COLORREF> m_paletteColours;
    std::map<std::string, std::unique_ptr<FontHolder>> m_fonts;
};

// The contrast ratio of two colours (0x00RRGGBB): 1 for the same, 21 for black and white.
double ContrastRatio(unsigned a, unsigned b);

// The pixels of a bitmap as 0x00RRGGBB, row by row from the top.
std::vector<unsigned> BitmapPixels(CBitmap* bitmap, CSize* size);
