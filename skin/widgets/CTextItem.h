#pragma once

#include "framework/CStatic.h"
#include "skin/GUIItem.h"

class CBitmapBtn;
class CFont;

// The skinned text of the pages (TEXTITEM): an owner-drawn static that draws its translated text
// transparently in its normal, hover or disabled colour. As the label of a check-box button it
// highlights the button while hovered, and a click on it toggles the button and reaches the parent
// as the button's command.
class CTextItem : public CStatic, public CGUIItem
{
public:
    // The text is translated, and the case rule applied, only when the language table knows its key.
    CTextItem(const CString& text, int caseRule);
    ~CTextItem() override = default;

    void SetText(const CString& text);
    CString GetText() const { return m_text; }
    // Repaints what lies behind the text, and so the text, at once.
    void RedrawParentArea();
    // A disabled text gives up its hover look and the mouse capture that goes with it.
    void SetDisabled(bool disabled);

    BOOL DrawItem(DRAWITEMSTRUCT* dis) override;

    // The colour of a text in these states.
    COLORREF ChooseColour() const;

    UINT m_textFormat = 0;   // 0: one line written 5 right and 2 down of the corner
    CFont* m_font = nullptr; // not owned
    bool m_hover = false;
    CBitmapBtn* m_checkBox = nullptr;
    COLORREF m_normalColour = 0;
    COLORREF m_hoverColour = 0;
    COLORREF m_disabledColour = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return FALSE; }
    LRESULT CtlColor(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    void SetHover(bool hover);
    // Ends the hover look and gives the mouse back when the text holds it.
    void LetGoOfMouse();

    CString m_text;
    bool m_disabled = false;
};
