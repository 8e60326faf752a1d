#pragma once

#include "framework/CToolTipCtrl.h"

// The tooltip of a skinned widget: one tool covering the widget, its text a caption of the skin
// (a "$" key is looked up, line breaks are shown as blanks).
class CSkinToolTip : public CToolTipCtrl
{
public:
    // Made inactive, so that it shows nothing until it has a text.
    void CreateFor(CWnd* owner);
    void SetTipText(CWnd* owner, LPCWSTR text);
};
