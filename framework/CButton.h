/*
 * Wraps the system's BUTTON control; style and check state stay in the control and are reached by
 * messages, so nothing is cached here.
 */
#pragma once

#include "framework/CWnd.h"

// A push button, check box or owner-drawn button.
class CButton : public CWnd
{
public:
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(L"BUTTON", text, style, rect, parent, id);
    }
    // The low byte holds the BS_ bits that BM_SETSTYLE changes; the mask drops WS_ bits.
    UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFF); }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};
