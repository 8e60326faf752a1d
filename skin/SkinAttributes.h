#pragma once

#include "framework/CString.h"

#include <pugixml.hpp>

#include <windows.h>

class CBitmap;

// Readers of the value kinds that skin page elements share. Every value is converted from UTF-8;
// an absent or unusable value gives the default of its kind.

// Names and numbers are ASCII: widened into buffer, terminated, without the system's conversion.
// The length, or -1 for text that is not ASCII or does not fit.
template <size_t N> int WidenAscii(const char* utf8, wchar_t (&buffer)[N])
{
    int length = 0;
    for (; utf8[length]; ++length) {
        if (length == int(N) - 1 || static_cast<unsigned char>(utf8[length]) >= 0x80)
            return -1;
        buffer[length] = wchar_t(utf8[length]);
    }
    buffer[length] = L'\0';
    return length;
}

// UTF-8 text of a page as UTF-16.
CString SkinText(const char* utf8);
// A value as UTF-16, or the empty string when the attribute is absent.
CString ReadTextAttr(const pugi::xml_node& element, const char* attrName);
bool HasAttr(const pugi::xml_node& element, const char* attrName);
// The element's first text or CDATA child, as written.
CString ReadElementText(const pugi::xml_node& element);

// Decimal integer: optional leading white space and sign, then digits up to the first other
// character; 0 when it starts otherwise. Saturates at the int range.
int ParseSkinInt(LPCWSTR text);
int ReadIntAttr(const pugi::xml_node& element, const char* attrName);
int ReadNonNegativeAttr(const pugi::xml_node& element, const char* attrName);
// True when the value begins with 1, t, T, y or Y.
bool ReadFlagAttr(const pugi::xml_node& element, const char* attrName);

int ReadSkinItemId(const pugi::xml_node& element);
RECT ReadRectElement(const pugi::xml_node& element);
RECT ReadItemRect(int itemId, const pugi::xml_node& element, bool relative);
// A colour attribute: a colour name of the toolkit, or #RRGGBB.
bool ReadColourAttr(LPCWSTR attrName, const pugi::xml_node& element, COLORREF* out);
// #RRGGBB (hex digits of either case) as a COLORREF; false for anything else.
bool ParseHexColour(const char* value, COLORREF* out);
bool ReadTooltipAttr(const pugi::xml_node& element, CString* out);

// Letter case of a text: 0 unchanged, 1 upper, 2 lower.
BYTE ParseCaps(LPCWSTR value);
BYTE ReadCapsAttr(const pugi::xml_node& element, int itemId);
bool ReadMultilineAttr(int itemId, const pugi::xml_node& element);
WCHAR ReadJustifyAttr(const pugi::xml_node& element);
bool ReadIsCheckboxAttr(const pugi::xml_node& element);
bool ReadInteractiveAttr(const pugi::xml_node& element);

// Bitmaps named by the text of a child element, through the resource cache.
CBitmap* BitmapFromText(const CString& text);
HBITMAP DibFromText(const CString& text);
// The cached bytes of a language file and, in size, their count.
const BYTE* LanguageDataFromText(const CString& text, int* size);

CBitmap* ReadStateBitmap(LPCWSTR childName, const pugi::xml_node& element);
CBitmap* ReadStateBitmapOverridable(int itemId, LPCWSTR childName, const pugi::xml_node& element);

struct NamedBitmap
{
    LPCWSTR name;
    CBitmap** target;
};
void ReadNamedBitmaps(const pugi::xml_node& element, const NamedBitmap* list, int count);
CBitmap* FindNamedBitmap(LPCWSTR name, const NamedBitmap* list, int count);

struct STATEBITMAPSET
{
    CBitmap* normal = nullptr;
    CBitmap* over = nullptr;
    CBitmap* down = nullptr;
    CBitmap* disabled = nullptr;
    CBitmap* mask = nullptr;
    RECT rect = {};
};
bool ReadStateBitmapSet(const pugi::xml_node& element, int itemId, STATEBITMAPSET* out);

struct VSCROLLBITMAPS
{
    CBitmap* top = nullptr;
    CBitmap* bottom = nullptr;
    CBitmap* arrowUp = nullptr;
    CBitmap* arrowDown = nullptr;
    CBitmap* track = nullptr;
    CBitmap* thumb = nullptr;
};
// The scroll bar's width (its thumb's), or 0 with out unchanged.
int ReadVScrollBitmaps(const pugi::xml_node& element, VSCROLLBITMAPS* out);
