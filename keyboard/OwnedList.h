#pragma once

#include "framework/CString.h"

#include <algorithm>
#include <memory>
#include <vector>

// A list that owns its items in creation order, keyed by a text that is unique ignoring case
// (a macro's name, a program's path) and by the middleware identity.
template <class T> class COwnedList
{
public:
    COwnedList() = default;
    COwnedList(const COwnedList&) = delete;
    COwnedList& operator=(const COwnedList&) = delete;
    virtual ~COwnedList() = default;

    UINT GetCount() const { return static_cast<UINT>(m_items.size()); }

    T* Get(UINT index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

    T* FindByKey(LPCWSTR key) const
    {
        for (const auto& item : m_items) {
            if (CString(item->GetKey()).CompareNoCase(key) == 0)
                return item.get();
        }
        return nullptr;
    }

    T* FindByGuid(const GUID& id) const
    {
        for (const auto& item : m_items) {
            if (IsEqualGUID(item->GetGuid(), id))
                return item.get();
        }
        return nullptr;
    }

    // A new item under the key; NULL when the key is taken.
    T* AddIfAbsent(LPCWSTR key)
    {
        if (FindByKey(key))
            return nullptr;
        m_items.push_back(std::make_unique<T>(key));
        return m_items.back().get();
    }

    // An item not in the list is left alone.
    void Remove(T* item)
    {
        auto it = std::find_if(m_items.begin(), m_items.end(),
                               [item](const std::unique_ptr<T>& owned) { return owned.get() == item; });
        if (it != m_items.end())
            m_items.erase(it);
    }

    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
