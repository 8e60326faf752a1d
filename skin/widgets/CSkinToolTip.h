#pragma once

#include "framework/CWnd.h"

// The tooltip of a skinned widget: one tool covering the widget, its text a caption of the skin
// (a "$" key is looked up, line breaks are shown as blanks). The widgets of one top-level window
// share one tooltip window, made with the first tool and owned by that window, which ends it: a
// page of keys makes one window for its tips, not one per key.
class CSkinToolTip
{
public:
    CSkinToolTip() = default;
    ~CSkinToolTip();
    CSkinToolTip(const CSkinToolTip&) = delete;
    CSkinToolTip& operator=(const CSkinToolTip&) = delete;

    void SetTipText(CWnd* owner, LPCWSTR text);
    // Passes the widget's mouse messages on; nothing while the widget has no tool.
    void RelayEvent(MSG* msg);
    // The shared tooltip window once the widget has a tool in it, else NULL.
    HWND GetSafeHwnd() const { return m_tip; }

private:
    HWND m_tip = nullptr;
    HWND m_tool = nullptr;
};
