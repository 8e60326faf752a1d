#include "skin/widgets/CBitmapItem.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"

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
    if (!source)
        return;
    CClientDC dc(this);
    CopyBitmapArea(&m_bitmap, &dc, source, 0, 0, right - left, bottom - top);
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
    if (!m_bitmap.GetSafeHandle())
        return 0;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return 0;
    memory.SelectObject(m_bitmap);
    const CRect client = GetClientRect();
    dc.BitBlt(client.left, client.top, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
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
    return wnd->CWnd::OnCommand(w, l);
}
