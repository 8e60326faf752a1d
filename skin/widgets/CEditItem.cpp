#include "skin/widgets/CEditItem.h"

#include "framework/CDC.h"
#include "framework/CFont.h"

namespace {

// Room between the frame and the text, at the left and the right.
constexpr int kTextInset = 6;

} // namespace

CEditItem::CEditItem()
{
    kind = GUIITEM_EDIT;
}

const MessageMap* CEditItem::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_CREATE, &CEditItem::OnCreate),         MapMessage(WM_RBUTTONDOWN, &CEditItem::OnRButtonDown),
        MapMessage(WM_ERASEBKGND, &CEditItem::OnEraseBkgnd), MapMessage(WM_NCCALCSIZE, &CEditItem::OnNcCalcSize),
        MapMessage(WM_NCPAINT, &CEditItem::OnNcPaint),       MapMessage(WM_PAINT, &CEditItem::OnPaint),
        MapMessage(WM_SETFOCUS, &CEditItem::OnFocusChange),  MapMessage(WM_KILLFOCUS, &CEditItem::OnFocusChange),
        MapMessage(WM_ENABLE, &CEditItem::OnEnable),         MapReflectCtlColor(&CEditItem::CtlColor),
    };
    static const MessageMap map = MakeMessageMap(CEdit::GetMessageMap(), entries);
    return &map;
}

LRESULT CEditItem::OnCreate(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_backBrush.CreateSolidBrush(m_backColour);
    m_disabledBackBrush.CreateSolidBrush(m_disabledBackColour);
    Invalidate();
    if (m_font && m_font->GetSafeHandle())
        SetFont(*m_font, TRUE);
    MeasureLine();
    // The frame is sized from the font's line, known only now.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return result;
}

void CEditItem::MeasureLine()
{
    CClientDC dc(this);
    if (HFONT font = GetFont())
        dc.SelectObject(font);
    TEXTMETRICW metrics{};
    m_lineHeight = ::GetTextMetricsW(dc, &metrics) ? metrics.tmHeight : 0;
}

CRect CEditItem::FrameInsets(const CSize& window) const
{
    const int border = m_borderWidth;
    // The line is centred in the field once its height is known; a field too low for it keeps
    // only its border.
    const int spare = m_lineHeight > 0 ? window.cy - 2 * border - m_lineHeight : 0;
    const int above = spare > 0 ? spare / 2 : 0;
    const int below = spare > 0 ? spare - above : 0;
    int side = border + kTextInset;
    if (2 * side > window.cx)
        side = window.cx / 2;
    return CRect(side, border + above, side, border + below);
}

LRESULT CEditItem::OnNcCalcSize(WPARAM, LPARAM l)
{
    auto* rect = reinterpret_cast<RECT*>(l);
    if (!rect)
        return 0;
    // Both forms put the proposed window rectangle first.
    const CSize window(rect->right - rect->left, rect->bottom - rect->top);
    const CRect insets = FrameInsets(window);
    rect->left += insets.left;
    rect->top += insets.top;
    rect->right -= insets.right;
    rect->bottom -= insets.bottom;
    if (rect->bottom < rect->top)
        rect->bottom = rect->top;
    return 0;
}

bool CEditItem::HasFocus() const
{
    return ::GetFocus() == m_hWnd;
}

COLORREF CEditItem::FrameColour() const
{
    if (!IsWindowEnabled())
        return m_disabledBorderColour;
    return HasFocus() ? m_focusBorderColour : m_borderColour;
}

LRESULT CEditItem::OnNcPaint(WPARAM, LPARAM)
{
    CWindowDC dc(this);
    const CRect window = GetWindowRect();
    const CRect whole(0, 0, window.Width(), window.Height());
    CRect client = GetClientRect();
    ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    // Only the frame: the client area paints itself.
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    dc.FillSolidRect(whole, IsWindowEnabled() ? m_backColour : m_disabledBackColour);
    const int w = m_borderWidth;
    if (w > 0) {
        const COLORREF colour = FrameColour();
        dc.FillSolidRect(CRect(0, 0, whole.right, w), colour);
        dc.FillSolidRect(CRect(0, whole.bottom - w, whole.right, whole.bottom), colour);
        dc.FillSolidRect(CRect(0, 0, w, whole.bottom), colour);
        dc.FillSolidRect(CRect(whole.right - w, 0, whole.right, whole.bottom), colour);
    }
    return 0;
}

LRESULT CEditItem::OnPaint(WPARAM, LPARAM)
{
    if (IsWindowEnabled())
        return Default();
    // The system edit draws a disabled text in its own grey whatever the skin says, so a disabled
    // field draws its text itself, dimmed in the skin's disabled text colour.
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    dc.FillSolidRect(client, m_disabledBackColour);
    if (HFONT font = GetFont())
        dc.SelectObject(font);
    dc.SetTextColor(m_disabledTextColour);
    dc.SetBkMode(TRANSPARENT);
    const DWORD margins = DWORD(SendMessage(EM_GETMARGINS, 0, 0));
    CRect text = client;
    text.left += LOWORD(margins);
    text.right -= HIWORD(margins);
    const DWORD style = GetStyle();
    const UINT align = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
    dc.DrawText(GetWindowText(), &text, align | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    return 0;
}

LRESULT CEditItem::OnFocusChange(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return result;
}

LRESULT CEditItem::OnEnable(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    return result;
}

LRESULT CEditItem::CtlColor(WPARAM w, LPARAM)
{
    HDC dc = reinterpret_cast<HDC>(w);
    const bool enabled = IsWindowEnabled() != FALSE;
    SetTextColor(dc, enabled ? m_textColour : m_disabledTextColour);
    SetBkColor(dc, enabled ? m_backColour : m_disabledBackColour);
    SetDCPenColor(dc, enabled ? m_borderColour : m_disabledBorderColour);
    SetDCBrushColor(dc, enabled ? m_borderColour : m_disabledBorderColour);
    // The field is filled with the same colour its text is drawn on, enabled or not.
    return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(enabled ? m_backBrush : m_disabledBackBrush));
}

bool CEditItem::PassesDigitsOnly(const MSG* msg)
{
    const WPARAM key = msg->wParam;
    switch (msg->message) {
    case WM_KEYDOWN:
        // Enter, Escape and Tab belong to the dialog the field is in: OK, Cancel, the next field.
        if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB)
            return true;
        return key == VK_BACK || key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE || (key >= '0' && key <= '9')
            || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9);
    case WM_CHAR: return key == VK_BACK || (key >= '0' && key <= '9');
    case WM_CONTEXTMENU: return false;
    default: return true;
    }
}

BOOL CEditItem::PreTranslateMessage(MSG* msg)
{
    if (m_digitsOnly && !PassesDigitsOnly(msg))
        return TRUE;
    return CEdit::PreTranslateMessage(msg);
}
