/*
 * Draws a push button from four pictures and tracks the pointer for its hover look. The pictures
 * are cut once from larger skin pictures, and each draw request picks one from the checked flag,
 * the item state and the hover flag. Mouse moves, focus loss and capture changes update the hover
 * flag or ask for a repaint, while default button handling still runs and produces the clicks. The
 * tooltip is created on first need and fed from the message hook.
 */
#include "skin/widgets/CProfileBtn.h"

#include "framework/CDC.h"
#include "skin/BitmapFunctions.h"
#include "skin/widgets/CaptureHover.h"
#include "skin/widgets/ChangeValue.h"

CProfileBtn::CProfileBtn()
{
    kind = GUIITEM_PROFILEBUTTON;
}

const MessageMap* CProfileBtn::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_MOUSEMOVE, &CProfileBtn::OnMouseMove),
        MapMessage(WM_LBUTTONDOWN, &CProfileBtn::OnLButtonDown),
        MapMessage(WM_LBUTTONUP, &CProfileBtn::OnLButtonUp),
        MapMessage(WM_KILLFOCUS, &CProfileBtn::OnKillFocus),
        MapMessage(WM_CAPTURECHANGED, &CProfileBtn::OnCaptureChanged),
        MapMessage(WM_ERASEBKGND, &CProfileBtn::OnEraseBkgnd),
    };
    static const MessageMap map = MakeMessageMap(CButton::GetMessageMap(), entries);
    return &map;
}

void CProfileBtn::PreSubclassWindow()
{
    // A default button starts in the over look until the pointer is seen elsewhere.
    if ((GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        m_hover = TRUE;
    // The button type shares one bit field with BS_OWNERDRAW, so the old type is cleared as the
    // new one is set. This has to follow the default-button test above, which reads the old type.
    ModifyStyle(BS_TYPEMASK | WS_TABSTOP, BS_OWNERDRAW);
}

void CProfileBtn::SetStateBitmaps(CBitmap* normal, CBitmap* over, CBitmap* pressed, CBitmap* disabled, int left,
                                  int top, int right, int bottom)
{
    CClientDC dc(this);
    // All four are cut with the same rectangle, so the faces line up when one replaces another.
    CopyBitmapArea(&m_normalBitmap, &dc, normal, left, top, right, bottom);
    CopyBitmapArea(&m_overBitmap, &dc, over, left, top, right, bottom);
    CopyBitmapArea(&m_pressedBitmap, &dc, pressed, left, top, right, bottom);
    CopyBitmapArea(&m_disabledBitmap, &dc, disabled, left, top, right, bottom);
    ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
}

void CProfileBtn::EnsureToolTip()
{
    if (m_toolTip.GetSafeHwnd())
        return;
    m_toolTip.Create(this);
    // Inactive until SetTooltipText gives it a text, since PreTranslateMessage may create it
    // before that.
    m_toolTip.Activate(FALSE);
}

void CProfileBtn::SetTooltipText(const CString* text)
{
    if (!text || !m_hWnd)
        return;
    EnsureToolTip();
    // Adding the tool again on each call would register it twice; after the first time the text is
    // just updated.
    if (m_toolTip.GetToolCount() == 0)
        m_toolTip.AddTool(this, *text, GetClientRect(), 1);
    m_toolTip.UpdateTipText(*text, this, 1);
    m_toolTip.Activate(TRUE);
}

void CProfileBtn::SetChecked(BOOL checked)
{
    if (ChangeValue(&m_checked, checked))
        Invalidate();
}

BOOL CProfileBtn::PreTranslateMessage(MSG* msg)
{
    EnsureToolTip();
    // The tooltip sees the mouse only through these relayed messages, and would not appear without
    // them.
    m_toolTip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

// Pressed outranks hover, and hover outranks disabled: a checked button under the pointer shows
// FacePressed, a disabled one with the hover flag set shows FaceOver.
CProfileBtn::Face CProfileBtn::ChooseFace(BOOL checked, UINT itemState, BOOL hover)
{
    if (checked || (itemState & ODS_SELECTED))
        return FacePressed;
    if (hover)
        return FaceOver;
    return (itemState & ODS_DISABLED) ? FaceDisabled : FaceNormal;
}

BOOL CProfileBtn::DrawItem(DRAWITEMSTRUCT* dis)
{
    // Indexed by Face, so the order here must match the enum.
    CBitmap* faces[] = {&m_normalBitmap, &m_overBitmap, &m_pressedBitmap, &m_disabledBitmap};
    CBitmap* picture = faces[ChooseFace(m_checked, dis->itemState, m_hover)];
    CDC memory;
    // Without a picture for the chosen face nothing is painted; there is no fallback to the normal
    // one.
    if (!picture->GetSafeHandle() || !memory.CreateCompatibleDC(dis->hDC))
        return TRUE;
    memory.SelectObject(*picture);
    const CRect client = GetClientRect();
    // The source starts at 0, 0 because the stored pictures are already cut to the button's
    // rectangle.
    BitBlt(dis->hDC, client.left, client.top, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    return TRUE;
}

LRESULT CProfileBtn::OnMouseMove(WPARAM w, LPARAM l)
{
    // Default handling comes first, so the hover tracking works on the state it leaves behind.
    const LRESULT result = Default();
    TrackCaptureHover(this, &m_hover, w, l, false);
    return result;
}

LRESULT CProfileBtn::OnLButtonDown(WPARAM, LPARAM)
{
    ActivateOwnerWindow(this);
    return Default();
}

LRESULT CProfileBtn::OnKillFocus(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // Dropped even if the pointer is still over the button; a later mouse move can set it again.
    m_hover = FALSE;
    Invalidate();
    return result;
}

LRESULT CProfileBtn::OnCaptureChanged(WPARAM, LPARAM)
{
    // The capture already belongs to another window (a popup this click opened, say); releasing it
    // here would take it from that window, so only the look is redrawn.
    if (m_hover)
        Invalidate();
    return Default();
}
