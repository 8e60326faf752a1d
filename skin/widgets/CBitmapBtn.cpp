#include "skin/widgets/CBitmapBtn.h"

#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/WindowClass.h"
#include "skin/MaskShape.h"
#include "skin/widgets/CaptureHover.h"
#include "skin/widgets/ChangeValue.h"
#include "skin/widgets/DefaultFont.h"
#include "skin/widgets/PaintCanvas.h"
#include "skin/widgets/SkinText.h"

CBitmapBtn::CBitmapBtn()
{
    kind = GUIITEM_BUTTON;
}

BOOL CBitmapBtn::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    LPCWSTR className = RegisterSuperclass(L"BUTTON", L"FerroSkinButton", CS_PARENTDC);
    if (!className)
        return FALSE;
    return CWnd::Create(className, text, style, rect, parent, id);
}

const MessageMap* CBitmapBtn::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_KILLFOCUS, &CBitmapBtn::OnKillFocus),
        MapMessage(WM_ENABLE, &CBitmapBtn::OnEnable),
        MapMessage(WM_MOUSEMOVE, &CBitmapBtn::OnMouseMove),
        MapMessage(WM_CAPTURECHANGED, &CBitmapBtn::OnCaptureChanged),
        MapMessage(WM_ERASEBKGND, &CBitmapBtn::OnEraseBkgnd),
        MapMessage(WM_NCPAINT, &CBitmapBtn::OnNcPaint),
        MapMessage(WM_LBUTTONDBLCLK, &CBitmapBtn::OnLButtonDblClk),
        MapMessage(WM_LBUTTONDOWN, &CBitmapBtn::OnLButtonDown),
        MapMessage(WM_LBUTTONUP, &CBitmapBtn::OnLButtonUp),
        MapMessage(WM_TIMER, &CBitmapBtn::OnTimer),
    };
    static const MessageMap map = MakeMessageMap(CButton::GetMessageMap(), entries);
    return &map;
}

void CBitmapBtn::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK | WS_TABSTOP, BS_OWNERDRAW);
}

void CBitmapBtn::SetBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, CBitmap* mask, int x,
                            int y, int width, int height, const CMaskShape* maskShape)
{
    m_normalBitmap.Set(this, normal, x, y, width, height);
    m_overBitmap.Set(this, over, x, y, width, height);
    m_downBitmap.Set(this, down, x, y, width, height);
    m_disabledBitmap.Set(this, disabled, x, y, width, height);
    if (mask && mask->GetSafeHandle()) {
        m_maskBitmap.Set(this, mask, x, y, width, height);
        // The shape comes from this button's own part of the mask, not from the mask's corner.
        if (!m_region) {
            m_region
                = maskShape ? maskShape->Region(x, y, width, height) : CMaskShape(*mask).Region(x, y, width, height);
            // Only a button already on screen has an area to give back to what lies under it.
            if (m_region)
                SetWindowRgn(m_hWnd, m_region, ::IsWindowVisible(m_hWnd));
        }
    }
    ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
}

void CBitmapBtn::SetText(LPCWSTR text, int caseRule)
{
    m_caption = TranslateCaption(text);
    ApplyCase(m_caption, caseRule);
    BreakFirstLine(m_caption);
}

void CBitmapBtn::SetToolTipText(LPCWSTR text)
{
    m_toolTip.SetTipText(this, text);
}

void CBitmapBtn::SetCheck(BOOL state)
{
    if (m_down == state)
        return;
    m_down = state;
    Invalidate();
}

void CBitmapBtn::ToggleOnClick()
{
    if (m_togglesOnClick)
        SetCheck(!m_down);
}

void CBitmapBtn::SetHighlighted(bool highlighted)
{
    if (ChangeValue(&m_highlighted, highlighted))
        Invalidate(FALSE);
}

void CBitmapBtn::StartBlink()
{
    m_blinkBitmap = &m_normalBitmap;
    m_blinkPeriod = 500;
    SetTimer(kBlinkTimerId, m_blinkPeriod);
}

void CBitmapBtn::StopBlink()
{
    KillTimer(kBlinkTimerId);
    m_blinkBitmap = nullptr;
    m_blinkPeriod = 0;
    Invalidate();
}

BOOL CBitmapBtn::PreTranslateMessage(MSG* msg)
{
    m_toolTip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

CBitmapBtn::Face CBitmapBtn::ChooseFace(const Look& look)
{
    if (look.blink)
        return FaceBlink;
    if (!look.checkBox) {
        if (look.disabled)
            return FaceDisabled;
        if (look.down || look.pressed)
            return FaceDown;
        return look.hover ? FaceOver : FaceNormal;
    }
    if (look.down)
        return FaceDown;
    if (look.disabled)
        return FaceDisabled;
    return look.hover ? FaceOver : FaceNormal;
}

int CBitmapBtn::ChooseColour(const Look& look)
{
    if (look.down || look.pressed)
        return 2;
    if (look.hover)
        return 1;
    return look.disabled ? 3 : 0;
}

const CBitmapPart* CBitmapBtn::FaceBitmap(Face face) const
{
    switch (face) {
    case FaceBlink: return m_blinkBitmap;
    case FaceOver: return &m_overBitmap;
    case FaceDown: return &m_downBitmap;
    case FaceDisabled: return &m_disabledBitmap;
    default: return &m_normalBitmap;
    }
}

BOOL CBitmapBtn::DrawItem(DRAWITEMSTRUCT* dis)
{
    const Look look{m_blinkBitmap != nullptr,
                    m_checkBox,
                    m_down,
                    (dis->itemState & ODS_SELECTED) != 0,
                    (dis->itemState & ODS_DISABLED) != 0,
                    m_hover || m_highlighted};
    const Look colourLook{look.blink, look.checkBox, look.down, look.pressed, look.disabled, m_hover};
    Paint(dis, FaceBitmap(ChooseFace(look)), m_caption, m_textColours[ChooseColour(colourLook)], true);
    return TRUE;
}

void CBitmapBtn::Paint(const DRAWITEMSTRUCT* dis, const CBitmapPart* picture, const CString& caption, COLORREF colour,
                       bool useMask)
{
    // A state the skin gave no picture for shows the normal one.
    if (!picture || picture->IsEmpty())
        picture = &m_normalBitmap;
    const CRect client = GetClientRect();
    // Declared before the canvas, whose DCs give it back when the canvas goes.
    CFont perPaint;
    CPaintCanvas canvas(dis->hDC, client.Width(), client.Height());
    if (!canvas.IsReady())
        return;
    CDC item;
    item.Attach(dis->hDC);
    CDC& composed = canvas.Canvas();
    CDC& source = canvas.Source();
    if (useMask && !m_maskBitmap.IsEmpty()) {
        // Where the mask is white the pixels under the button show; where black, the picture.
        composed.BitBlt(0, 0, client.Width(), client.Height(), item, client.left, client.top, SRCCOPY);
        if (!picture->IsEmpty()) {
            source.SelectObject(picture->Bitmap());
            composed.BitBlt(0, 0, client.Width(), client.Height(), source, picture->X(), picture->Y(), SRCINVERT);
        }
        CDC& maskDC = canvas.Mask();
        maskDC.SelectObject(m_maskBitmap.Bitmap());
        composed.BitBlt(0, 0, client.Width(), client.Height(), maskDC, m_maskBitmap.X(), m_maskBitmap.Y(), SRCAND);
        if (!picture->IsEmpty())
            composed.BitBlt(0, 0, client.Width(), client.Height(), source, picture->X(), picture->Y(), SRCINVERT);
    } else if (!picture->IsEmpty()) {
        source.SelectObject(picture->Bitmap());
        composed.BitBlt(0, 0, client.Width(), client.Height(), source, picture->X(), picture->Y(), SRCCOPY);
    } else {
        composed.BitBlt(0, 0, client.Width(), client.Height(), item, client.left, client.top, SRCCOPY);
    }
    if (caption.GetLength() > 0) {
        HFONT font = m_font ? static_cast<HFONT>(*m_font) : nullptr;
        if (!font) {
            CreateDefaultFont(&perPaint);
            font = perPaint;
        }
        composed.SetBkMode(TRANSPARENT);
        composed.SetTextColor(colour ? colour : 0xFEFEFE);
        composed.SelectObject(font);
        CRect textRect(0, 0, client.Width(), client.Height());
        CString text(caption);
        // The modified text is not used, and the caption has no room for what the system would add.
        const UINT format = m_captionFormat & ~UINT(DT_MODIFYSTRING);
        if (!(format & DT_SINGLELINE)) {
            // DrawText centres only a single line; the lines of a multiline caption are centred as
            // a block, as the button's BS_VCENTER style asks.
            CRect block = textRect;
            composed.DrawText(text, &block, format | DT_CALCRECT);
            if (block.Height() < textRect.Height())
                textRect.top = (textRect.Height() - block.Height()) / 2;
        }
        composed.DrawText(text, &textRect, format);
    }
    item.BitBlt(client.left, client.top, client.Width(), client.Height(), composed, 0, 0, SRCCOPY);
    item.Detach();
}

LRESULT CBitmapBtn::OnNcPaint(WPARAM, LPARAM)
{
    // Without a frame there is nothing outside the client area, and the system's frame painting
    // costs a device context per button.
    const CRect window = GetWindowRect();
    const CRect client = GetClientRect();
    if (window.Width() == client.Width() && window.Height() == client.Height())
        return 0;
    return Default();
}

LRESULT CBitmapBtn::OnKillFocus(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_hover = FALSE;
    Invalidate();
    return result;
}

LRESULT CBitmapBtn::OnEnable(WPARAM enable, LPARAM)
{
    const LRESULT result = Default();
    // A button disabled while it has the focus (Apply, once clicked) leaves the focus to no window,
    // and the keys then reach the dialog as system keys that mean nothing to it: the dialog takes
    // the focus back, so that Enter, Space and Escape keep their meaning.
    HWND dialog = ::GetAncestor(m_hWnd, GA_ROOT);
    if (!enable && !::GetFocus() && dialog && ::GetActiveWindow() == dialog)
        ::SetFocus(dialog);
    // A disabled button takes no mouse input, so no move off it would ever clear its hover look.
    if (!enable && m_hover) {
        m_hover = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Invalidate();
    }
    return result;
}

LRESULT CBitmapBtn::OnMouseMove(WPARAM w, LPARAM l)
{
    const LRESULT result = Default();
    TrackCaptureHover(this, &m_hover, w, l, true);
    return result;
}

LRESULT CBitmapBtn::OnCaptureChanged(WPARAM, LPARAM)
{
    // The capture now belongs to another window (a popup this click opened, say): it is left there.
    if (m_hover)
        Invalidate();
    return Default();
}

LRESULT CBitmapBtn::OnLButtonDown(WPARAM, LPARAM)
{
    ActivateOwnerWindow(this);
    if (!m_checkBox)
        return Default();
    ToggleOnClick();
    Invalidate();
    UpdateWindow();
    const HWND self = m_hWnd;
    ::SendMessageW(GetParent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(self));
    // The handler may have closed the page, this box with it.
    if (::IsWindow(self))
        ResumeCaptureHover(this, &m_hover);
    return 0;
}

LRESULT CBitmapBtn::OnLButtonUp(WPARAM, LPARAM)
{
    if (m_checkBox)
        return 0;
    const LRESULT result = Default();
    Invalidate();
    return result;
}

LRESULT CBitmapBtn::OnTimer(WPARAM w, LPARAM)
{
    if (w != kBlinkTimerId)
        return Default();
    KillTimer(kBlinkTimerId);
    if (!m_blinkBitmap)
        return 0;
    m_blinkBitmap = m_blinkBitmap == &m_normalBitmap ? &m_downBitmap : &m_normalBitmap;
    SetTimer(kBlinkTimerId, m_blinkPeriod);
    Invalidate();
    return 0;
}
