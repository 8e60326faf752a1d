#pragma once

#include "framework/CString.h"
#include "framework/CToolTipCtrl.h"

// The tooltip of a skinned widget: one tool covering the widget, its text a caption of the skin
// (a "$" key is looked up, line breaks are shown as blanks). Its window is made when the mouse
// first reaches the widget: a page of a hundred keys opens without a hundred tip windows, each of
// which costs several milliseconds to make.
class CSkinToolTip : public CToolTipCtrl
{
public:
    void SetTipText(CWnd* owner, LPCWSTR text);
    // Passes the owner's mouse messages on to the tip, making its window first.
    void Relay(CWnd* owner, MSG* msg);

private:
    void ShowText(CWnd* owner);

    CString m_text; // empty: no tip
};
