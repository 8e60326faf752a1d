/*
 * Makes the window itself the thumb: dragging moves the whole window inside m_track, and its place
 * gives the value. A press stores the grab point and takes the capture, moves shift the window,
 * and the release computes the percentage and posts it to the parent. The track is kept in parent
 * coordinates, so the window's place is converted to those before the two are compared.
 */
#include "skin/widgets/CVertSlider.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"
#include "skin/widgets/SliderMessages.h"

#include <windowsx.h>

CVertSlider::CVertSlider()
{
    kind = GUIITEM_VSLIDER;
}

// With a track from 10 to 110 and a thumb of 20 the travel is 80; a top of 30 is 25 percent down
// and gives 75, or 60 under an upper cap of 60. Both caps at 0 mean no caps. The top must not lie
// above the track, as the unsigned difference would wrap and end as 0.
int CVertSlider::ValueFor(int thumbTop, const RECT& track, int thumbHeight, int upperCap, int lowerCap)
{
    const int travel = track.bottom - thumbHeight - track.top;
    unsigned percent = 0;
    if (travel > 0)
        percent = unsigned(thumbTop - track.top) * 100u / unsigned(travel);
    if (percent > 100)
        percent = 100;
    int value = 100 - int(percent);
    if (upperCap + lowerCap != 0) {
        if (value > upperCap)
            value = upperCap;
        if (value < lowerCap)
            value = lowerCap;
    }
    return value;
}

BOOL CVertSlider::Create(int itemId, CWnd* parent, CBitmap* file, int left, int top, int right, int bottom)
{
    m_track = RECT{left, top, right, bottom};
    id = itemId;
    m_parent = parent;
    // Only the picture's size is taken here; the image drawn comes from SetPicture.
    if (file) {
        const CSize size = file->GetSize();
        m_thumbWidth = size.cx;
        m_thumbHeight = size.cy;
    }
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, m_track, parent, UINT(itemId));
}

void CVertSlider::SetPicture(CBitmap* source, int left, int top, int right, int bottom)
{
    CClientDC dc(this);
    CopyBitmapArea(&m_picture, &dc, source, left, top, right, bottom);
}

const MessageMap* CVertSlider::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_LBUTTONDOWN, &CVertSlider::OnLButtonDown),
        MapMessage(WM_LBUTTONUP, &CVertSlider::OnLButtonUp),
        MapMessage(WM_MOUSEMOVE, &CVertSlider::OnMouseMove),
        MapMessage(WM_PAINT, &CVertSlider::OnPaint),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

int CVertSlider::ThumbTop() const
{
    CRect rect = GetWindowRect();
    if (HWND parent = GetParent())
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect.top;
}

LRESULT CVertSlider::OnLButtonDown(WPARAM, LPARAM l)
{
    m_grab = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    m_dragging = true;
    SetCapture();
    return Default();
}

LRESULT CVertSlider::OnMouseMove(WPARAM, LPARAM l)
{
    if (m_dragging) {
        // The mouse position is relative to the moving thumb, so its distance from the grab point
        // is the shift still to make: top 30, grabbed at 5, mouse at 12 gives 37.
        int top = ThumbTop() + GET_Y_LPARAM(l) - m_grab.y;
        if (top > m_track.bottom - m_thumbHeight)
            top = m_track.bottom - m_thumbHeight;
        // Tested last, so a thumb taller than its track stays at the top.
        if (top < m_track.top)
            top = m_track.top;
        MoveWindow(CRect(m_track.left, top, m_track.left + m_thumbWidth, top + m_thumbHeight));
    }
    return Default();
}

LRESULT CVertSlider::OnLButtonUp(WPARAM, LPARAM)
{
    m_dragging = false;
    ReleaseCapture();
    // The position is updated only here, so GetPosition keeps the old value during a drag.
    m_position = ValueFor(ThumbTop(), m_track, m_thumbHeight, m_upperCap, m_lowerCap);
    if (m_parent)
        m_parent->PostMessage(WM_SLIDER_POSCHANGED, WPARAM(m_position), LPARAM(id));
    return 0;
}

LRESULT CVertSlider::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    PaintPicture(&dc, &m_picture, GetClientRect());
    return 0;
}
