#pragma once

#include "framework/CBrush.h"
#include "framework/CEdit.h"
#include "framework/CRect.h"
#include "skin/GUIItem.h"

class CFont;

// The skinned single-line edit field (EDITCTRL): the system edit control in the skin's colours
// and font, with a digits-only mode the owner switches on for numeric fields.
class CEditItem : public CEdit, public CGUIItem
{
public:
    CEditItem();
    ~CEditItem() override = default;

    // The digits-only filter, while digits only is set.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Whether the filter lets a message through to the field.
    static bool PassesDigitsOnly(const MSG* msg);
    void SetDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }

    // Set by the skin.
    CFont* m_font = nullptr; // not owned; given to the control when it is created
    COLORREF m_textColour = 0xFFFFFF;
    COLORREF m_textColourHi = 0x000000;
    COLORREF m_backColour = 0x000000;
    COLORREF m_backColourHi = 0xFFFFFF;
    COLORREF m_borderColour = 0xFFFFFF;
    // The border while the field has the focus.
    COLORREF m_focusBorderColour = 0xFFFFFF;
    COLORREF m_disabledBackColour = 0x000000;
    COLORREF m_disabledBorderColour = 0x000000;
    COLORREF m_disabledTextColour = 0x000000;
    int m_borderWidth = 1;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnCreate(WPARAM, LPARAM);
    LRESULT CtlColor(WPARAM, LPARAM);
    LRESULT OnRButtonDown(WPARAM, LPARAM) { return 0; }
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return FALSE; }
    // The frame: the border and, inside it, room that centres the line and keeps the text off the
    // border, in the field's colour.
    LRESULT OnNcCalcSize(WPARAM, LPARAM);
    LRESULT OnNcPaint(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnFocusChange(WPARAM, LPARAM);
    LRESULT OnEnable(WPARAM, LPARAM);
    void MeasureLine();
    // Widths of the frame at each side of a window of this size.
    CRect FrameInsets(const CSize& window) const;
    bool HasFocus() const;
    COLORREF FrameColour() const;

    bool m_digitsOnly = false;
    CBrush m_backBrush;
    CBrush m_disabledBackBrush;
    int m_lineHeight = 0;
};
