/*
 * Groups an array of thumb sliders on one painted track. Margins and the enabled state are stored
 * here and handed to each thumb, so the setters keep the whole group alike. Position reports
 * arrive as WM_SLIDER_POSCHANGED and leave again through one handler. A click on the track joins
 * that same path by posting the message to this window.
 */
#include "skin/widgets/CSliderHMulti.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"
#include "skin/widgets/SliderMessages.h"

#include <windowsx.h>

// The array passes to this object, which frees it in the destructor. A null array counts as no
// thumbs whatever the count says: null with 3 gives m_count 0, and the loops here and in the
// setters do nothing.
CSliderHMulti::CSliderHMulti(CPHSlider* thumbs, int count) : m_thumbs(thumbs), m_count(thumbs ? count : 0)
{
    kind = GUIITEM_HSLIDERMULTI;
    for (int i = 0; i < m_count; ++i) {
        m_thumbs[i].SetRange(1, 32);
        m_thumbs[i].UpdateGeometry();
        m_thumbs[i].SetCapRange(32, 1);
    }
}

CSliderHMulti::~CSliderHMulti()
{
    delete[] m_thumbs;
}

BOOL CSliderHMulti::Create(CWnd* parent, HBITMAP sizeSource, int left, int top, int right, int bottom)
{
    // The reader hands in a private copy that is only wanted for its size.
    if (sizeSource)
        DeleteObject(sizeSource);
    m_track = RECT{left, top, right, bottom};
    m_parent = parent;
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, m_track, parent, UINT(id));
}

void CSliderHMulti::SetPicture(CBitmap* source, int left, int top, int right, int bottom)
{
    // The copy is made through this window's device context, so Create has to come first.
    CClientDC dc(this);
    CopyBitmapArea(&m_picture, &dc, source, left, top, right, bottom);
}

void CSliderHMulti::SetLeftMargin(int left)
{
    m_leftMargin = left;
    for (int i = 0; i < m_count; ++i)
        m_thumbs[i].SetLeftMargin(left);
}

void CSliderHMulti::SetMargins(int left, int right)
{
    m_leftMargin = left;
    m_rightMargin = right;
    for (int i = 0; i < m_count; ++i)
        m_thumbs[i].SetMargins(left, right);
}

void CSliderHMulti::SetEnabled(BOOL enabled)
{
    m_enabled = enabled;
    for (int i = 0; i < m_count; ++i)
        m_thumbs[i].SetEnabled(enabled);
}

const MessageMap* CSliderHMulti::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_CREATE, &CSliderHMulti::OnCreate),
        MapMessage(WM_PAINT, &CSliderHMulti::OnPaint),
        MapMessage(WM_ERASEBKGND, &CSliderHMulti::OnEraseBkgnd),
        MapMessage(WM_LBUTTONUP, &CSliderHMulti::OnLButtonUp),
        MapMessage(WM_SLIDER_POSCHANGED, &CSliderHMulti::OnSliderPosChanged),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

LRESULT CSliderHMulti::OnCreate(WPARAM, LPARAM)
{
    return Default() == -1 ? -1 : 0;
}

LRESULT CSliderHMulti::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    PaintPicture(&dc, &m_picture, GetClientRect());
    return 0;
}

LRESULT CSliderHMulti::OnLButtonUp(WPARAM, LPARAM l)
{
    if (m_enabled && m_count > 0) {
        CPHSlider& first = m_thumbs[0];
        first.SetPosition(first.ValueAt(GET_X_LPARAM(l)));
        // The position is read back after SetPosition, so the report carries what the thumb
        // settled on rather than the raw value of the click.
        PostMessage(WM_SLIDER_POSCHANGED, WPARAM(first.GetPosition()), LPARAM(first.id));
    }
    return Default();
}

LRESULT CSliderHMulti::OnSliderPosChanged(WPARAM w, LPARAM l)
{
    PostToOwnerAndParent(this, m_parent, WM_SLIDER_POSCHANGED, w, l);
    return 0;
}
