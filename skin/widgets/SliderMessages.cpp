#include "skin/widgets/SliderMessages.h"

#include "framework/CBitmap.h"
#include "framework/CDC.h"

void PaintPicture(CDC* dc, CBitmap* picture, const RECT& client)
{
    if (!picture->GetSafeHandle())
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(*dc))
        return;
    memory.SelectObject(*picture);
    dc->BitBlt(client.left, client.top, client.right - client.left, client.bottom - client.top, memory, 0, 0, SRCCOPY);
}
