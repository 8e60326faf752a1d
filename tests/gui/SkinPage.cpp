/*
 * Reads a skin page's XML and tells a test where the page's items lie, so that it can find or
 * click them in the running program. An item name becomes a number through SkinItemId, and
 * Document::FindItem finds the element with that number. ItemRect places the element in the page's
 * client area, ItemScreenCentre turns this into a screen point, and FindItemWindow and ClickItem
 * build on that point. A page must be loaded before its items can be found.
 */
#include "tests/gui/SkinPage.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinVocabulary.h"
#include "tests/gui/GuiInput.h"
#include "tests/gui/GuiWindows.h"
#include "tests/gui/TestProgram.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

// The widget elements that give their window the item id as control id.
const char* const kElementsWithControlId[]
    = {"TEXTITEM", "COMBO", "EDITCTRL", "EDITCTRLSK", "VSLIDER", "LISTCTRL", "MACRODISPLAY"};

bool HasControlId(const pugi::xml_node& element)
{
    for (const char* name : kElementsWithControlId)
        if (std::strcmp(element.name(), name) == 0)
            return true;
    return false;
}

// The tables must be filled before a name is looked up, so SkinItemId and Load both call this
// first. The flag has no lock: the calls are meant for one thread.
void EnsureVocabulary()
{
    static bool filled = false;
    if (!filled) {
        InitVocabularyTables();
        filled = true;
    }
}

// The deepest visible descendant of window under a point of the screen.
HWND DeepestChildAt(HWND window, POINT screen)
{
    // ChildWindowFromPointEx looks at direct children only, so each turn goes down one level and
    // converts the point again for that window's own origin. The descent ends when no child lies
    // under the point.
    for (;;) {
        POINT client = screen;
        ScreenToClient(window, &client);
        HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == window)
            return window;
        window = child;
    }
}

} // namespace

struct CSkinPage::Document
{
    pugi::xml_document xml;

    pugi::xml_node FindItem(int id) const
    {
        // Without this test a negative id would match an element for which ReadSkinItemId gives
        // the same negative number.
        if (id < 0)
            return {};
        // The search runs in document order, so of several elements with one id the first is used.
        for (const pugi::xpath_node& node : xml.select_nodes("//*[@name]")) {
            const pugi::xml_node element = node.node();
            // Picture records inside an element carry names of their own.
            if (std::strcmp(element.name(), "BMPINFO") == 0 || std::strcmp(element.name(), "LANG") == 0)
                continue;
            if (ReadSkinItemId(element) == id)
                return element;
        }
        return {};
    }
};

int SkinItemId(LPCWSTR itemName)
{
    EnsureVocabulary();
    return LookupSkinItemId(itemName);
}

CSkinPage::CSkinPage() : m_document(new Document) {}

CSkinPage::~CSkinPage() = default;

bool CSkinPage::Load(LPCWSTR page)
{
    EnsureVocabulary();
    std::wstring path = page;
    // A bare file name such as "main.xml" is taken from the xml folder of the program's
    // distribution; a name with a slash or backslash is used as it stands.
    if (path.find(L'\\') == std::wstring::npos && path.find(L'/') == std::wstring::npos)
        path = CTestProgram::DistPath(L"xml\\") + path;
    return m_document->xml.load_file(path.c_str());
}

// The rectangle is relative to the page's client area. It is left untouched when the item is not
// found.
bool CSkinPage::ItemRect(LPCWSTR itemName, RECT* rect) const
{
    const int id = SkinItemId(itemName);
    const pugi::xml_node element = m_document->FindItem(id);
    if (!element)
        return false;
    // A drop-down field keeps its rectangle in its box element.
    const pugi::xml_node placed = std::strcmp(element.name(), "COMBO") == 0 ? element.child("CBOX") : element;
    *rect = ReadItemRect(id, placed, std::strcmp(element.name(), "LISTPANEL") != 0);

    // Keys name their bitmap item on the list, other widgets on themselves.
    pugi::xml_attribute holder = element.attribute("windowid");
    // A key's own windowid goes before that of its list.
    if (!holder && std::strcmp(element.parent().name(), "KBDKEYLIST") == 0)
        holder = element.parent().attribute("windowid");
    if (holder) {
        const int holderId = SkinItemId(SkinText(holder.value()));
        const pugi::xml_node window = m_document->FindItem(holderId);
        // The item's rectangle is relative to its bitmap item: one at (10, 20) in a holder at
        // (100, 50) ends up at (110, 70). With a holder of another kind the rectangle stays as
        // read.
        if (window && std::strcmp(window.name(), "BITMAPITEM") == 0) {
            const RECT outer = ReadItemRect(holderId, window, true);
            OffsetRect(rect, outer.left, outer.top);
        }
    }
    return true;
}

HWND CSkinPage::FindItemWindow(HWND pageWindow, LPCWSTR itemName) const
{
    const int id = SkinItemId(itemName);
    const pugi::xml_node element = m_document->FindItem(id);
    if (!element)
        return nullptr;
    // These widgets can be found by control id wherever they are; the others are looked for by the
    // window under the item's centre, so they must be visible there.
    if (HasControlId(element)) {
        WindowQuery query;
        query.id = id;
        return FindDescendant(pageWindow, query);
    }
    POINT screen = {};
    if (!ItemScreenCentre(pageWindow, itemName, &screen))
        return nullptr;
    HWND found = DeepestChildAt(pageWindow, screen);
    // Reaching only the page itself means that no child window lies at that point.
    return found == pageWindow ? nullptr : found;
}

bool CSkinPage::ItemScreenCentre(HWND pageWindow, LPCWSTR itemName, POINT* screen) const
{
    RECT rect = {};
    if (!ItemRect(itemName, &rect))
        return false;
    *screen = ClientToScreenPoint(pageWindow, RectCentre(rect));
    return true;
}

std::vector<std::wstring> CSkinPage::PanelEntries(LPCWSTR panelName) const
{
    std::vector<std::wstring> entries;
    // Panels that share the name add their entries to one list, in document order. The leading dot
    // in the inner query keeps it within the panel; without it the whole page would be searched.
    for (const pugi::xpath_node& panel : m_document->xml.select_nodes("//LISTPANEL"))
        if (SkinText(panel.node().attribute("name").value()) == panelName)
            for (const pugi::xpath_node& entry : panel.node().select_nodes(".//LISTPANELITEM"))
                entries.push_back(SkinText(entry.node().child_value()).GetString());
    return entries;
}

int CSkinPage::ColumnCentre(LPCWSTR columnName) const
{
    // Adds up the widths of the columns before the one asked for: with widths 40 and 60 the second
    // column's centre is 40 + 60 / 2 = 70. A column without a width counts as 0.
    int left = 0;
    for (const pugi::xpath_node& node : m_document->xml.select_nodes("//LISTCOLUMN")) {
        const int width = node.node().attribute("width").as_int();
        if (SkinText(node.node().attribute("name").value()) == columnName)
            return left + width / 2;
        left += width;
    }
    // No column has this name; a real centre is not negative as long as the widths are not.
    return -1;
}

bool ClickItem(HWND pageWindow, const CSkinPage& page, LPCWSTR itemName, bool right)
{
    POINT screen = {};
    // An unknown item gives false and no click is made.
    if (!page.ItemScreenCentre(pageWindow, itemName, &screen))
        return false;
    ClickAt(screen, right);
    return true;
}
