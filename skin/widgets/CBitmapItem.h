#pragma once

#include "framework/CBitmap.h"
#include "framework/CWnd.h"
#include "skin/BitmapPart.h"
#include "skin/GUIItem.h"

// A plain skinned picture window (BITMAPITEM), optionally cut to a mask. Widgets may live inside
// it: it passes their commands on to its parent.
class CBitmapItem : public CWnd, public CGUIItem
{
public:
    CBitmapItem();
    ~CBitmapItem() override = default;

    // Shows the part of source from (0, 0) of the rectangle's size; NULL changes nothing.
    void SetBitmap(CBitmap* source, int left, int top, int right, int bottom);
    // Cuts the window with the mask, then SetBitmap.
    void SetBitmapAndMask(CBitmap* mask, CBitmap* source, int left, int top, int right, int bottom);
    // The picture shown, as a bitmap of the item's own, made on the first request.
    CBitmap* GetBitmap();

    BOOL OnCommand(WPARAM w, LPARAM l) override;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnPaint(WPARAM, LPARAM);

    CBitmapPart m_picture;
    CBitmap m_bitmap;
};

// Posts a child's command on to the window's parent, then routes it as CWnd does; the bitmap
// items' command handling.
BOOL ForwardCommandToParent(CWnd* wnd, WPARAM w, LPARAM l);
