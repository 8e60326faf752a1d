/*
 * Fills the caller's font object with one fixed GDI font; a null pointer is ignored.
 */
#include "skin/widgets/DefaultFont.h"

#include "framework/CFont.h"

void CreateDefaultFont(CFont* font)
{
    if (font)
        font->CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
}
