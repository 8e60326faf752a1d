#pragma once

#include "framework/CWnd.h"

// The tooltip of a skinned widget: one tool covering the widget, its text a caption of the skin
// (a "$" key is looked up, line breaks are shown as blanks). The widgets of one top-level window
// share one tooltip window, made with the first tool and owned by that window, which ends it: a
// page of keys makes one window for its tips, not one per key. A widget's tool is added when the
// mouse first comes over it, so that a page of a hundred keys costs no tooltip work to load.
class CSkinToolTip
{
public:
    CSkinToolTip() = default;
    ~CSkinToolTip();
    CSkinToolTip(const CSkinToolTip&) = delete;
    CSkinToolTip& operator=(const CSkinToolTip&) = delete;

    void SetTipText(CWnd* owner, LPCWSTR text);
    // Passes the widget's mouse messages on, adding its tool with the first; nothing for a widget
    // that has no tip.
    void RelayEvent(MSG* msg);
    // The shared tooltip window once the widget has a tool in it, else NULL.
    HWND GetSafeHwnd() const { return m_tip; }

private:
    void AddTool();

    HWND m_tip = nullptr;
    HWND m_tool = nullptr;
    CString m_text; // the tip of a tool not yet added
};
