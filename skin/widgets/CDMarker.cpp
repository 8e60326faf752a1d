/*
 * Lets the user drag a value along a bar and shows it as a fill picture over a background. A press
 * captures the mouse, moves update the value and repaint, and the release posts the final value
 * and the item's id to the parent, which hears nothing during the drag. Pointer positions are
 * turned into values in the parent's coordinates, those of m_rect.
 */
#include "skin/widgets/CDMarker.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"
#include "skin/widgets/SliderMessages.h"

#include <windowsx.h>

CDMarker::CDMarker()
{
    kind = GUIITEM_MARKER;
}

// Division rounds down, so the maximum is reached only at the right edge: for a bar from 50 to 250
// and values 0 to 10, x 150 gives 5, x 249 gives 9 and x 250 gives 10. Positions outside the bar
// are clamped, and an empty bar gives the minimum.
int CDMarker::ValueAt(int x, const RECT& rect, int minimum, int maximum)
{
    const int width = rect.right - rect.left;
    if (width <= 0)
        return minimum;
    if (x < rect.left)
        x = rect.left;
    int value = minimum + (maximum - minimum) * (x - rect.left) / width;
    if (value > maximum)
        value = maximum;
    if (value < minimum)
        value = minimum;
    return value;
}

int CDMarker::FillWidth(int value, const RECT& rect, int minimum, int maximum)
{
    // An empty range would divide by zero below.
    if (maximum == minimum)
        return 0;
    return (rect.right - rect.left) * (value - minimum) / (maximum - minimum);
}

BOOL CDMarker::Create(RECT rect, int itemId, CWnd* parent)
{
    m_rect = rect;
    id = itemId;
    m_parent = parent;
    m_minimum = 0;
    m_maximum = 10;
    m_value = 0;
    m_enabled = TRUE;
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, UINT(itemId));
}

void CDMarker::SetPictures(CBitmap* background, CBitmap* fill, int left, int top, int right, int bottom)
{
    CClientDC dc(this);
    CopyBitmapArea(&m_background, &dc, background, left, top, right, bottom);
    CopyBitmapArea(&m_fill, &dc, fill, left, top, right, bottom);
}

const MessageMap* CDMarker::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_LBUTTONDOWN, &CDMarker::OnLButtonDown),
        MapMessage(WM_LBUTTONUP, &CDMarker::OnLButtonUp),
        MapMessage(WM_MOUSEMOVE, &CDMarker::OnMouseMove),
        MapMessage(WM_CAPTURECHANGED, &CDMarker::OnCaptureChanged),
        MapMessage(WM_KILLFOCUS, &CDMarker::OnKillFocus),
        MapMessage(WM_PAINT, &CDMarker::OnPaint),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

int CDMarker::PointerValue(LPARAM l) const
{
    // The signed macros matter because a captured mouse reports negative coordinates left of or
    // above the window.
    POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    if (HWND parent = GetParent())
        ::MapWindowPoints(m_hWnd, parent, &p, 1);
    return ValueAt(p.x, m_rect, m_minimum, m_maximum);
}

LRESULT CDMarker::OnLButtonDown(WPARAM, LPARAM l)
{
    if (m_enabled) {
        SetCapture();
        m_dragging = TRUE;
        m_grab = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    }
    return Default();
}

LRESULT CDMarker::OnMouseMove(WPARAM, LPARAM l)
{
    if (m_dragging) {
        m_value = PointerValue(l);
        Invalidate(FALSE);
    }
    return Default();
}

LRESULT CDMarker::OnLButtonUp(WPARAM, LPARAM l)
{
    if (!m_dragging)
        return Default();
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnCaptureChanged then
    // finds no drag in progress.
    m_dragging = FALSE;
    m_value = PointerValue(l);
    if (m_parent)
        m_parent->PostMessage(WM_MARKER_POSCHANGED, WPARAM(m_value), LPARAM(id));
    const LRESULT result = Default();
    ReleaseCapture();
    Invalidate(FALSE);
    return result;
}

LRESULT CDMarker::OnCaptureChanged(WPARAM, LPARAM)
{
    if (m_dragging) {
        ReleaseCapture();
        Invalidate(FALSE);
    }
    return Default();
}

LRESULT CDMarker::OnKillFocus(WPARAM, LPARAM)
{
    // Ends the drag without telling the parent: the value reached stays, and the later button
    // release posts nothing.
    m_dragging = FALSE;
    Invalidate(FALSE);
    return Default();
}

LRESULT CDMarker::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    CBitmap canvas;
    CDC memory;
    CDC source;
    if (width <= 0 || height <= 0 || !canvas.CreateCompatibleBitmap(dc, width, height) || !memory.CreateCompatibleDC(dc)
        || !source.CreateCompatibleDC(dc))
        return 0;
    memory.SelectObject(canvas);
    if (m_background.GetSafeHandle()) {
        source.SelectObject(m_background);
        memory.BitBlt(0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    if (m_fill.GetSafeHandle()) {
        source.SelectObject(m_fill);
        // The fill is cropped, not stretched: value 3 of 0 to 10 on a bar 200 wide copies its left
        // 60 pixels.
        memory.BitBlt(0, 0, FillWidth(m_value, m_rect, m_minimum, m_maximum), height, source, 0, 0, SRCCOPY);
    }
    dc.BitBlt(0, 0, width, height, memory, 0, 0, SRCCOPY);
    return 0;
}
