/*
 * Draws a horizontal track that its child thumbs cut into coloured bands, and reports clicks on a
 * band and moves of a thumb. Create must succeed before AddThumb, which adds to m_thumbs and
 * m_bandColours together so that n thumbs go with n + 1 colours. No band geometry is stored:
 * painting, hit testing and the thumbs' limits are worked out from the current thumb positions,
 * which are expected to rise with the index. A thumb's move arrives as WM_SLIDER_POSCHANGED,
 * renews the limits, repaints the two bands beside it and is then passed on.
 */
#include "skin/widgets/CAPMSlider.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"
#include "skin/widgets/CPHSlider.h"
#include "skin/widgets/SliderMessages.h"

#include <windowsx.h>

namespace {

void Trace(LPCWSTR format, int a, int b, COLORREF c = 0)
{
    CString line;
    line.Format(format, a, b, c);
    OutputDebugStringW(line);
}

// A null picture stays null; zero width and height keep the picture's own size.
HBITMAP CopyPicture(HBITMAP picture)
{
    return picture ? static_cast<HBITMAP>(CopyImage(picture, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)) : nullptr;
}

} // namespace

// Without thumbs there is still one band, so the list starts with one black entry.
CAPMSlider::CAPMSlider() : m_bandColours{RGB(0, 0, 0)}
{
    kind = GUIITEM_APMSLIDER;
}

CAPMSlider::~CAPMSlider()
{
    for (CPHSlider* thumb : m_thumbs)
        delete thumb;
}

BOOL CAPMSlider::Create(CWnd* parent, CBitmap* source, HBITMAP normalThumb, HBITMAP overThumb, int left, int top,
                        int right, int bottom)
{
    m_track = RECT{left, top, right, bottom};
    m_parent = parent;
    // The item's id becomes the window's id, so it must be set before this call.
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, m_track, parent, UINT(id)))
        return FALSE;
    CClientDC dc(this);
    CopyBitmapArea(&m_trackPicture, &dc, source, left, top, right, bottom);
    // AddThumb copies these later, so the caller must keep both pictures alive until the last
    // thumb is added.
    m_normalThumb = normalThumb;
    m_overThumb = overThumb;
    return TRUE;
}

CPHSlider* CAPMSlider::AddThumb(int thumbId)
{
    if (!m_hWnd)
        return nullptr;
    auto* thumb = new CPHSlider;
    thumb->id = thumbId;
    thumb->SetRange(m_minimum, m_maximum);
    // SetCapRange takes the high end first, the reverse of SetRange.
    thumb->SetCapRange(m_maximum, m_minimum);
    const CRect client = GetClientRect();
    if (!thumb->Create(CopyPicture(m_normalThumb), this, CopyPicture(m_overThumb), thumbId != 0, 0, 0, client.Width(),
                       client.Height())) {
        delete thumb;
        return nullptr;
    }
    thumb->kind = GUIITEM_HSLIDER;
    thumb->window = thumb->m_hWnd;
    thumb->owner = this;
    // Starting at the maximum puts the new thumb behind the others and keeps the positions in
    // rising order.
    thumb->SetPosition(m_maximum);
    m_thumbs.push_back(thumb);
    m_bandColours.resize(m_thumbs.size() + 1, RGB(0, 0, 0));
    Invalidate(FALSE);
    return thumb;
}

CPHSlider* CAPMSlider::GetThumb(int index) const
{
    return index >= 0 && index < GetThumbCount() ? m_thumbs[size_t(index)] : nullptr;
}

// Integer division leaves the remainder to the last band: for 1 to 32 and three thumbs the step is
// 31 / 4 = 7, giving 8, 15 and 22.
void CAPMSlider::SetDefaultStages()
{
    const int step = (m_maximum - m_minimum) / (GetThumbCount() + 1);
    for (int i = 0; i < GetThumbCount(); ++i)
        m_thumbs[size_t(i)]->SetPosition((i + 1) * step + m_minimum);
}

void CAPMSlider::SetTickerCapRanges()
{
    const int n = GetThumbCount();
    if (n == 1) {
        m_thumbs[0]->SetCapRange(m_maximum, m_minimum);
        return;
    }
    // Each thumb is held between its neighbours' present positions: with 8, 15 and 22 the middle
    // one gets 8 to 22. The limits go stale as soon as a neighbour moves.
    for (int i = 0; i < n; ++i) {
        const int low = i == 0 ? m_minimum : m_thumbs[size_t(i - 1)]->GetPosition();
        const int high = i == n - 1 ? m_maximum : m_thumbs[size_t(i + 1)]->GetPosition();
        m_thumbs[size_t(i)]->SetCapRange(high, low);
    }
}

void CAPMSlider::RemoveTickerCapRanges()
{
    for (CPHSlider* thumb : m_thumbs)
        thumb->SetCapRange(m_maximum, m_minimum);
}

void CAPMSlider::ApplyCapRanges()
{
    if (m_removeCaps)
        RemoveTickerCapRanges();
    else
        SetTickerCapRanges();
}

void CAPMSlider::SetGreyBandColours()
{
    const int n = GetThumbCount();
    const int range = m_maximum - m_minimum;
    // Three thumbs over 1 to 32 give 4 * 255 / 31 = 32, so the greys are 0, 32, 64 and 96.
    const int step = range != 0 ? (n + 1) * 255 / range : 0;
    // One colour for each of the n + 1 bands, so that painting finds a colour for the last band.
    m_bandColours.resize(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const int grey = (i * step) % 256;
        m_bandColours[size_t(i)] = RGB(grey, grey, grey);
    }
    Invalidate(FALSE);
}

// Maps a position to the x of the thumb's centre, rounded to the nearest pixel; the first thumb's
// width stands for all. In a client area 330 wide with thumbs 20 wide, position 8 of 1 to 32 gives
// (7 * 310 + 15) / 31 = 70, plus 10, so 80.
int CAPMSlider::Edge(int position) const
{
    const CRect client = GetClientRect();
    const int thumbWidth = m_thumbs.empty() ? 0 : m_thumbs[0]->GetClientRect().Width();
    const int width = client.Width() - thumbWidth;
    const int range = m_maximum - m_minimum;
    const int offset = range != 0 ? ((position - m_minimum) * width + range / 2) / range : 0;
    return offset + client.left + thumbWidth / 2;
}

// The index must lie between 0 and the thumb count, as the thumbs are read unchecked. The outer
// bands reach to the client borders.
void CAPMSlider::BandBounds(int index, int* left, int* right) const
{
    const CRect client = GetClientRect();
    const int n = GetThumbCount();
    *left = index <= 0 || n == 0 ? client.left : Edge(m_thumbs[size_t(index - 1)]->GetPosition());
    *right = index >= n ? client.right : Edge(m_thumbs[size_t(index)]->GetPosition());
}

int CAPMSlider::BandAt(int x) const
{
    const int width = m_track.right - m_track.left;
    // On a track 330 wide, x = 200 gives 1 + 31 * 200 / 330 = 19; with thumbs at 8, 15 and 22 that
    // is band 2.
    const int value = width > 0 ? m_minimum + (m_maximum - m_minimum) * x / width : m_minimum;
    int band = 0;
    while (band < GetThumbCount() && m_thumbs[size_t(band)]->GetPosition() <= value)
        ++band;
    return band;
}

const MessageMap* CAPMSlider::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_PAINT, &CAPMSlider::OnPaint),
        MapMessage(WM_ERASEBKGND, &CAPMSlider::OnEraseBkgnd),
        MapMessage(WM_LBUTTONUP, &CAPMSlider::OnLButtonUp),
        MapMessage(WM_SLIDER_POSCHANGED, &CAPMSlider::OnSliderPosChanged),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

LRESULT CAPMSlider::OnPaint(WPARAM, LPARAM)
{
    // Constructed before any return, because beginning the paint validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    for (size_t i = 0; i < m_bandColours.size(); ++i)
        Trace(L"CAPMSlider::OnPaint Color(%d): 0x%x\n", int(i), int(m_bandColours[i]));
    for (size_t i = 0; i < m_thumbs.size(); ++i)
        Trace(L"CAPMSlider::OnPaint Pos(%d): 0x%d\n", int(i), m_thumbs[i]->GetPosition());
    const CRect client = GetClientRect();
    // Declared before the DC, so that the DC is destroyed first and the bitmap is no longer
    // selected when it goes.
    CBitmap canvas;
    CDC memory;
    if (client.IsRectEmpty() || !canvas.CreateCompatibleBitmap(dc, client.Width(), client.Height())
        || !memory.CreateCompatibleDC(dc))
        return 0;
    memory.SelectObject(canvas);
    for (int band = 0; band <= GetThumbCount(); ++band) {
        // A band the colour list does not reach is black, like a slider without colours.
        const COLORREF colour = size_t(band) < m_bandColours.size() ? m_bandColours[size_t(band)] : RGB(0, 0, 0);
        int left = 0;
        int right = 0;
        BandBounds(band, &left, &right);
        memory.FillSolidRect(CRect(left, client.top, right, client.bottom), colour);
        if (!m_thumbs.empty())
            Trace(L"CAPMSlider::OnPaint CurrentRect(%d, %d): color(0x%x)\n", left, right, colour);
    }
    CDC picture;
    // This DC lives only for the block, which frees the track picture to be selected again at the
    // next paint.
    if (m_trackPicture.GetSafeHandle() && picture.CreateCompatibleDC(dc)) {
        picture.SelectObject(m_trackPicture);
        const CSize size = m_trackPicture.GetSize();
        // The alpha applies to the whole picture, without per-pixel alpha: 50 of 255 lets about a
        // fifth of it through.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, m_blendAlpha, 0};
        memory.AlphaBlend(0, 0, client.Width(), client.Height(), picture, 0, 0, size.cx, size.cy, blend);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    return 0;
}

LRESULT CAPMSlider::OnLButtonUp(WPARAM, LPARAM l)
{
    PostToOwnerAndParent(this, m_parent, WM_APMSLIDER_CLICKED, WPARAM(BandAt(GET_X_LPARAM(l))), LPARAM(id));
    return 0;
}

LRESULT CAPMSlider::OnSliderPosChanged(WPARAM w, LPARAM l)
{
    // The move changed what the neighbours may reach, so the limits are renewed first.
    ApplyCapRanges();
    for (int i = 0; i < GetThumbCount(); ++i) {
        const CPHSlider* thumb = m_thumbs[size_t(i)];
        // A report that no longer matches its thumb's position repaints nothing here, but is still
        // passed on below.
        if (thumb->id != int(l) || thumb->GetPosition() != int(w))
            continue;
        int left = 0;
        int right = 0;
        int ignored = 0;
        // Moving thumb i shifts the border between bands i and i + 1, so the area runs from the
        // left of one to the right of the other.
        BandBounds(i, &left, &ignored);
        BandBounds(i + 1, &ignored, &right);
        const CRect client = GetClientRect();
        const CRect bands(left, client.top, right, client.bottom);
        InvalidateRect(&bands, FALSE);
        break;
    }
    PostToOwnerAndParent(this, m_parent, WM_SLIDER_POSCHANGED, w, l);
    return 0;
}
