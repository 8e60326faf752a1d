#include "skin/PanelBitmap.h"

#include "skin/BitmapFunctions.h"

CPanelBitmap::CPanelBitmap(HBITMAP source, CWnd* panel)
{
    owner = panel;
    if (!source)
        return;
    BITMAP info = {};
    if (!GetObjectW(source, sizeof(info), &info))
        return;
    // Compatible with the display the panel is shown on.
    HDC dc = GetDC(nullptr);
    CopyBitmapArea(&bitmap, dc, source, 0, 0, info.bmWidth, info.bmHeight);
    ReleaseDC(nullptr, dc);
}

CPanelBitmap::~CPanelBitmap()
{
    if (bitmap)
        DeleteObject(bitmap);
}
