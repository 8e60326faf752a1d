/*
 * Gives the sliders an unscaled picture copy and a way to report changes. Reports are posted, so
 * the sender goes on before a receiver handles them.
 */
#include "skin/widgets/SliderMessages.h"

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CWnd.h"

void PaintPicture(CDC* dc, CBitmap* picture, const RECT& client)
{
    if (!picture->GetSafeHandle())
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(*dc))
        return;
    memory.SelectObject(*picture);
    // Starts at the picture's top left corner; what exceeds the client area is cut off.
    dc->BitBlt(client.left, client.top, client.right - client.left, client.bottom - client.top, memory, 0, 0, SRCCOPY);
}

void PostToOwnerAndParent(const CWnd* wnd, const CWnd* parent, UINT message, WPARAM w, LPARAM l)
{
    if (HWND owner = wnd->GetOwner())
        ::PostMessageW(owner, message, w, l);
    if (parent)
        parent->PostMessage(message, w, l);
}
