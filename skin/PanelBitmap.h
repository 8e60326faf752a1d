#pragma once

#include "skin/GUIItem.h"

// A panel's background (BACKGROUND, id 0) or mask (MASK, id 1) picture: a copy of the skin bitmap
// that the item owns. The panel sizes itself to the background and cuts its shape from the mask.
class CPanelBitmap : public CGUIItem
{
public:
    // Copies source when given; without it the item holds no bitmap.
    CPanelBitmap(HBITMAP source, CWnd* panel);
    ~CPanelBitmap() override;
    CPanelBitmap(const CPanelBitmap&) = delete;
    CPanelBitmap& operator=(const CPanelBitmap&) = delete;

    HBITMAP bitmap = nullptr;
};
