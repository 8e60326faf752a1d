#pragma once

#include "framework/CString.h"
#include "skin/GUIItem.h"

#include <memory>
#include <vector>

// The items of loaded skin pages, in load order. Owns them, except the process-wide keyboard
// definition (kind 21), which is never deleted with a page.
class CGUIItemList
{
public:
    CGUIItemList() = default;
    ~CGUIItemList();
    CGUIItemList(const CGUIItemList&) = delete;
    CGUIItemList& operator=(const CGUIItemList&) = delete;

    // Takes the item over, unless it is the keyboard definition.
    void Add(CGUIItem* item);
    int GetCount() const { return int(m_items.size()); }
    void Reserve(int count) { m_items.reserve(size_t(count < 0 ? 0 : count)); }
    CGUIItem* GetAt(int index) const { return m_items[size_t(index)].get(); }
    bool IsEmpty() const { return m_items.empty(); }

    // Deletes the items from the last to the first.
    void DeleteItems();
    // DeleteItems, then gives the storage back.
    void Release();

private:
    // Deletes what the list owns and leaves the keyboard definition to its owner; decided when
    // the item is added.
    struct ItemDeleter
    {
        bool owned = true;
        void operator()(CGUIItem* item) const
        {
            if (owned)
                delete item;
        }
    };
    using ItemPtr = std::unique_ptr<CGUIItem, ItemDeleter>;

    std::vector<ItemPtr> m_items;
};

// Loads the page named fileName from the program folder's "xml\" into items. Always TRUE: callers
// learn what loaded from the items they find.
BOOL LoadSkinPage(CGUIItemList* items, const CString& fileName, CWnd* parent);
CGUIItem* FindGUIItemById(CGUIItemList* items, int id);
CGUIItem* FindGUIItemByHwnd(CGUIItemList* items, HWND window);
void ShowGUIItem(CGUIItem* item, BOOL show);
void ShowGUIItems(CGUIItemList* items, BOOL show);
void DeleteGUIItems(CGUIItemList* items);
void DestroyGUIItemList(CGUIItemList* items);
