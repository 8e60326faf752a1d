/*
 * Wraps the system tooltip control; one helper fills the tool record that both adding a tool and
 * changing its text send.
 */
#include "framework/CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style)
{
    if (!owner || !owner->GetSafeHwnd())
        return FALSE;
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | style,
                    CRect(0, 0, 0, 0), owner->GetSafeHwnd(), 0);
}

TTTOOLINFOW CToolTipCtrl::ToolInfo(CWnd* wnd, UINT_PTR id, LPCWSTR text)
{
    // Zeroed uFlags make uId a plain number, not a window handle, and leave the tool window
    // unsubclassed, hence RelayEvent.
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    info.uId = id;
    info.lpszText = const_cast<LPWSTR>(text ? text : L"");
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCWSTR text, const RECT& rect, UINT_PTR id)
{
    if (!m_hWnd || !wnd || !wnd->GetSafeHwnd())
        return FALSE;
    TTTOOLINFOW info = ToolInfo(wnd, id, text);
    // In client coordinates of wnd.
    info.rect = rect;
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id)
{
    if (!m_hWnd)
        return;
    // The control finds the tool by window and id together, so both must match the AddTool call.
    TTTOOLINFOW info = ToolInfo(wnd, id, text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
