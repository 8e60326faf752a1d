/*
 * Holds one image list handle at a time: Create replaces it, DeleteImageList clears it, and Add
 * and GetImageCount answer -1 and 0 while there is none.
 */
#pragma once

#include <windows.h>

#include <commctrl.h>

// Owner of an image list, destroyed with the owner.
class CImageList
{
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    operator HIMAGELIST() const { return m_hImageList; }
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow)
    {
        // Overwriting the handle without this would leak the old list.
        DeleteImageList();
        m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
        return m_hImageList != nullptr;
    }
    BOOL DeleteImageList()
    {
        HIMAGELIST list = m_hImageList;
        // Cleared first, so a second call finds nothing and returns FALSE.
        m_hImageList = nullptr;
        return list ? ImageList_Destroy(list) : FALSE;
    }
    // The bitmaps are copied, so the caller still has to delete them.
    int Add(HBITMAP image, HBITMAP mask) { return m_hImageList ? ImageList_Add(m_hImageList, image, mask) : -1; }
    int GetImageCount() const { return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0; }

private:
    HIMAGELIST m_hImageList = nullptr;
};
