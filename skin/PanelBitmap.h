#pragma once

#include "framework/CBitmap.h"
#include "skin/GUIItem.h"

// A panel's background (BACKGROUND, id 0) or mask (MASK, id 1) picture: its own copy of the skin
// bitmap. The panel sizes itself to the background and cuts its shape from the mask.
class CPanelBitmap : public CBitmap, public CGUIItem
{
public:
    // Copies source when given; without it the item holds no bitmap.
    CPanelBitmap(CBitmap* source, CWnd* panel);
    ~CPanelBitmap() override = default;

    HBITMAP bitmapHandle = nullptr; // the bitmap this object holds, for the panel's region
};
