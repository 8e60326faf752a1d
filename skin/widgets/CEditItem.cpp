#include "skin/widgets/CEditItem.h"

#include "framework/CFont.h"

CEditItem::CEditItem()
{
    kind = GUIITEM_EDIT;
}

const MessageMap* CEditItem::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_CREATE, &CEditItem::OnCreate),
        MapMessage(WM_RBUTTONDOWN, &CEditItem::OnRButtonDown),
        MapMessage(WM_ERASEBKGND, &CEditItem::OnEraseBkgnd),
        MapReflectCtlColor(&CEditItem::CtlColor),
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
