#include "skin/SkinXml.h"

#include "skin/GUIItemList.h"
#include "skin/KeyboardDef.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/KeyboardLayoutSetting.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/PanelBitmap.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinItemTable.h"
#include "skin/SkinResourceCache.h"
#include "skin/SkinVocabulary.h"
#include "skin/SkinWidgetReaders.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

using SectionReader = void (*)(const pugi::xml_node& root, CGUIItemList* items, CWnd* parent);
using ElementReader = CGUIItem* (*)(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);

BOOL ReadPanelBitmapItem(const pugi::xml_node& root, const char* name, CGUIItemList* items, CWnd* parent)
{
    auto element = root.child(name);
    if (!element)
        return FALSE;
    CString fileName = ReadElementText(element);
    fileName.Trim();
    if (fileName.IsEmpty())
        return FALSE;
    CBitmap* bitmap = BitmapFromText(fileName);
    if (!bitmap)
        return FALSE;
    auto* item = new CPanelBitmap(bitmap, parent);
    item->id = LookupSkinItemId(SkinText(name));
    item->kind = GUIITEM_PANELBITMAP;
    item->window = nullptr;
    item->owner = parent;
    items->Add(item);
    return TRUE;
}

BOOL ReadKeyboardDefItem(const pugi::xml_node& root, CWnd* parent)
{
    auto element = root.child("KEYBOARDDEF");
    if (!element)
        return FALSE;
    const int id = ReadSkinItemId(element);
    if (id == -1 || !HasAttr(element, "file"))
        return FALSE;
    CKeyboardDef& definition = GetKeyboardDef();
    // Each block is parsed with its own length, whatever other files of that name the cache holds.
    CSkinResource* file = GetSkinResourceCache().GetResource(ReadTextAttr(element, "file"), SKINRES_BINARY);
    CSkinResource* defaults = HasAttr(element, "kbddefaults")
        ? GetSkinResourceCache().GetResource(ReadTextAttr(element, "kbddefaults"), SKINRES_BINARY)
        : nullptr;
    // The cache keeps a file's bytes for good, so the same two files make the same definition: it
    // is parsed once, and code that reads it meanwhile (the model's read, on another thread) never
    // sees it half made.
    static const CSkinResource* parsedFile = nullptr;
    static const CSkinResource* parsedDefaults = nullptr;
    static BOOL parsedResult = FALSE;
    if (!definition.IsLoaded() || file != parsedFile || defaults != parsedDefaults) {
        parsedFile = nullptr;
        if (!definition.Parse(file->Bytes(), file->size))
            return FALSE;
        parsedResult = defaults ? definition.ReadDefaults(defaults->Bytes(), defaults->size) : TRUE;
        parsedFile = file;
        parsedDefaults = defaults;
    }
    const BOOL result = parsedResult;
    definition.id = id;
    definition.kind = GUIITEM_KEYBOARDDEF;
    definition.window = nullptr;
    definition.owner = parent;
    return result;
}

void AddTextOverride(CLangTable* table, int itemId, const CString& name, const CString& value)
{
    table->AddOverride(itemId, name, value.GetString(), (value.GetLength() + 1) * int(sizeof(wchar_t)));
}

// LANGOVERRIDE: two attributes replace one attribute of an item (the item given by "name", or the
// one of the override before); one attribute ("name") replaces its rectangle or its state bitmaps.
void ReadLanguageOverride(CLangTable* table, const pugi::xml_node& element, int& currentId)
{
    int attributeCount = 0;
    for (auto attr = element.first_attribute(); attr; attr = attr.next_attribute())
        ++attributeCount;

    if (attributeCount == 2) {
        pugi::xml_attribute remembered;
        for (auto attr = element.first_attribute(); attr; attr = attr.next_attribute()) {
            if (SkinNameEquals(SkinText(attr.name()), L"name")) {
                currentId = LookupSkinItemId(SkinText(attr.value()));
                if (currentId == -1)
                    return;
            } else {
                remembered = attr;
            }
        }
        // Both attributes may be spellings of "name": then there is nothing to replace.
        if (currentId == -1 || !remembered)
            return;
        AddTextOverride(table, currentId, SkinText(remembered.name()), SkinText(remembered.value()));
    } else if (attributeCount == 1) {
        currentId = LookupSkinItemId(ReadTextAttr(element, "name"));
        if (currentId == -1)
            return;
        if (auto rectElement = element.child("RECT")) {
            RECT rect = ReadRectElement(rectElement);
            const int32_t values[4] = {rect.left, rect.top, rect.right, rect.bottom};
            table->AddOverride(currentId, L"RECT", values, int(sizeof(values)));
            return;
        }
        for (const char* childName : {"SBMN", "SBMO", "SBMD", "SBMDS", "SBMM"})
            if (auto child = element.child(childName))
                AddTextOverride(table, currentId, SkinText(childName), ReadElementText(child));
    }
}

CLangTable* ReadLanguageItem(const pugi::xml_node& element, CWnd* parent)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    int size = 0;
    const BYTE* data = LanguageDataFromText(ReadTextAttr(element, "file"), &size);
    if (!data)
        return nullptr;
    auto* table = new CLangTable;
    table->Parse(reinterpret_cast<const wchar_t*>(data), size);

    for (auto font = element.child("LANGFONT"); font; font = font.next_sibling("LANGFONT")) {
        const int search = LookupSkinItemId(ReadTextAttr(font, "fontsearch"));
        const int replace = LookupSkinItemId(ReadTextAttr(font, "fontreplace"));
        if (search != -1 && replace != -1)
            table->SetFontReplacement(search, replace);
    }
    int currentId = -1;
    for (auto o = element.child("LANGOVERRIDE"); o; o = o.next_sibling("LANGOVERRIDE"))
        ReadLanguageOverride(table, o, currentId);

    table->id = id;
    table->kind = GUIITEM_LANGUAGE;
    table->window = nullptr;
    table->owner = parent;
    return table;
}

CKeyboardLayoutSetting* ReadKeyboardLayoutItem(const pugi::xml_node& element, CWnd* parent)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    auto* setting = new CKeyboardLayoutSetting;
    // Widened in place; a value too long for the buffer or not ASCII is no layout identifier.
    WCHAR wide[KL_NAMELENGTH];
    setting->layoutId = WidenAscii(element.attribute("kbdlayout").value(), wide) < 0 ? L"" : wide;
    setting->keyPage = ReadTextAttr(element, "kbditems");
    setting->id = id;
    setting->kind = GUIITEM_KBLAYOUT;
    setting->window = nullptr;
    setting->owner = parent;
    return setting;
}

void ReadLanguageSection(const pugi::xml_node& root, CGUIItemList* items, CWnd* parent)
{
    auto section = root.child("LANGLIST");
    for (auto element = section.child("LANG"); element; element = element.next_sibling("LANG")) {
        const int selected = GetSelectedLanguageId();
        if (selected != -1 && selected != ReadSkinItemId(element))
            continue;
        CLangTable* table = ReadLanguageItem(element, parent);
        if (!table)
            continue;
        items->Add(table);
        if (table->id >= kSkinItemTable.firstLanguageId && table->id <= kSkinItemTable.lastLanguageId)
            RegisterLanguageTable(table->id, table);
    }
}

void ReadKeyboardLayoutSection(const pugi::xml_node& root, CGUIItemList* items, CWnd* parent)
{
    auto section = root.child("KBLAYOUTLIST");
    // A page may list hundreds of layouts: the list grows once.
    int count = 0;
    for (auto element = section.child("KBLAYOUT"); element; element = element.next_sibling("KBLAYOUT"))
        ++count;
    items->Reserve(items->GetCount() + count);
    for (auto element = section.child("KBLAYOUT"); element; element = element.next_sibling("KBLAYOUT")) {
        CKeyboardLayoutSetting* setting = ReadKeyboardLayoutItem(element, parent);
        if (!setting)
            continue;
        items->Add(setting);
        if (setting->id >= kSkinItemTable.firstLayoutId && setting->id <= kSkinItemTable.lastLayoutId)
            GetKeyboardLayoutManager().RegisterSetting(setting->id, setting);
    }
}

// One element name of a section, in the loader's order.
struct ElementKind
{
    const char* name;
    ElementReader reader;
    bool firstOnly;
};

// A section, read whole by its reader or else element by element by its kinds' readers.
struct Section
{
    const char* name;
    SectionReader reader;
    const ElementKind* kinds;
    size_t kindCount;
};

// kSections, generated from data/skin/sections.csv.
#include "SkinSectionTable.inc"

void ReadElements(const pugi::xml_node& root, const Section& section, CGUIItemList* items, CWnd* parent)
{
    auto node = root.child(section.name);
    if (!node || !items)
        return;
    for (size_t k = 0; k < section.kindCount; ++k) {
        const ElementKind& kind = section.kinds[k];
        for (auto element = node.child(kind.name); element; element = element.next_sibling(kind.name)) {
            if (CGUIItem* item = kind.reader(element, parent, items))
                items->Add(item);
            if (kind.firstOnly)
                break;
        }
    }
}

void ReadSections(const pugi::xml_node& root, CGUIItemList* items, CWnd* parent)
{
    for (const Section& section : kSections) {
        if (section.reader)
            section.reader(root, items, parent);
        else
            ReadElements(root, section, items, parent);
    }
}

bool ReadWholeFile(LPCWSTR path, std::string* bytes)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool read = GetFileSizeEx(file, &size) && size.QuadPart < MAXDWORD;
    if (read) {
        bytes->resize(size_t(size.QuadPart));
        DWORD done = 0;
        read = bytes->empty()
            || (ReadFile(file, &(*bytes)[0], DWORD(bytes->size()), &done, nullptr) && done == bytes->size());
    }
    CloseHandle(file);
    return read;
}

// Whether every character reference ("&#...;") names a character that XML allows. The parser
// would turn "&#0;" into a terminator, and a file name or text would silently end there.
bool HasOnlyXmlCharacterReferences(const std::string& bytes)
{
    for (size_t at = bytes.find("&#"); at != std::string::npos; at = bytes.find("&#", at + 2)) {
        size_t digit = at + 2;
        const bool hex = digit < bytes.size() && bytes[digit] == 'x';
        if (hex)
            ++digit;
        uint32_t value = 0;
        size_t end = digit;
        for (; end < bytes.size(); ++end) {
            const char c = bytes[end];
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0)
                break;
            // Held just past the last character, however many digits follow.
            value = std::min<uint32_t>(value * (hex ? 16 : 10) + uint32_t(v), 0x110000);
        }
        // Not a reference the parser reads (no digits or no ';' right after them): left to it.
        if (end == digit || end >= bytes.size() || bytes[end] != ';')
            continue;
        const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF)
            || (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
        if (!allowed)
            return false;
    }
    return true;
}

// A document has exactly one root element; the parser also takes a run of several.
bool HasOneRoot(const pugi::xml_document& document)
{
    int roots = 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element)
            ++roots;
    return roots == 1;
}

// Reads and parses the page at path into bytes, which the document then points into and must not
// outlive; false when it cannot be read or is not one document.
bool ReadSkinDocument(LPCWSTR path, std::string* bytes, pugi::xml_document* document)
{
    return ReadWholeFile(path, bytes) && HasOnlyXmlCharacterReferences(*bytes)
        && document->load_buffer_inplace(&(*bytes)[0], bytes->size(), pugi::parse_default, pugi::encoding_utf8)
        && HasOneRoot(*document);
}

} // namespace

BOOL LoadSkinKeyboardDef(LPCWSTR path)
{
    std::string bytes;
    pugi::xml_document document;
    if (!path || !ReadSkinDocument(path, &bytes, &document))
        return FALSE;
    auto root = document.child("KEYBOARD");
    return root && ReadKeyboardDefItem(root, nullptr);
}

BOOL LoadSkinXml(CWnd* parent, LPCWSTR path, CGUIItemList* items)
{
    if (!items || !path)
        return FALSE;
    std::string bytes;
    pugi::xml_document document;
    if (!ReadSkinDocument(path, &bytes, &document))
        return FALSE;

    if (auto root = document.child("KEYBOARD")) {
        if (!ReadKeyboardDefItem(root, parent))
            return FALSE;
        ReadSections(root, items, parent);
        return TRUE;
    }
    if (auto root = document.child("GUIPANEL")) {
        if (!ReadPanelBitmapItem(root, "BACKGROUND", items, parent)
            || !ReadPanelBitmapItem(root, "MASK", items, parent))
            return FALSE;
        ReadSections(root, items, parent);
        return TRUE;
    }
    if (auto root = document.child("ITEMLIST")) {
        ReadSections(root, items, parent);
        return TRUE;
    }
    return FALSE;
}
