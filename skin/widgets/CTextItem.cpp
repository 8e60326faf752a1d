/*
 * Draws a translated text over whatever its parent paints, and tracks the mouse to give it a hover
 * look. Since the text has no ground of its own, each change of text, hover or state repaints the
 * parent's area behind it, which clears the old letters. Hover is tied to the mouse capture: the
 * first move over the text takes it, and later moves then arrive even from outside, which is how
 * leaving is noticed. With a check box attached, hover and clicks are passed on to that button.
 */
#include "skin/widgets/CTextItem.h"

#include "framework/CDC.h"
#include "framework/CFont.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CaptureHover.h"
#include "skin/widgets/DefaultFont.h"
#include "skin/widgets/SkinText.h"

#include <windowsx.h>

// Without a language table, or with a text the table does not know, the text stays as given and
// the case rule is skipped. The first-line break is applied either way.
CTextItem::CTextItem(const CString& text, int caseRule) : m_text(text)
{
    kind = GUIITEM_TEXT;
    CString translated;
    if (CLangTable* table = GetCurrentLangTable()) {
        if (table->Translate(text, &translated)) {
            m_text = translated;
            ApplyCase(m_text, caseRule);
        }
    }
    BreakFirstLine(m_text);
}

const MessageMap* CTextItem::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_MOUSEMOVE, &CTextItem::OnMouseMove),
        MapMessage(WM_ERASEBKGND, &CTextItem::OnEraseBkgnd),
        MapReflectCtlColor(&CTextItem::CtlColor),
        MapMessage(WM_LBUTTONUP, &CTextItem::OnLButtonUp),
        MapMessage(WM_LBUTTONDOWN, &CTextItem::OnLButtonDown),
        MapMessage(WM_CAPTURECHANGED, &CTextItem::OnCaptureChanged),
    };
    static const MessageMap map = MakeMessageMap(CStatic::GetMessageMap(), entries);
    return &map;
}

void CTextItem::SetText(const CString& text)
{
    m_text = TranslateText(text);
    BreakFirstLine(m_text);
    RedrawParentArea();
}

void CTextItem::RedrawParentArea()
{
    HWND parent = GetParent();
    if (!m_hWnd || !parent)
        return;
    // The rectangle comes in screen coordinates and is mapped to the parent's, as that is the
    // window to be invalidated.
    CRect rect = GetWindowRect();
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    ::InvalidateRect(parent, &rect, TRUE);
    ::UpdateWindow(parent);
}

void CTextItem::SetDisabled(bool disabled)
{
    m_disabled = disabled;
    if (disabled)
        LetGoOfMouse();
    RedrawParentArea();
}

void CTextItem::LetGoOfMouse()
{
    // The hover flag is cleared before the capture is released: ReleaseCapture sends
    // WM_CAPTURECHANGED, and OnCaptureChanged would repaint once more if the flag were still set.
    if (m_hover)
        SetHover(false);
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ReleaseCapture();
}

// A colour of 0 means "not set", so pure black cannot be chosen. A disabled text without its own
// colour falls to the normal one, never to hover: disabled 0 and normal 0 give 0xFEFEFE even while
// hovered.
COLORREF CTextItem::ChooseColour() const
{
    if (m_disabled && m_disabledColour)
        return m_disabledColour;
    if (!m_disabled && m_hover && m_hoverColour)
        return m_hoverColour;
    return m_normalColour ? m_normalColour : 0xFEFEFE;
}

BOOL CTextItem::DrawItem(DRAWITEMSTRUCT* dis)
{
    CFont perPaint;
    CDC dc;
    dc.Attach(dis->hDC);
    HFONT font = m_font ? static_cast<HFONT>(*m_font) : nullptr;
    if (!font) {
        CreateDefaultFont(&perPaint);
        font = perPaint;
    }
    dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ChooseColour());
    // A text longer than the item ends with "..." rather than with a letter cut in half.
    if (m_textFormat) {
        const CRect client = GetClientRect();
        CRect rect(0, 0, client.Width(), client.Height());
        // DT_MODIFYSTRING is masked out because it would let DrawText write the shortened text
        // back into m_text.
        dc.DrawText(m_text, &rect, (m_textFormat & ~UINT(DT_MODIFYSTRING)) | DT_END_ELLIPSIS);
    } else {
        CRect rect(dis->rcItem);
        rect.left += 5;
        rect.top += 2;
        dc.DrawText(m_text, &rect, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // The context belongs to the sender of the draw request, so it is detached before dc goes out
    // of scope.
    dc.Detach();
    return TRUE;
}

LRESULT CTextItem::CtlColor(WPARAM w, LPARAM)
{
    ::SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void CTextItem::SetHover(bool hover)
{
    m_hover = hover;
    if (m_checkBox)
        m_checkBox->SetHighlighted(hover);
    RedrawParentArea();
}

LRESULT CTextItem::OnMouseMove(WPARAM w, LPARAM l)
{
    const LRESULT result = Default();
    const bool leftHeld = (w & MK_LBUTTON) != 0;
    if (m_disabled) {
        LetGoOfMouse();
        return result;
    }
    // A button already held when the pointer comes in belongs to a press begun elsewhere, so it
    // starts no hover.
    if (leftHeld && !m_hover)
        return result;
    if (::GetCapture() != m_hWnd) {
        if (GetActiveWindow() && GetOwner()) {
            SetHover(true);
            SetCapture();
        }
        return result;
    }
    POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    ClientToScreen(&point);
    HWND under = WindowFromPoint(point);
    if (under && under != m_hWnd) {
        if (m_hover)
            SetHover(false);
        // While the button is held the capture stays, so that the release still arrives here.
        if (!leftHeld)
            ReleaseCapture();
    }
    return result;
}

LRESULT CTextItem::OnCaptureChanged(WPARAM, LPARAM)
{
    // The capture now belongs to another window: it is left there.
    if (m_hover)
        RedrawParentArea();
    return Default();
}

LRESULT CTextItem::OnLButtonDown(WPARAM, LPARAM)
{
    ActivateOwnerWindow(this);
    return Default();
}

LRESULT CTextItem::OnLButtonUp(WPARAM, LPARAM)
{
    if (!m_checkBox)
        return 0;
    // Toggled before the command is sent, so the parent's handler already finds the button in its
    // new state.
    m_checkBox->ToggleOnClick();
    // The command may open a dialog, which the capture would keep from the mouse; the next move
    // over the text brings the hover look back.
    LetGoOfMouse();
    ::SendMessageW(GetParent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0),
                   reinterpret_cast<LPARAM>(m_checkBox->GetSafeHwnd()));
    RedrawParentArea();
    return 0;
}
