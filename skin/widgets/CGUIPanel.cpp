/*
 * Builds the panel when its window is created: a page name loads the skin items, of which panel
 * bitmap 0 is the background and 1 the mask, while a rectangle gives only a size. OnCreate fills
 * the pointers and the shape that OnPaint reads, and m_created keeps painting off before creation
 * and after destruction. The shape is a separate copy of the window region, so the cut-away area
 * is still known once OnStyleChanged has dropped that region.
 */
#include "skin/widgets/CGUIPanel.h"

#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"
#include "skin/PanelBitmap.h"

namespace {

CPanelBitmap* FindPanelBitmap(CGUIItemList* items, int id)
{
    CGUIItem* item = FindGUIItemById(items, id);
    // The kind check makes the cast valid; an id that belongs to another kind of item gives null,
    // just like an unknown id.
    return item && item->kind == GUIITEM_PANELBITMAP ? static_cast<CPanelBitmap*>(item) : nullptr;
}

// The colour key of a layered window; false when it is not layered or has none.
bool GetColourKey(HWND hwnd, COLORREF* key)
{
    if (!(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED))
        return false;
    DWORD flags = 0;
    BYTE alpha = 0;
    return GetLayeredWindowAttributes(hwnd, key, &alpha, &flags) && (flags & LWA_COLORKEY);
}

} // namespace

CGUIPanel::CGUIPanel(LPCWSTR pageName, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pParentWnd(pParent), m_pageName(pageName)
{}

CGUIPanel::CGUIPanel(const RECT& rect, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pParentWnd(pParent), m_panelRect(rect)
{}

CGUIPanel::~CGUIPanel()
{
    // The widgets go while their parent still exists, so that none outlives it.
    DestroyWindow();
    // Must follow DestroyWindow, because OnDestroy still reaches the bitmaps through m_background
    // and m_mask, which point into this list.
    DestroyGUIItemList(&m_items);
}

const MessageMap* CGUIPanel::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_CREATE, &CGUIPanel::OnCreate),
        MapMessage(WM_DESTROY, &CGUIPanel::OnDestroy),
        MapMessage(WM_PAINT, &CGUIPanel::OnPaint),
        MapMessage(WM_STYLECHANGED, &CGUIPanel::OnStyleChanged),
    };
    static const MessageMap map = MakeMessageMap(CDialog::GetMessageMap(), entries);
    return &map;
}

LRESULT CGUIPanel::OnCreate(WPARAM, LPARAM)
{
    if (!m_pageName.IsEmpty()) {
        LoadSkinPage(&m_items, m_pageName, this);
        m_background = FindPanelBitmap(&m_items, 0);
        BITMAP info = {};
        if (m_background && m_background->GetBitmap(&info)) {
            ::MoveWindow(m_hWnd, 0, 0, info.bmWidth, info.bmHeight, TRUE);
            m_panelRect.right = info.bmWidth;
            m_panelRect.bottom = info.bmHeight;
        }
        m_mask = FindPanelBitmap(&m_items, 1);
        if (m_mask && m_mask->GetSafeHandle()) {
            HRGN region = CreateRegionFromBitmap(static_cast<HBITMAP>(m_mask->GetSafeHandle()));
            if (region) {
                // CombineRgn needs an existing destination region, so an empty one is made first
                // to receive the copy.
                m_shape.CreateRectRgn(0, 0, 0, 0);
                m_shape.CombineRgn(region, nullptr, RGN_COPY);
                // A window that is already layered gets no region, so the handle is deleted here.
                // Otherwise SetWindowRgn hands it to the system, and m_region only records that
                // one is set and must not be deleted.
                if (GetExStyle() & WS_EX_LAYERED) {
                    DeleteObject(region);
                } else {
                    m_region = region;
                    SetWindowRgn(m_hWnd, region, TRUE);
                }
            }
        }
    } else {
        ::MoveWindow(m_hWnd, 0, 0, m_panelRect.Width(), m_panelRect.Height(), TRUE);
    }
    m_created = true;
    return Default();
}

LRESULT CGUIPanel::OnDestroy(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // Only the GDI bitmaps go here; the items themselves stay in the list until the destructor.
    if (m_background)
        m_background->DeleteObject();
    if (m_mask)
        m_mask->DeleteObject();
    m_created = false;
    return result;
}

LRESULT CGUIPanel::OnPaint(WPARAM, LPARAM)
{
    // Constructed before the early returns, since it validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_created)
        return 0;
    const CRect client = GetClientRect();
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return 0;
    if (m_background && m_background->GetSafeHandle())
        memory.SelectObject(m_background->GetSafeHandle());
    dc.BitBlt(client.left, client.top, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    COLORREF key = 0;
    if (m_shape.GetSafeHandle() && GetColourKey(m_hWnd, &key)) {
        CRgn cutAway;
        cutAway.CreateRectRgn(client.left, client.top, client.right, client.bottom);
        // Starts as the whole client area and loses the shape: with a client 100 wide and a shape
        // from x 10 to 90, strips 0 to 10 and 90 to 100 remain.
        cutAway.CombineRgn(cutAway, m_shape, RGN_DIFF);
        CBrush brush(key);
        FillRgn(dc, cutAway, brush);
    }
    return 0;
}

LRESULT CGUIPanel::OnStyleChanged(WPARAM which, LPARAM l)
{
    const auto* change = reinterpret_cast<const STYLESTRUCT*>(l);
    // Acts only on the step from not layered to layered, and only while a region is set. The
    // system frees the old region, so the handle is just forgotten.
    if (which == WPARAM(GWL_EXSTYLE) && change && !(change->styleOld & WS_EX_LAYERED)
        && (change->styleNew & WS_EX_LAYERED) && m_region) {
        SetWindowRgn(m_hWnd, nullptr, TRUE);
        m_region = nullptr;
    }
    return Default();
}
