/*
 * Creates logical fonts and hands them to Attach, which deletes the font held before; when
 * creation fails, Attach gets NULL, returns FALSE and the old font stays.
 */
#pragma once

#include "framework/CGdiObject.h"

class CFont : public CGdiObject
{
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONTW& font) { return Attach(::CreateFontIndirectW(&font)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCWSTR faceName)
    {
        return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    /* GetObject returns the bytes stored, 0 when no font is held, so only a completely filled
       structure counts. */
    BOOL GetLogFont(LOGFONTW* font) const { return font && GetObject(sizeof(LOGFONTW), font) == sizeof(LOGFONTW); }
};
