#include "skin/BitmapPart.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"

void CBitmapPart::Set(CWnd* window, CBitmap* source, int x, int y, int width, int height)
{
    if (!source || !source->GetSafeHandle())
        return;
    const CSize size = source->GetSize();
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
    m_x = 0;
    m_y = 0;
}
