/*
 * Runs a slider thumb that is itself a small child window moved along a track in its parent.
 * Range, margins and track rectangle are turned into a step width and travel limits, which then
 * convert values to window positions and pointer positions back to values. A drag moves the window
 * freely under the pointer and posts each new value to the parent; the release snaps the thumb to
 * its step and posts once more. After a change of range or margins the geometry must be recomputed
 * before positions are right.
 */
#include "skin/widgets/CPHSlider.h"

#include "framework/CDC.h"
#include "skin/widgets/SkinText.h"
#include "skin/widgets/SliderMessages.h"

#include <windowsx.h>

#include <cmath>

namespace {

// One leave notice is asked for at a time, for all thumbs together.
bool g_leaveRequested = false;

} // namespace

CPHSlider::CPHSlider()
{
    kind = GUIITEM_HSLIDER;
}

BOOL CPHSlider::Create(HBITMAP normal, CWnd* parent, HBITMAP over, BOOL makeRegion, int left, int top, int right,
                       int bottom)
{
    m_track = RECT{left, top, right, bottom};
    m_parent = parent;
    m_normal.Attach(normal);
    m_over.Attach(over);
    m_enabled = TRUE;
    // The normal picture alone sets the thumb's size; the over picture is painted into the same
    // rectangle.
    const CSize size = m_normal.GetSize();
    m_thumbWidth = size.cx;
    m_thumbHeight = size.cy;
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, m_thumbWidth, m_thumbHeight),
                      parent, UINT(id)))
        return FALSE;
    ModifyStyleEx(0, WS_EX_TOPMOST);
    if (makeRegion) {
        // Once SetWindowRgn succeeds the system owns the region, so it is not deleted here.
        if (HRGN region = CreateThumbRegion(normal))
            SetWindowRgn(m_hWnd, region, TRUE);
    }
    UpdateGeometry();
    return TRUE;
}

// Derives the cached travel values from the track, margins and range. The thumb limits lie half a
// thumb left of the pointer limits, so that the thumb's centre, not its edge, meets the track
// ends.
void CPHSlider::UpdateGeometry()
{
    const int halfThumb = m_normal.GetSafeHandle() ? m_normal.GetSize().cx / 2 : 0;
    m_stepCount = m_maximum - m_minimum + 1;
    m_trackStart = m_track.left + m_leftMargin;
    const int trackEnd = m_track.right - m_rightMargin;
    // A range of 1 to 32 has 31 gaps, so a 310-pixel track gives 10 pixels per step. A
    // single-value range gets 0 instead of a division by zero, and ValueAt tests for that.
    m_pixelsPerStep = m_maximum != m_minimum ? float(trackEnd - m_trackStart) / float(m_maximum - m_minimum) : 0.0f;
    m_thumbLeftmost = m_trackStart - halfThumb;
    m_thumbRightmost = trackEnd - halfThumb;
    m_pointerLeftmost = m_trackStart;
    m_pointerRightmost = trackEnd;
}

int CPHSlider::ThumbXFor(int value) const
{
    // With 10 pixels per step and a leftmost position of -5, value 5 gives 40 - 5 = 35.
    return int(m_pixelsPerStep * float(value - 1)) + m_thumbLeftmost;
}

void CPHSlider::SetPosition(int value)
{
    // The lower cap is applied last, so it wins if the two caps ever cross.
    if (value > m_capMaximum)
        value = m_capMaximum;
    if (value < m_capMinimum)
        value = m_capMinimum;
    m_position = value;
    // The position is kept even before the window exists; only the move needs a window.
    if (!m_hWnd)
        return;
    MoveWindow(CRect(ThumbXFor(value), m_track.top, ThumbXFor(value) + m_thumbWidth, m_track.top + m_thumbHeight));
    Invalidate(FALSE);
}

void CPHSlider::SetCapRange(int capMax, int capMin)
{
    // Caps are clamped to the range in force at this call; a later SetRange does not adjust them.
    auto clamp = [this](int v) { return v < m_minimum ? m_minimum : v > m_maximum ? m_maximum : v; };
    m_capMinimum = clamp(capMin);
    m_capMaximum = clamp(capMax);
}

int CPHSlider::ValueAt(int x) const
{
    if (m_pixelsPerStep <= 0.0f)
        return m_capMinimum > m_minimum ? m_capMinimum : m_minimum;
    // Adding half a step before rounding up picks the nearest step. With the track at 0, no
    // margins and 10 pixels per step, x = 42 gives 47, then 4.7, then value 5; x = 46 gives 5.1
    // and so value 6.
    int a = x - m_leftMargin + int(m_pixelsPerStep / 2);
    if (a < m_thumbLeftmost)
        a = m_thumbLeftmost;
    int value = int(std::ceil(float(a) / m_pixelsPerStep));
    if (value > m_capMaximum)
        value = m_capMaximum;
    if (value < m_capMinimum)
        value = m_capMinimum;
    return value;
}

int CPHSlider::ClampPointer(int x) const
{
    return x < m_pointerLeftmost ? m_pointerLeftmost : x > m_pointerRightmost ? m_pointerRightmost : x;
}

int CPHSlider::PointerX(LPARAM l) const
{
    // The signed macros matter: under capture the pointer can be left of or above the thumb, which
    // makes the client coordinates negative.
    POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    // The thumb moves during the drag, so its own client coordinates shift with it; the parent's
    // stay fixed.
    if (HWND parent = GetParent())
        ::MapWindowPoints(m_hWnd, parent, &p, 1);
    return ClampPointer(p.x);
}

void CPHSlider::Report() const
{
    // Posted, not sent, so the parent handles it after the current mouse message. The value
    // travels in wParam, the slider's id in lParam.
    if (m_parent)
        m_parent->PostMessage(WM_SLIDER_POSCHANGED, WPARAM(m_position), LPARAM(id));
}

void CPHSlider::ReleaseAt(int x)
{
    SetPosition(ValueAt(ClampPointer(x)));
    Report();
}

void CPHSlider::EnsureToolTip()
{
    if (m_toolTip.GetSafeHwnd())
        return;
    m_toolTip.Create(this);
    // Stays inactive until SetTooltipText supplies a text.
    m_toolTip.Activate(FALSE);
}

void CPHSlider::SetTooltipText(const CString* text)
{
    if (!text || !m_hWnd)
        return;
    EnsureToolTip();
    const CString tip = TranslateText(*text);
    // The tool is registered once, under id 1; later calls just replace its text.
    if (m_toolTip.GetToolCount() == 0)
        m_toolTip.AddTool(this, tip, GetClientRect(), 1);
    m_toolTip.UpdateTipText(tip, this, 1);
    m_toolTip.Activate(TRUE);
}

BOOL CPHSlider::PreTranslateMessage(MSG* msg)
{
    EnsureToolTip();
    m_toolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

const MessageMap* CPHSlider::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_LBUTTONDOWN, &CPHSlider::OnLButtonDown), MapMessage(WM_LBUTTONUP, &CPHSlider::OnLButtonUp),
        MapMessage(WM_MOUSEMOVE, &CPHSlider::OnMouseMove),     MapMessage(WM_MOUSELEAVE, &CPHSlider::OnMouseLeave),
        MapMessage(WM_KILLFOCUS, &CPHSlider::OnKillFocus),     MapMessage(WM_PAINT, &CPHSlider::OnPaint),
        MapMessage(WM_ERASEBKGND, &CPHSlider::OnEraseBkgnd),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

LRESULT CPHSlider::OnLButtonDown(WPARAM, LPARAM l)
{
    if (m_enabled) {
        // Capture keeps the moves and the button-up coming here when the pointer leaves the small
        // thumb.
        SetCapture();
        m_dragging = TRUE;
        m_grab = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        Invalidate(FALSE);
    }
    return Default();
}

LRESULT CPHSlider::OnMouseMove(WPARAM, LPARAM l)
{
    if (!m_enabled)
        return Default();
    // A leave request is used up by its WM_MOUSELEAVE, so OnMouseLeave clears the flag and the
    // next move can ask again. If the request fails, the flag stays false and the next move
    // retries.
    if (!g_leaveRequested) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        g_leaveRequested = TrackMouseEvent(&track) != FALSE;
    }
    m_hover = TRUE;
    if (m_dragging) {
        const int x = PointerX(l);
        MoveWindow(CRect(x - m_thumbWidth / 2, 0, x - m_thumbWidth / 2 + m_thumbWidth, m_thumbHeight));
        const int value = ValueAt(x);
        // Several pixels map to one value, so the parent hears of a move only when the value
        // changes.
        if (value != m_position) {
            m_position = value;
            Report();
        }
    }
    Invalidate(FALSE);
    return 0;
}

LRESULT CPHSlider::OnLButtonUp(WPARAM, LPARAM l)
{
    if (!m_enabled)
        return Default();
    m_dragging = FALSE;
    ReleaseCapture();
    ReleaseAt(PointerX(l));
    m_hover = FALSE;
    Invalidate(FALSE);
    return 0;
}

LRESULT CPHSlider::OnMouseLeave(WPARAM, LPARAM)
{
    g_leaveRequested = false;
    m_hover = FALSE;
    Invalidate(FALSE);
    return 0;
}

LRESULT CPHSlider::OnKillFocus(WPARAM, LPARAM)
{
    m_hover = FALSE;
    Invalidate(FALSE);
    return Default();
}

LRESULT CPHSlider::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    // The over look also holds for the whole drag, and falls back to the normal picture when there
    // is no over picture.
    CBitmap* picture = (m_dragging || m_hover) && m_over.GetSafeHandle() ? &m_over : &m_normal;
    PaintPicture(&dc, picture, CRect(0, 0, m_thumbWidth, m_thumbHeight));
    return 0;
}

HRGN CreateThumbRegion(HBITMAP picture)
{
    BITMAP info{};
    if (!picture || GetObjectW(picture, sizeof(info), &info) != sizeof(info))
        return nullptr;
    // Starts from the full rectangle, which is also the result if no memory DC can be made.
    HRGN region = CreateRectRgn(0, 0, info.bmWidth, info.bmHeight);
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return region;
    dc.SelectObject(picture);
    const COLORREF key = GetPixel(dc, 0, 0);
    for (int x = 0; x < info.bmWidth; ++x) {
        for (int y = 0; y < info.bmHeight; ++y) {
            if (GetPixel(dc, x, y) != key)
                continue;
            HRGN dot = CreateRectRgn(x, y, x + 1, y + 1);
            // The dot lies wholly inside the region, so XOR cuts it out. This relies on visiting
            // each pixel once: a second XOR would put it back.
            CombineRgn(region, region, dot, RGN_XOR);
            DeleteObject(dot);
        }
    }
    return region;
}
