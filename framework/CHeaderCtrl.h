/*
 * Sends header-control messages to m_hWnd through the commctrl macros; nothing is cached here, so
 * results reflect the control's current state.
 */
#pragma once

#include "framework/CWnd.h"

#include <commctrl.h>

// A header control, usually a list view's own, taken over with SubclassWindow.
class CHeaderCtrl : public CWnd
{
public:
    int GetItemCount() const { return Header_GetItemCount(m_hWnd); }
    // item->mask must name the wanted fields before the call.
    BOOL GetItem(int index, HDITEMW* item) const { return Header_GetItem(m_hWnd, index, item); }
    BOOL SetItem(int index, HDITEMW* item) { return Header_SetItem(m_hWnd, index, item); }
    BOOL GetItemRect(int index, RECT* rect) const { return Header_GetItemRect(m_hWnd, index, rect); }
    // Maps a left-to-right position to a column index; the two differ once columns have been
    // dragged.
    int OrderToIndex(int order) const { return Header_OrderToIndex(m_hWnd, order); }
    HIMAGELIST GetImageList() const { return Header_GetImageList(m_hWnd); }
    HIMAGELIST SetImageList(HIMAGELIST list) { return Header_SetImageList(m_hWnd, list); }
};
