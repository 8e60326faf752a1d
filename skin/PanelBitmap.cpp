#include "skin/PanelBitmap.h"

#include "framework/CDC.h"
#include "framework/CWnd.h"
#include "skin/BitmapFunctions.h"

CPanelBitmap::CPanelBitmap(CBitmap* source, CWnd* panel)
{
    BITMAP info = {};
    if (!source || !source->GetBitmap(&info))
        return;
    // Drawn through the panel's DC, or the display's while the page has no window yet.
    CClientDC panelDC(panel);
    CDC display;
    HDC displayDC = nullptr;
    CDC* dc = &panelDC;
    if (!panelDC.GetSafeHdc()) {
        displayDC = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
        display.Attach(displayDC);
        dc = &display;
    }
    CopyBitmapArea(this, dc, source, 0, 0, info.bmWidth, info.bmHeight);
    bitmapHandle = static_cast<HBITMAP>(GetSafeHandle());
    if (displayDC) {
        display.Detach();
        DeleteDC(displayDC);
    }
}
