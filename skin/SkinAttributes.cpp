#include "skin/SkinAttributes.h"

#include "framework/CBitmap.h"

#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/SkinResourceCache.h"
#include "skin/SkinVocabulary.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// The value of a text override as a string, or NULL when the override is absent or holds no
// terminated UTF-16 text.
LPCWSTR TextOverride(int itemId, LPCWSTR name)
{
    CLangTable* table = GetCurrentLangTable();
    if (!table)
        return nullptr;
    int size = 0;
    auto text = static_cast<const wchar_t*>(table->FindOverride(itemId, name, &size));
    if (!text || size < int(sizeof(wchar_t)) || text[size / int(sizeof(wchar_t)) - 1] != L'\0')
        return nullptr;
    return text;
}

// left plus width, or top plus height, held to the int range as the value readers hold numbers.
LONG SaturatedSum(LONG origin, LONG extent)
{
    const int64_t sum = int64_t(origin) + extent;
    return LONG(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

// Whether a language's rectangle fits the item: no negative width or height, and no edge past
// the int range. Such a rectangle was never meant for this item and is refused, not bent to fit.
bool IsUsableRectOverride(const int32_t values[4], bool relative)
{
    if (!relative)
        return values[2] >= values[0] && values[3] >= values[1];
    return values[2] >= 0 && values[3] >= 0 && int64_t(values[0]) + values[2] <= INT_MAX
        && int64_t(values[1]) + values[3] <= INT_MAX;
}

CString Trimmed(const CString& text)
{
    CString copy(text);
    copy.Trim();
    return copy;
}

} // namespace

CString SkinText(const char* utf8)
{
    wchar_t buffer[128];
    const int length = WidenAscii(utf8, buffer);
    return length < 0 ? CString::FromUtf8(utf8) : CString(buffer, length);
}

CString ReadTextAttr(const pugi::xml_node& element, const char* attrName)
{
    return SkinText(element.attribute(attrName).value());
}

bool HasAttr(const pugi::xml_node& element, const char* attrName)
{
    return bool(element.attribute(attrName));
}

CString ReadElementText(const pugi::xml_node& element)
{
    return SkinText(element.text().get());
}

int ParseSkinInt(LPCWSTR text)
{
    if (!text)
        return 0;
    while (*text == L' ' || (*text >= L'\t' && *text <= L'\r'))
        ++text;
    bool negative = false;
    if (*text == L'+' || *text == L'-')
        negative = *text++ == L'-';
    long long value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        value = value * 10 + (*text - L'0');
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return int(value);
}

int ReadIntAttr(const pugi::xml_node& element, const char* attrName)
{
    return ParseSkinInt(ReadTextAttr(element, attrName));
}

int ReadNonNegativeAttr(const pugi::xml_node& element, const char* attrName)
{
    int value = ReadIntAttr(element, attrName);
    return value < 0 ? 0 : value;
}

bool ReadFlagAttr(const pugi::xml_node& element, const char* attrName)
{
    switch (element.attribute(attrName).value()[0]) {
    case '1':
    case 't':
    case 'T':
    case 'y':
    case 'Y': return true;
    default: return false;
    }
}

// Every element of a page looks its name up: an ASCII name is looked up without a string of its own.
int ReadSkinItemId(const pugi::xml_node& element)
{
    const pugi::xml_attribute name = element.attribute("name");
    if (!name)
        return -1;
    wchar_t buffer[128];
    return WidenAscii(name.value(), buffer) < 0 ? LookupSkinItemId(SkinText(name.value())) : LookupSkinItemId(buffer);
}

RECT ReadRectElement(const pugi::xml_node& element)
{
    RECT rect = {0, 0, 0, 0};
    if (!element || !SkinNameEquals(SkinText(element.name()), L"RECT"))
        return rect;
    rect.left = ReadIntAttr(element, "left");
    rect.top = ReadIntAttr(element, "top");
    rect.right = ReadIntAttr(element, "right");
    rect.bottom = ReadIntAttr(element, "bottom");
    return rect;
}

RECT ReadItemRect(int itemId, const pugi::xml_node& element, bool relative)
{
    RECT rect;
    CLangTable* table = GetCurrentLangTable();
    int size = 0;
    const void* overrideRect = table ? table->FindOverride(itemId, L"RECT", &size) : nullptr;
    // Only the rectangle form of the override is 16 bytes; a text stored under that name is no
    // rectangle and is not read as one.
    int32_t values[4] = {};
    if (overrideRect && size == int(sizeof(values)))
        std::memcpy(values, overrideRect, sizeof(values));
    if (overrideRect && size == int(sizeof(values)) && IsUsableRectOverride(values, relative))
        rect = {values[0], values[1], values[2], values[3]};
    else
        rect = ReadRectElement(element.child("RECT"));
    if (relative) {
        rect.right = SaturatedSum(rect.left, rect.right);
        rect.bottom = SaturatedSum(rect.top, rect.bottom);
    }
    return rect;
}

bool ParseHexColour(const char* value, COLORREF* out)
{
    if (!value || value[0] != '#' || std::strlen(value) != 7)
        return false;
    unsigned rgb = 0;
    for (const char* c = value + 1; *c; ++c) {
        const int digit = *c >= '0' && *c <= '9' ? *c - '0'
            : *c >= 'A' && *c <= 'F'             ? *c - 'A' + 10
            : *c >= 'a' && *c <= 'f'             ? *c - 'a' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        rgb = rgb << 4 | unsigned(digit);
    }
    *out = RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

bool ReadColourAttr(LPCWSTR attrName, const pugi::xml_node& element, COLORREF* out)
{
    CString name(attrName);
    auto attr = element.attribute(name.ToUtf8().c_str());
    if (!attr || !out)
        return false;
    // The product's accent has no name among the toolkit's colours, so a page may also give a
    // colour itself, as #RRGGBB.
    if (!ParseHexColour(attr.value(), out))
        *out = LookupColour(SkinText(attr.value()));
    return true;
}

bool ReadTooltipAttr(const pugi::xml_node& element, CString* out)
{
    if (!HasAttr(element, "tooltip") || !out)
        return false;
    *out = ReadTextAttr(element, "tooltip");
    return true;
}

BYTE ParseCaps(LPCWSTR value)
{
    if (!value)
        return 0;
    return value[0] == L'U' ? 1 : value[0] == L'L' ? 2 : 0;
}

BYTE ReadCapsAttr(const pugi::xml_node& element, int itemId)
{
    if (LPCWSTR value = TextOverride(itemId, L"caps"))
        return ParseCaps(value);
    return ParseCaps(ReadTextAttr(element, "caps"));
}

bool ReadMultilineAttr(int itemId, const pugi::xml_node& element)
{
    if (LPCWSTR value = TextOverride(itemId, L"multiline"))
        return ParseSkinInt(value) == 1;
    return HasAttr(element, "multiline") && ReadIntAttr(element, "multiline") == 1;
}

WCHAR ReadJustifyAttr(const pugi::xml_node& element)
{
    switch (element.attribute("justify").value()[0]) {
    case 'C': return L'C';
    case 'R': return L'R';
    default: return L'L';
    }
}

bool ReadIsCheckboxAttr(const pugi::xml_node& element)
{
    return ReadFlagAttr(element, "ischeckbox");
}

bool ReadInteractiveAttr(const pugi::xml_node& element)
{
    return ReadFlagAttr(element, "interactive");
}

CBitmap* BitmapFromText(const CString& text)
{
    CSkinResource* record = GetSkinResourceCache().GetResource(Trimmed(text), SKINRES_BITMAP);
    return record ? record->Bitmap() : nullptr;
}

HBITMAP DibFromText(const CString& text)
{
    CSkinResource* record = GetSkinResourceCache().GetResource(Trimmed(text), SKINRES_DIB);
    return record ? record->Dib() : nullptr;
}

const BYTE* LanguageDataFromText(const CString& text, int* size)
{
    CSkinResource* record = GetSkinResourceCache().GetResource(Trimmed(text), SKINRES_LANGUAGE);
    if (size)
        *size = record && record->Bytes() ? record->size : 0;
    return record ? record->Bytes() : nullptr;
}

CBitmap* ReadStateBitmap(LPCWSTR childName, const pugi::xml_node& element)
{
    auto child = element.child(CString(childName).ToUtf8().c_str());
    if (!child)
        return nullptr;
    return BitmapFromText(ReadElementText(child));
}

CBitmap* ReadStateBitmapOverridable(int itemId, LPCWSTR childName, const pugi::xml_node& element)
{
    if (LPCWSTR fileName = TextOverride(itemId, childName))
        return BitmapFromText(fileName);
    return ReadStateBitmap(childName, element);
}

void ReadNamedBitmaps(const pugi::xml_node& element, const NamedBitmap* list, int count)
{
    for (int i = 0; i < count; ++i)
        *list[i].target = ReadStateBitmap(list[i].name, element);
}

CBitmap* FindNamedBitmap(LPCWSTR name, const NamedBitmap* list, int count)
{
    for (int i = 0; i < count; ++i)
        if (SkinNameEquals(list[i].name, name))
            return *list[i].target;
    return nullptr;
}

bool ReadStateBitmapSet(const pugi::xml_node& element, int itemId, STATEBITMAPSET* out)
{
    if (!out)
        return false;
    if (element.child("SBMN")) {
        out->normal = ReadStateBitmap(L"SBMN", element);
        out->over = ReadStateBitmap(L"SBMO", element);
        out->down = ReadStateBitmap(L"SBMD", element);
        out->disabled = ReadStateBitmap(L"SBMDS", element);
        out->mask = ReadStateBitmap(L"SBMM", element);
    }
    out->rect = ReadItemRect(itemId, element, true);
    return out->normal != nullptr;
}

int ReadVScrollBitmaps(const pugi::xml_node& element, VSCROLLBITMAPS* out)
{
    auto vscroll = element.child("VSCROLL");
    if (!vscroll || !out)
        return 0;
    VSCROLLBITMAPS read;
    read.top = ReadStateBitmap(L"VSBMP_TOP", vscroll);
    read.bottom = ReadStateBitmap(L"VSBMP_BOT", vscroll);
    read.arrowUp = ReadStateBitmap(L"VSBMP_AUP", vscroll);
    read.arrowDown = ReadStateBitmap(L"VSBMP_ADN", vscroll);
    read.track = ReadStateBitmap(L"VSBMP_SPN", vscroll);
    read.thumb = ReadStateBitmap(L"VSBMP_TMB", vscroll);
    BITMAP info = {};
    if (!read.thumb || !read.thumb->GetBitmap(&info))
        return 0;
    *out = read;
    return info.bmWidth;
}
