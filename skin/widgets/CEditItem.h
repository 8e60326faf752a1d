#pragma once

#include "framework/CBrush.h"
#include "framework/CEdit.h"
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

    CFont* m_font = nullptr; // not owned; given to the control when it is created
    COLORREF m_textColour = 0xFFFFFF;
    COLORREF m_textColourHi = 0x000000;
    COLORREF m_backColour = 0x000000;
    COLORREF m_backColourHi = 0xFFFFFF;
    COLORREF m_borderColour = 0xFFFFFF;
    COLORREF m_disabledBackColour = 0x000000;
    COLORREF m_disabledBorderColour = 0x000000;
    COLORREF m_disabledTextColour = 0x000000;
    bool m_digitsOnly = false;
    int m_borderWidth = 1;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnCreate(WPARAM, LPARAM);
    LRESULT CtlColor(WPARAM, LPARAM);
    LRESULT OnRButtonDown(WPARAM, LPARAM) { return 0; }
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return FALSE; }

    CBrush m_backBrush;
    CBrush m_disabledBackBrush;
};
