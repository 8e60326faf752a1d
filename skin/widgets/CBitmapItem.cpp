/*
 * Shows a part of a skin picture unscaled at the window's top left corner. SetBitmap records the
 * part and OnPaint copies it from there to the screen, while GetBitmap turns it into a separate
 * bitmap only when somebody asks. Commands from child widgets are posted to the parent before the
 * usual routing.
 */
#include "skin/widgets/CBitmapItem.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"

#include <algorithm>

CBitmapItem::CBitmapItem()
{
    kind = GUIITEM_BITMAP;
}

const MessageMap* CBitmapItem::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_PAINT, &CBitmapItem::OnPaint),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

void CBitmapItem::SetBitmap(CBitmap* source, int left, int top, int right, int bottom)
{
    if (!source || !source->GetSafeHandle())
        return;
    m_picture.Set(this, source, 0, 0, right - left, bottom - top);
    // The copy made by GetBitmap belongs to the previous picture; dropping it makes the next
    // request copy the new one.
    m_bitmap.DeleteObject();
}

CBitmap* CBitmapItem::GetBitmap()
{
    if (!m_bitmap.GetSafeHandle())
        m_picture.CopyTo(this, &m_bitmap);
    return &m_bitmap;
}

void CBitmapItem::SetBitmapAndMask(CBitmap* mask, CBitmap* source, int left, int top, int right, int bottom)
{
    if (mask && mask->GetSafeHandle()) {
        if (HRGN region = CreateRegionFromBitmap(static_cast<HBITMAP>(mask->GetSafeHandle())))
            SetWindowRgn(m_hWnd, region, TRUE);
    }
    SetBitmap(source, left, top, right, bottom);
}

LRESULT CBitmapItem::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    if (m_picture.IsEmpty())
        return 0;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return 0;
    memory.SelectObject(m_picture.Bitmap());
    const CRect client = GetClientRect();
    dc.BitBlt(client.left, client.top, std::min(client.Width(), m_picture.Width()),
              std::min(client.Height(), m_picture.Height()), memory, m_picture.X(), m_picture.Y(), SRCCOPY);
    return 0;
}

BOOL CBitmapItem::OnCommand(WPARAM w, LPARAM l)
{
    return ForwardCommandToParent(this, w, l);
}

BOOL ForwardCommandToParent(CWnd* wnd, WPARAM w, LPARAM l)
{
    if (HWND parent = wnd->GetParent())
        ::PostMessageW(parent, WM_COMMAND, w, l);
    // The qualified call skips virtual dispatch, which would lead back through
    // CBitmapItem::OnCommand into this function without end.
    return wnd->CWnd::OnCommand(w, l);
}
