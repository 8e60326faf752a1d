/*
 * Keeps the items of skin pages in load order, and finds, shows and deletes them. LoadSkinPage
 * passes the list to the XML loader, and the lookups then walk it from the front. The lookup, show
 * and delete functions take a NULL list as an empty one.
 */
#include "skin/GUIItemList.h"

#include "framework/CWnd.h"

#include "skin/ProgramFolder.h"
#include "skin/SkinXml.h"
#include "skin/widgets/CMacroDisplayItem.h"

CGUIItemList::~CGUIItemList()
{
    // Runs before the vector's own destructor, so the last-to-first order holds here too.
    DeleteItems();
}

void CGUIItemList::Add(CGUIItem* item)
{
    // Ownership follows the kind the item has now, so kind must be set before Add.
    m_items.emplace_back(item, ItemDeleter{!item || item->kind != GUIITEM_KEYBOARDDEF});
}

void CGUIItemList::DeleteItems()
{
    // One at a time: clear() would delete in no promised order.
    while (!m_items.empty())
        m_items.pop_back();
}

void CGUIItemList::Release()
{
    DeleteItems();
    // Popping keeps the capacity; the swap with an empty vector frees it.
    std::vector<ItemPtr>().swap(m_items);
}

BOOL LoadSkinPage(CGUIItemList* items, const CString& fileName, CWnd* parent)
{
    LoadSkinXml(parent, GetProgramFolder() + L"xml\\" + fileName, items);
    return TRUE;
}

CGUIItem* FindGUIItemById(CGUIItemList* items, int id)
{
    if (!items)
        return nullptr;
    // Among duplicate ids the item loaded first wins.
    for (int i = 0; i < items->GetCount(); ++i)
        if (items->GetAt(i)->id == id)
            return items->GetAt(i);
    return nullptr;
}

CGUIItem* FindGUIItemByHwnd(CGUIItemList* items, HWND window)
{
    if (!items)
        return nullptr;
    for (int i = 0; i < items->GetCount(); ++i)
        if (items->GetAt(i)->window == window)
            return items->GetAt(i);
    return nullptr;
}

void ShowGUIItem(CGUIItem* item, BOOL show)
{
    if (!item)
        return;
    switch (item->kind) {
    case GUIITEM_PANELBITMAP:
    case GUIITEM_APMSLIDER:
    case GUIITEM_FONT:
    case GUIITEM_LANGUAGE:
    case GUIITEM_LISTPANEL:
    case GUIITEM_KEYBOARDDEF:
    case GUIITEM_KBLAYOUT: return;
    case GUIITEM_MACRODISPLAY:
        // The list shows its scroll bar with it.
        if (auto* list = dynamic_cast<CMacroDisplayItem*>(item)) {
            // Only the value 1 shows; any other value hides.
            list->ShowItem(show == 1 ? SW_SHOW : SW_HIDE);
            return;
        }
        break;
    default: break;
    }
    HWND window = item->window;
    // Bitmap items and edit fields carry no window in their item fields, but have one all the same.
    if (!window || window == GUIITEM_NO_WINDOW) {
        // The cast reaches the CWnd side of an item class that derives from both, and gives null
        // for an item that is no window.
        const CWnd* wnd = dynamic_cast<const CWnd*>(item);
        window = wnd ? wnd->GetSafeHwnd() : nullptr;
    }
    if (window)
        ShowWindow(window, show == 1 ? SW_SHOW : SW_HIDE);
}

void ShowGUIItems(CGUIItemList* items, BOOL show)
{
    if (!items)
        return;
    for (int i = 0; i < items->GetCount(); ++i)
        ShowGUIItem(items->GetAt(i), show);
}

void DeleteGUIItems(CGUIItemList* items)
{
    if (items)
        items->DeleteItems();
}

void DestroyGUIItemList(CGUIItemList* items)
{
    if (items)
        items->Release();
}
