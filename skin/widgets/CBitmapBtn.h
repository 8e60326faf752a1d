#pragma once

#include "framework/CButton.h"
#include "skin/BitmapPart.h"
#include "skin/GUIItem.h"
#include "skin/widgets/CSkinToolTip.h"

class CFont;
class CMaskShape;

// The blink timer an owner starts on a button.
constexpr UINT_PTR kBlinkTimerId = 16;

// The skinned push button (BUTTON): an owner-drawn button showing one of four state pictures,
// optionally cut to a mask, with a caption, a tooltip, a hover look that follows the mouse by
// capturing it, a check-box mode that notifies its parent on the press, and a blink mode. Its
// window class is the system button's without CS_PARENTDC, so a window region clips its drawing.
class CBitmapBtn : public CButton, public CGUIItem
{
public:
    CBitmapBtn();
    ~CBitmapBtn() override = default;

    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Shows the rectangle (x, y, width, height) of each source; the mask, when given, also shapes
    // the window, from maskShape when the caller has read the mask's pixels for many buttons.
    void SetBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, CBitmap* mask, int x, int y,
                    int width, int height, const CMaskShape* maskShape = nullptr);
    // Caption = text in the current language (empty without one), case rule, first "\n" a line break.
    void SetText(LPCWSTR text, int caseRule);
    void SetToolTipText(LPCWSTR text);
    // The latched (checked) look; repaints when it changes.
    void SetCheck(BOOL state);
    BOOL GetCheck() const { return m_down; }
    // Whether a click on a check-box button flips its latch; otherwise the owner latches it.
    void SetTogglesOnClick(bool toggles) { m_togglesOnClick = toggles; }
    // A click's effect on the latch, for a click on the button or on its linked text.
    void ToggleOnClick();
    // The hover look lent by a linked text item while the mouse is over the text.
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return m_highlighted; }
    // Blink mode: alternates the normal and down looks every 500 ms until stopped.
    void StartBlink();
    void StopBlink();

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DrawItem(DRAWITEMSTRUCT* dis) override;

    // Set by the skin.
    BOOL m_checkBox = FALSE;                  // check-box mode
    COLORREF m_textColours[4] = {0, 0, 0, 0}; // normal, over, down, disabled; 0 unset
    CString m_caption;
    CFont* m_font = nullptr; // not owned
    UINT m_captionFormat = 0;

    // Which picture a button of these states shows.
    struct Look
    {
        BOOL blink, checkBox, down, pressed, disabled, hover;
    };
    enum Face { FaceBlink, FaceNormal, FaceOver, FaceDown, FaceDisabled };
    static Face ChooseFace(const Look& look);
    // The caption colour index (0 normal, 1 over, 2 down, 3 disabled) of these states.
    static int ChooseColour(const Look& look);

protected:
    const MessageMap* GetMessageMap() const override;
    void PreSubclassWindow() override;
    LRESULT OnKillFocus(WPARAM, LPARAM);
    LRESULT OnEnable(WPARAM enable, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return FALSE; }
    LRESULT OnNcPaint(WPARAM, LPARAM);
    LRESULT OnLButtonDblClk(WPARAM, LPARAM) { return 0; }
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);

    const CBitmapPart* FaceBitmap(Face face) const;
    // Composes picture (through the mask, when there is one and useMask is set) and caption in
    // memory, then copies the result to the item's DC in one go.
    void Paint(const DRAWITEMSTRUCT* dis, const CBitmapPart* picture, const CString& caption, COLORREF colour,
               bool useMask);

    BOOL m_down = FALSE; // latched (checked)
    BOOL m_hover = FALSE;
    bool m_togglesOnClick = true;
    bool m_highlighted = false;
    UINT m_blinkPeriod = 0;
    const CBitmapPart* m_blinkBitmap = nullptr;
    CSkinToolTip m_toolTip;
    CBitmapPart m_normalBitmap;
    CBitmapPart m_overBitmap;
    CBitmapPart m_downBitmap;
    CBitmapPart m_disabledBitmap;
    CBitmapPart m_maskBitmap;
    HRGN m_region = nullptr; // owned by the window once set
};
