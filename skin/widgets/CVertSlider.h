#pragma once

#include "framework/CBitmap.h"
#include "framework/CWnd.h"
#include "skin/GUIItem.h"

// A vertical thumb dragged within its track; on release it reports a percentage, 100 at the top
// and 0 at the bottom, optionally held between two caps.
class CVertSlider : public CWnd, public CGUIItem
{
public:
    CVertSlider();
    ~CVertSlider() override = default;

    BOOL Create(int itemId, CWnd* parent, CBitmap* file, int left, int top, int right, int bottom);
    void SetPicture(CBitmap* source, int left, int top, int right, int bottom);
    int GetPosition() const { return m_position; }

    // The value a thumb whose top stands at thumbTop (parent coordinates) reports. A track no
    // taller than the thumb leaves no travel: the thumb stays at the top, which is 100.
    static int ValueFor(int thumbTop, const RECT& track, int thumbHeight, int upperCap, int lowerCap);

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);

    int ThumbTop() const;

    int m_position = 0;
    bool m_dragging = false;
    CBitmap m_picture;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;
    RECT m_track{};
    POINT m_grab{};
    CWnd* m_parent = nullptr;
    int m_upperCap = 0;
    int m_lowerCap = 0;
};
