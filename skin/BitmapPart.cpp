/*
 * Set either points m_bitmap at the source picture or at a private copy, and CopyTo reads through
 * the same pointer and offsets in both cases.
 */
#include "skin/BitmapPart.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"

void CBitmapPart::Set(CWnd* window, CBitmap* source, int x, int y, int width, int height)
{
    if (!source || !source->GetSafeHandle())
        return;
    const CSize size = source->GetSize();
    m_width = width;
    m_height = height;
    // With a picture 100 wide, x 90 and width 20 end at 110, so that rectangle gets a copy.
    if (x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= size.cx && y + height <= size.cy) {
        m_copy.DeleteObject();
        m_bitmap = source;
        m_x = x;
        m_y = y;
        return;
    }
    CClientDC dc(window);
    CopyBitmapArea(&m_copy, &dc, source, x, y, x + width, y + height);
    m_bitmap = &m_copy;
    // The copy starts at the rectangle's own corner.
    m_x = 0;
    m_y = 0;
}

void CBitmapPart::CopyTo(CWnd* window, CBitmap* target) const
{
    if (IsEmpty())
        return;
    CClientDC dc(window);
    CopyBitmapArea(target, &dc, m_bitmap, m_x, m_y, m_x + m_width, m_y + m_height);
}
