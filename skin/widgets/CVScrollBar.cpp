/*
 * Paints a scroll bar from copied pictures and steers a linked window with posted line and page
 * messages. The linked window's scroll information is the source of truth: Sync turns it into
 * m_thumbTop, which both painting and hit testing use. Geometry holds the arithmetic between thumb
 * pixels and scroll positions. A press only records what was hit; timers repeat an arrow, moves
 * drag the thumb, and the release does the single step or page. Pictures can be set before or
 * after Create, but they are copied only once the window exists.
 */
#include "skin/widgets/CVScrollBar.h"

#include "framework/CDC.h"
#include "framework/CMemDC.h"
#include "skin/BitmapFunctions.h"

#include <windowsx.h>

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT_PTR kDelayTimer = 2;
// An arrow held for about 420 ms waits 250, then repeats at 300, 350 and 400: three lines, and a
// fourth if it is released on the arrow.
constexpr UINT kRepeatDelay = 250;
constexpr UINT kRepeatPeriod = 50;

} // namespace

// The upper limit is tested last, so it wins when the bar is too short for both. With height 100,
// arrows of 10, a thumb of 20 and no caps, the thumb top ranges from 10 to 70, and 95 becomes 70.
int CVScrollBar::Geometry::Clamp(int thumbTop) const
{
    if (thumbTop + thumb > height - down - bottom)
        thumbTop = height - down - bottom - thumb;
    if (thumbTop < top + up)
        thumbTop = top + up;
    return thumbTop;
}

int CVScrollBar::Geometry::ThumbTopFor(const SCROLLINFO& info) const
{
    if (info.nMax <= int(info.nPage))
        return top + up;
    const double span = double(info.nMax) - double(info.nPage);
    // In that same bar the travel is 60. With nMax 40, nPage 10 and nPos 15 the span is 30, so the
    // thumb stands at 60 / 30 * 15 + 10 = 40.
    return Clamp(int(Travel() / span * info.nPos) + top + up);
}

// The inverse of ThumbTopFor, with the thumb centred on y. In the bar above, y 50 puts the thumb
// top at 40, the step is 2 pixels, and (40 - 10) / 2 gives position 15. The cast drops fractions,
// so a top of 41 is still 15. The thumb top is written even when the current position is returned.
int CVScrollBar::Geometry::TargetFor(const SCROLLINFO& info, int y, int* thumbTop) const
{
    const int limited = y < 0 ? 0 : y > height ? height : y;
    *thumbTop = Clamp(limited - thumb / 2);
    // Equal range and page, or no travel, would divide by zero: such a thumb has nowhere to go.
    if (info.nMax <= int(info.nPage) || Travel() <= 0)
        return info.nPos;
    const double step = Travel() / (double(info.nMax) - double(info.nPage));
    return int((*thumbTop - up - top) / step);
}

CVScrollBar::CVScrollBar(CWnd* linked, int width) : m_linked(linked), m_width(width) {}

BOOL CVScrollBar::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CStatic::Create(text, style, rect, parent, id))
        return FALSE;
    // The window has to exist first, as the copies are made through its device context. Part
    // heights are 0 until then, so the thumb's start is worked out after the copying.
    CopyParts();
    m_thumbTop = PartHeight(Top) + PartHeight(ArrowUp);
    return TRUE;
}

// The pictures are not owned. Before Create only their pointers are kept, so they must live until
// the window is made.
void CVScrollBar::SetParts(const VSCROLLBITMAPS& bitmaps)
{
    m_sources[Top] = bitmaps.top;
    m_sources[Bottom] = bitmaps.bottom;
    m_sources[ArrowUp] = bitmaps.arrowUp;
    m_sources[ArrowDown] = bitmaps.arrowDown;
    m_sources[Track] = bitmaps.track;
    m_sources[Thumb] = bitmaps.thumb;
    m_hasParts = true;
    m_copied = false;
    if (m_hWnd)
        CopyParts();
    if (m_thumbTop == 0)
        m_thumbTop = PartHeight(Top) + PartHeight(ArrowUp);
}

void CVScrollBar::CopyParts()
{
    if (!m_hasParts || m_copied || !m_hWnd)
        return;
    CClientDC dc(this);
    for (int i = 0; i < PartCount; ++i) {
        const CSize size = m_sources[i] ? m_sources[i]->GetSize() : CSize();
        CopyBitmapArea(&m_copies[i], &dc, m_sources[i], 0, 0, size.cx, size.cy);
        m_sizes[i] = size;
    }
    m_copied = true;
}

CVScrollBar::Geometry CVScrollBar::GetGeometry() const
{
    Geometry g;
    g.top = PartHeight(Top);
    g.bottom = PartHeight(Bottom);
    g.up = PartHeight(ArrowUp);
    g.down = PartHeight(ArrowDown);
    g.thumb = PartHeight(Thumb);
    g.height = GetClientRect().Height();
    return g;
}

void CVScrollBar::Sync()
{
    if (!m_hWnd || !m_hasParts || !m_linked || !m_linked->GetSafeHwnd())
        return;
    // If the query fails the structure stays zero, which ThumbTopFor takes as nothing to scroll
    // and puts the thumb at the top.
    SCROLLINFO info{sizeof(info), SIF_ALL};
    GetScrollInfo(m_linked->GetSafeHwnd(), SB_VERT, &info);
    m_thumbTop = GetGeometry().ThumbTopFor(info);
    Invalidate(FALSE);
}

const MessageMap* CVScrollBar::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_LBUTTONDOWN, &CVScrollBar::OnLButtonDown),
        MapMessage(WM_LBUTTONUP, &CVScrollBar::OnLButtonUp),
        MapMessage(WM_MOUSEMOVE, &CVScrollBar::OnMouseMove),
        MapMessage(WM_PAINT, &CVScrollBar::OnPaint),
        MapMessage(WM_TIMER, &CVScrollBar::OnTimer),
    };
    static const MessageMap map = MakeMessageMap(CStatic::GetMessageMap(), entries);
    return &map;
}

// The range includes its first row and excludes its last bound, so neighbouring parts do not
// overlap. A missing arrow has height 0 and is never hit.
bool CVScrollBar::OnUpArrow(int y) const
{
    const int top = PartHeight(Top);
    return y >= top && y < top + PartHeight(ArrowUp);
}

bool CVScrollBar::OnDownArrow(int y) const
{
    const int height = GetClientRect().Height();
    return y >= height - PartHeight(Bottom) - PartHeight(ArrowDown) && y < height - PartHeight(Bottom);
}

bool CVScrollBar::OnThumb(int y) const
{
    return y >= m_thumbTop && y < m_thumbTop + PartHeight(Thumb);
}

// The message is queued, not sent: the linked window moves when it gets to it, not before this
// returns.
void CVScrollBar::PostScroll(UINT code)
{
    if (m_linked)
        m_linked->PostMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
}

LRESULT CVScrollBar::OnLButtonDown(WPARAM, LPARAM l)
{
    // With the capture, moves and the release still arrive when the pointer has left the bar.
    SetCapture();
    const int y = GET_Y_LPARAM(l);
    if (OnThumb(y)) {
        m_dragging = true;
        Invalidate(FALSE);
    } else if (OnDownArrow(y)) {
        m_downPressed = true;
        SetTimer(kDelayTimer, kRepeatDelay);
    } else if (OnUpArrow(y)) {
        m_upPressed = true;
        SetTimer(kDelayTimer, kRepeatDelay);
    }
    return Default();
}

LRESULT CVScrollBar::OnTimer(WPARAM w, LPARAM)
{
    if (w == kRepeatTimer) {
        if (m_downPressed) {
            PostScroll(SB_LINEDOWN);
            Sync();
        }
        if (m_upPressed) {
            PostScroll(SB_LINEUP);
            Sync();
        }
    } else if (w == kDelayTimer && (m_upPressed || m_downPressed)) {
        // The delay timer serves once; left running it would keep restarting the repeat timer.
        KillTimer(kDelayTimer);
        SetTimer(kRepeatTimer, kRepeatPeriod);
    }
    return Default();
}

LRESULT CVScrollBar::OnLButtonUp(WPARAM, LPARAM l)
{
    Sync();
    KillTimer(kRepeatTimer);
    // A release within the delay would otherwise leave the delay timer running.
    KillTimer(kDelayTimer);
    ReleaseCapture();
    const int y = GET_Y_LPARAM(l);
    // The pressed flags are still needed here and are cleared only after the choice is made: an
    // arrow counts when both press and release fall on it.
    if (m_upPressed && OnUpArrow(y)) {
        PostScroll(SB_LINEUP);
        Sync();
    } else if (m_downPressed && OnDownArrow(y)) {
        PostScroll(SB_LINEDOWN);
        Sync();
    } else if (!OnThumb(y)) {
        PostScroll(y <= m_thumbTop ? SB_PAGEUP : SB_PAGEDOWN);
        Sync();
    }
    if (m_dragging)
        Invalidate(FALSE);
    m_upPressed = m_downPressed = m_dragging = false;
    const LRESULT result = Default();
    if (m_linked)
        m_linked->SetCapture();
    return result;
}

LRESULT CVScrollBar::OnMouseMove(WPARAM w, LPARAM l)
{
    if (m_dragging && (w & MK_LBUTTON) && m_linked && m_linked->GetSafeHwnd()) {
        SCROLLINFO info{sizeof(info), SIF_ALL};
        GetScrollInfo(m_linked->GetSafeHwnd(), SB_VERT, &info);
        if (info.nMax >= int(info.nPage)) {
            const int target = GetGeometry().TargetFor(info, GET_Y_LPARAM(l), &m_thumbTop);
            // At most one of the two loops runs, posting one line per position between the
            // snapshot in info and the target: from 15 to 18 is three SB_LINEDOWN. When range and
            // page are equal the target is nPos and neither runs.
            for (int i = target; i < info.nPos; ++i) {
                PostScroll(SB_LINEUP);
                Sync();
            }
            for (int i = info.nPos; i < target; ++i) {
                PostScroll(SB_LINEDOWN);
                Sync();
            }
            Invalidate(FALSE);
        }
    }
    return Default();
}

LRESULT CVScrollBar::OnPaint(WPARAM, LPARAM)
{
    {
        // Beginning and ending a paint marks the window valid; otherwise WM_PAINT would keep
        // coming. The drawing then goes through a client context, which is not limited to the
        // invalid area.
        CPaintDC validate(this);
    }
    CClientDC client(this);
    const CRect rect = GetClientRect();
    CMemDC dc(&client, &rect);
    dc.FillSolidRect(rect, m_backColour);
    CDC part;
    if (!part.CreateCompatibleDC(dc))
        return 0;
    auto draw = [&](Part which, int y) {
        if (!m_copies[which].GetSafeHandle())
            return;
        part.SelectObject(m_copies[which]);
        dc.BitBlt(rect.left, y, m_width, m_sizes[which].cy, part, 0, 0, SRCCOPY);
    };
    const int height = rect.Height();
    draw(Top, 0);
    draw(ArrowUp, PartHeight(Top));
    // The track runs down to the last row, and the down arrow and bottom cap are drawn over it
    // afterwards, so this order matters. A copy starts at each row, so only the picture's first
    // row stays visible.
    if (m_copies[Track].GetSafeHandle())
        for (int y = PartHeight(Top) + PartHeight(ArrowUp); y <= height - 1; ++y)
            draw(Track, y);
    draw(ArrowDown, height - PartHeight(Bottom) - PartHeight(ArrowDown));
    draw(Bottom, height - PartHeight(Bottom));
    // Nothing to scroll: no thumb to drag.
    if (Scrolls())
        DrawThumb(dc, part);
    return 0;
}

// The thumb is hidden only when the information was read and shows a page larger than nMax, as
// with nMax 9 and nPage 10. Without a linked window, or when the query fails, it is drawn.
bool CVScrollBar::Scrolls() const
{
    if (!m_linked || !m_linked->GetSafeHwnd())
        return true;
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE};
    return !GetScrollInfo(m_linked->GetSafeHwnd(), SB_VERT, &info) || info.nMax >= int(info.nPage);
}

// The bar's ground colour acts as the mask for the drag colour. Columns past the picture's width
// are left out, since GetPixel returns CLR_INVALID there, which differs from the ground and would
// be painted.
void CVScrollBar::DrawThumb(CDC& dc, CDC& part) const
{
    if (!m_copies[Thumb].GetSafeHandle())
        return;
    part.SelectObject(m_copies[Thumb]);
    const CSize size = m_sizes[Thumb];
    dc.BitBlt(0, m_thumbTop, m_width, size.cy, part, 0, 0, SRCCOPY);
    if (!m_dragging || m_dragColour == CLR_INVALID)
        return;
    // Dragged: the thumb's shape, every pixel of it that is not the bar's ground, in the drag colour.
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < m_width && x < size.cx; ++x)
            if (::GetPixel(part, x, y) != m_backColour)
                ::SetPixel(dc, x, m_thumbTop + y, m_dragColour);
}
