/*
 * Builds and searches the tables that turn names from skin pages and device layout codes into
 * numbers, and some numbers back into names. InitVocabularyTables fills one static Tables object
 * from the arrays here and the program's generated item table; until it has run, the lookups find
 * nothing. Put keeps each NameTable ascending by key, which both the binary search of FindByKey
 * and the lowest-key answer of FindByName rest on. A failed lookup gives -1, kUnknownColour or
 * null.
 */
#include "skin/SkinVocabulary.h"

#include "skin/SkinItemTable.h"

#include "framework/CString.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// One table: entries ascending by key; names point at static literals.
using NameTable = std::vector<std::pair<long long, LPCWSTR>>;

// Has to fold exactly as FoldedEqual does: names that compare equal must hash alike, or the index
// would miss them. "Sbmn" and "SBMN" both hash as the upper-case text.
struct FoldedHash
{
    size_t operator()(std::wstring_view name) const
    {
        size_t h = 5381;
        for (wchar_t c : name)
            h = h * 33 + size_t(FoldAsciiUpper(c));
        return h;
    }
};

struct FoldedEqual
{
    bool operator()(std::wstring_view a, std::wstring_view b) const
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (FoldAsciiUpper(a[i]) != FoldAsciiUpper(b[i]))
                return false;
        return true;
    }
};

struct Tables
{
    // keyActions is keyed from 1 and listColumns, controlKinds and imageKinds from 0, by array
    // position; the others are keyed by item id, virtual key or COLORREF.
    NameTable keyActions, itemNames, keyLabels, colours, languages, listColumns, controlKinds, imageKinds;
    std::vector<std::pair<int, int>> layouts; // device layout code -> KBLAYOUT_* item id
    // Item name -> the lowest id of that name, hashed and compared with A-Z folded: every skin
    // element looks its name up, and a walk over 671 names per element would cost more than
    // parsing the page.
    std::unordered_map<std::wstring_view, int, struct FoldedHash, struct FoldedEqual> itemIndex;
};

Tables& Vocabulary()
{
    static Tables tables;
    return tables;
}

// Stores by key, so filling twice leaves the table as it was.
void Put(NameTable& table, long long key, LPCWSTR name)
{
    // lower_bound stops at the first key not below the new one. That is either the same key, whose
    // name is replaced, or the place where an insertion keeps the order.
    auto it = std::lower_bound(table.begin(), table.end(), key,
                               [](const std::pair<long long, LPCWSTR>& e, long long k) { return e.first < k; });
    if (it != table.end() && it->first == key)
        it->second = name;
    else
        table.insert(it, {key, name});
}

// Lowest key first, so a name held by several keys answers with the lowest.
long long FindByName(const NameTable& table, LPCWSTR name, long long missing)
{
    // A null name falls through to missing, because SkinNameEquals refuses null.
    for (const auto& entry : table)
        if (SkinNameEquals(entry.second, name))
            return entry.first;
    return missing;
}

LPCWSTR FindByKey(const NameTable& table, long long key)
{
    // A key between two entries stops at the next higher one: 10 in the key labels stops at 12,
    // and the equality test below turns that into null.
    auto it = std::lower_bound(table.begin(), table.end(), key,
                               [](const std::pair<long long, LPCWSTR>& e, long long k) { return e.first < k; });
    return it != table.end() && it->first == key ? it->second : nullptr;
}

// The position fixes the id, counted from 1: $cut is 1, $paste 3 and $zoomout 17. An entry
// inserted in the middle would renumber those after it.
const LPCWSTR kKeyActions[]
    = {L"$cut",          L"$copy",  L"$paste",       L"$undo",        L"$all",         L"$find",
       L"$new",          L"$print", L"$save",        L"$swapwindows", L"$closewindow", L"$lockpc",
       L"$openexplorer", L"$run",   L"$showdesktop", L"$zoomin",      L"$zoomout"};

// Keyed by Windows virtual-key code. Codes without an entry, such as those of the letter keys,
// give null from GetKeyLabel.
const std::pair<UINT, LPCWSTR> kKeyLabels[]
    = {{8, L"BkSp"},    {9, L"Tab"},     {12, L"Clr"},   {13, L"Ret"},   {16, L"Shft"},      {17, L"Ctrl"},
       {18, L"Alt"},    {19, L"Pause"},  {20, L"CpLk"},  {27, L"Esc"},   {32, L"Spc"},       {33, L"PgUp"},
       {34, L"PgDn"},   {35, L"End"},    {36, L"Home"},  {37, L"Lft"},   {38, L"Up"},        {39, L"Rht"},
       {40, L"Dn"},     {41, L"Select"}, {42, L"Prnt"},  {43, L"Exe"},   {44, L"Print"},     {45, L"Ins"},
       {46, L"Del"},    {47, L"Hlp"},    {91, L"LWin"},  {92, L"RWin"},  {93, L"Apps"},      {96, L"Num0"},
       {97, L"Num1"},   {98, L"Num2"},   {99, L"Num3"},  {100, L"Num4"}, {101, L"Num5"},     {102, L"Num6"},
       {103, L"Num7"},  {104, L"Num8"},  {105, L"Num9"}, {106, L"Num*"}, {107, L"Num+"},     {108, L"NumRet"},
       {109, L"Num-"},  {110, L"Num."},  {111, L"Num/"}, {112, L"F1"},   {113, L"F2"},       {114, L"F3"},
       {115, L"F4"},    {116, L"F5"},    {117, L"F6"},   {118, L"F7"},   {119, L"F8"},       {120, L"F9"},
       {121, L"F10"},   {122, L"F11"},   {123, L"F12"},  {124, L"F13"},  {125, L"F14"},      {126, L"F15"},
       {127, L"F16"},   {128, L"F17"},   {144, L"Numl"}, {145, L"Scrl"}, {160, L"LShft"},    {161, L"RShft"},
       {162, L"LCtrl"}, {163, L"RCtrl"}, {164, L"LAlt"}, {165, L"RAlt"}, {166, L"Backward"}, {167, L"Forward"}};

// The keys are COLORREFs, with blue in the high byte: 0x0000FF is RED and 0xFF0000 is BLUE, the
// reverse of the #RRGGBB order used in pages.
const std::pair<COLORREF, LPCWSTR> kColours[]
    = {{0x0000FF, L"RED"},      {0x00FF00, L"GREEN"}, {0x067401, L"GREEN2"},   {0x094701, L"GREEN3"},
       {0x021E00, L"GREEN4"},   {0xFF0000, L"BLUE"},  {0xC57700, L"BLUE2"},    {0x000000, L"BLACK"},
       {0x0B0B0B, L"BLACK2"},   {0xFFFFFF, L"WHITE"}, {0x3A3A3A, L"DARKGREY"}, {0x777069, L"MIDGREY"},
       {0x2B2B2B, L"DARKGREY2"}};

// The position, from 0, is the id that LookupListColumnId returns, so the order has to agree with
// the LCITEM_* constants that readers compare it with.
const LPCWSTR kListColumns[]
    = {L"LCITEM_PROFILECURRENT", L"LCITEM_PROFILEID",     L"LCITEM_PROFILENAME",     L"LCITEM_PROFILEEXE",
       L"LCITEM_AUTOSWITCH",     L"LCITEM_MCREVENT_ICON", L"LCITEM_MCREVENT_DESCRIP"};

const LPCWSTR kControlKinds[] = {L"ICON", L"STATIC", L"EDIT", L"COMBO", L"CHECKBOX", L"FILEDIALOG"};

// Kept apart from kControlKinds so that a macro list column of a kind such as EDIT is refused.
const LPCWSTR kImageKinds[] = {L"ICON", L"STATIC"};

} // namespace

bool SkinNameEquals(LPCWSTR a, LPCWSTR b)
{
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b)
        if (FoldAsciiUpper(*a) != FoldAsciiUpper(*b))
            return false;
    // The loop ends when either text runs out. The two characters here are equal only if both did,
    // so "Num" does not match "Num0".
    return *a == *b;
}

void InitVocabularyTables()
{
    Tables& t = Vocabulary();
    for (int i = 0; i < int(std::size(kKeyActions)); ++i)
        Put(t.keyActions, i + 1, kKeyActions[i]);

    const SkinItemTable& items = kSkinItemTable;
    for (size_t i = 0; i < items.nameCount; ++i)
        Put(t.itemNames, items.names[i].id, items.names[i].name);

    // Walked from the highest id down, so the last write for a repeated name is its lowest id:
    // with 5 and 9 sharing a name, 9 is stored first and 5 replaces it.
    for (auto it = t.itemNames.rbegin(); it != t.itemNames.rend(); ++it)
        t.itemIndex[it->second] = int(it->first);

    for (const auto& label : kKeyLabels)
        Put(t.keyLabels, label.first, label.second);
    for (const auto& colour : kColours)
        Put(t.colours, colour.first, colour.second);
    for (size_t i = 0; i < items.languageCount; ++i)
        Put(t.languages, items.languages[i].id, items.languages[i].name);
    for (int i = 0; i < int(std::size(kListColumns)); ++i)
        Put(t.listColumns, i, kListColumns[i]);
    for (int i = 0; i < int(std::size(kControlKinds)); ++i)
        Put(t.controlKinds, i, kControlKinds[i]);
    for (int i = 0; i < int(std::size(kImageKinds)); ++i)
        Put(t.imageKinds, i, kImageKinds[i]);

    // Filled by appending rather than through Put, so it is emptied first; a second call would
    // otherwise double the entries.
    t.layouts.clear();
    for (size_t i = 0; i < items.layoutCount; ++i)
        t.layouts.push_back({items.layouts[i].code, items.layouts[i].id});
}

int LookupSkinItemId(LPCWSTR name)
{
    // Tested here because a wstring_view cannot be built from a null pointer.
    if (!name)
        return -1;
    const auto& index = Vocabulary().itemIndex;
    auto it = index.find(std::wstring_view(name));
    return it == index.end() ? -1 : it->second;
}

int LookupKeyActionId(LPCWSTR name)
{
    return int(FindByName(Vocabulary().keyActions, name, -1));
}

COLORREF LookupColour(LPCWSTR name)
{
    // long long holds 0xFFFFFFFF as a positive number, so the cast back yields kUnknownColour
    // unchanged.
    return COLORREF(FindByName(Vocabulary().colours, name, kUnknownColour));
}

int LookupLanguageId(LPCWSTR name)
{
    return int(FindByName(Vocabulary().languages, name, -1));
}

int LookupListColumnId(LPCWSTR name)
{
    return int(FindByName(Vocabulary().listColumns, name, -1));
}

int LookupControlKind(LPCWSTR name)
{
    return int(FindByName(Vocabulary().controlKinds, name, -1));
}

int LookupImageKind(LPCWSTR name)
{
    return int(FindByName(Vocabulary().imageKinds, name, -1));
}

int LookupKeyboardLayoutItemId(int layoutCode)
{
    for (const auto& entry : Vocabulary().layouts)
        if (entry.first == layoutCode)
            return entry.second;
    return -1;
}

LPCWSTR GetKeyActionName(int id)
{
    return FindByKey(Vocabulary().keyActions, id);
}

LPCWSTR GetKeyLabel(UINT virtualKey)
{
    return FindByKey(Vocabulary().keyLabels, virtualKey);
}
