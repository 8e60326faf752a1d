#pragma once

#include "framework/CWnd.h"

#include <commctrl.h>

// A tooltip window for tools in one window, told apart by id. The tool window passes its mouse
// messages on with RelayEvent, from its PreTranslateMessage.
class CToolTipCtrl : public CWnd
{
public:
    BOOL Create(CWnd* owner, DWORD style = 0);
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    BOOL AddTool(CWnd* wnd, LPCWSTR text, const RECT& rect, UINT_PTR id);
    void UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id);
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }

private:
    static TTTOOLINFOW ToolInfo(CWnd* wnd, UINT_PTR id, LPCWSTR text);
};
