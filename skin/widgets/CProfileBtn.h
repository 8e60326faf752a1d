#pragma once

#include "framework/CBitmap.h"
#include "framework/CButton.h"
#include "framework/CToolTipCtrl.h"
#include "skin/GUIItem.h"

class CString;

// The profile button (PROFBUTTON): an owner-drawn push button with four state pictures cut from
// page-sized skin pictures at its own rectangle, a hover look that follows the mouse by capturing
// it, and a tooltip. Its clicks reach the owner as ordinary BN_CLICKED commands.
class CProfileBtn : public CButton, public CGUIItem
{
public:
    CProfileBtn();
    ~CProfileBtn() override = default;

    // Copies the rectangle (left, top)-(right, bottom) of each source; a source without a bitmap
    // leaves its state as it was.
    void SetStateBitmaps(CBitmap* normal, CBitmap* over, CBitmap* pressed, CBitmap* disabled, int left, int top,
                         int right, int bottom);
    void SetTooltipText(const CString* text);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DrawItem(DRAWITEMSTRUCT* dis) override;

    // Which picture a button in these states shows.
    enum Face { FaceNormal, FaceOver, FacePressed, FaceDisabled };
    static Face ChooseFace(BOOL checked, UINT itemState, BOOL hover);

    // Drawn pressed while checked; repaints when it changes.
    void SetChecked(BOOL checked);

protected:
    const MessageMap* GetMessageMap() const override;
    void PreSubclassWindow() override;
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM) { return Default(); }
    LRESULT OnKillFocus(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return FALSE; }

    void EnsureToolTip();

    BOOL m_checked = FALSE;
    BOOL m_hover = FALSE;
    CToolTipCtrl m_toolTip;
    CBitmap m_normalBitmap;
    CBitmap m_overBitmap;
    CBitmap m_pressedBitmap;
    CBitmap m_disabledBitmap;
};
