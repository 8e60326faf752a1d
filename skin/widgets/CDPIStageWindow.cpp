/*
 * Composes a skinned tile in an off-screen bitmap and copies it to the window in one step. Create
 * makes the window first, then fills labels and pictures by matching names against two tables; the
 * setters store state and ask for a repaint when something changed. OnPaint hands over to Paint,
 * which draws frame, heading and captions and calls PaintValue for each number. m_selected, set by
 * the first accepted click, picks the pictures and stops later clicks from notifying the parent
 * again.
 */
#include "skin/widgets/CDPIStageWindow.h"

#include "framework/CDC.h"
#include "framework/CFont.h"
#include "skin/BitmapFunctions.h"
#include "skin/SkinResourceCache.h"
#include "skin/widgets/ChangeValue.h"
#include "skin/widgets/DefaultFont.h"
#include "skin/widgets/SkinText.h"

namespace {

// Used when m_textColour is 0, so a skin cannot ask for pure black text with 0; a near-black such
// as 0x000001 is taken as given.
constexpr COLORREF kDefaultTextColour = 0xFEFEFE;

} // namespace

CDPIStageWindow::CDPIStageWindow(int stageNumber) : m_stageNumber(stageNumber)
{
    kind = GUIITEM_DPISTAGE;
}

BOOL CDPIStageWindow::Create(const CRect& rect, CWnd* parent, const std::vector<DPISTAGETEXT>& texts,
                             const std::vector<DPISTAGEPICTURE>& pictures)
{
    // The skin item's id becomes the child window's id, so it must be set before Create is called.
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, UINT(id)))
        return FALSE;
    const struct
    {
        LPCWSTR name;
        Label* label;
    } labels[] = {{L"HEADING", &m_headingText}, {L"DPI", &m_dpiLabel}, {L"DPIX", &m_dpiXLabel},
                  {L"DPIY", &m_dpiYLabel},      {L"X", &m_xLabel},     {L"Y", &m_yLabel}};
    // A text with an unknown name matches no row; of two with the same name, the later one
    // overwrites the earlier. A label that gets no text keeps its zero rectangle.
    for (const DPISTAGETEXT& text : texts) {
        for (const auto& label : labels) {
            if (text.name.CompareNoCase(label.name) == 0) {
                label.label->text = text.text;
                label.label->rect = text.rect;
            }
        }
    }
    const struct
    {
        LPCWSTR name;
        Part* part;
    } parts[] = {{L"DPIFRAME", &m_frame},
                 {L"DPIFRAMESELECTED", &m_selectedFrame},
                 {L"DPIWIN", &m_valueWindow},
                 {L"DPIWINX", &m_xWindow},
                 {L"DPIWINY", &m_yWindow}};
    // Needs the window made above.
    CClientDC dc(this);
    for (const DPISTAGEPICTURE& picture : pictures) {
        for (const auto& part : parts) {
            if (picture.name.CompareNoCase(part.name) != 0)
                continue;
            // The size comes from the page's rectangle, not from the bitmap: left 10 and right 58
            // take 48 pixels, counted from the picture's own left edge.
            const int width = picture.rect.right - picture.rect.left;
            const int height = picture.rect.bottom - picture.rect.top;
            CopyBitmapArea(&part.part->picture, &dc, picture.bitmap, 0, 0, width, height);
            part.part->rect = picture.rect;
        }
    }
    // m_headingText keeps the page's raw text and the rectangle; what is painted is the translated
    // copy in m_heading.
    SetHeading(m_headingText.text);
    return TRUE;
}

// The line break is looked for after translation, so a translated heading may place its own.
// DrawText honours it only when m_textFormat is without DT_SINGLELINE.
void CDPIStageWindow::SetHeading(const CString& text)
{
    m_heading = TranslateText(text);
    BreakFirstLine(m_heading);
    Invalidate();
}

void CDPIStageWindow::SetPainting(bool painting)
{
    if (ChangeValue(&m_painting, painting))
        Invalidate();
}

void CDPIStageWindow::SetXYMode(bool xyMode)
{
    if (ChangeValue(&m_xyMode, xyMode))
        Invalidate();
}

// All three are kept in either mode, so a later SetXYMode shows current numbers at once.
void CDPIStageWindow::SetValues(int dpi, int x, int y)
{
    // Every value is stored, whichever changed.
    if (ChangeValue(&m_dpi, dpi) | ChangeValue(&m_x, x) | ChangeValue(&m_y, y))
        Invalidate();
}

BOOL CDPIStageWindow::PreTranslateMessage(MSG* msg)
{
    // Made on the first message, when the window is sure to exist, and left inactive. If creation
    // fails, the next message tries again.
    if (!m_toolTip.GetSafeHwnd()) {
        m_toolTip.Create(this);
        m_toolTip.Activate(FALSE);
    }
    m_toolTip.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

const MessageMap* CDPIStageWindow::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_PAINT, &CDPIStageWindow::OnPaint),
        MapMessage(WM_ERASEBKGND, &CDPIStageWindow::OnEraseBkgnd),
        MapMessage(WM_LBUTTONUP, &CDPIStageWindow::OnLButtonUp),
        MapMessage(WM_KILLFOCUS, &CDPIStageWindow::OnKillFocus),
    };
    static const MessageMap map = MakeMessageMap(CStatic::GetMessageMap(), entries);
    return &map;
}

LRESULT CDPIStageWindow::OnPaint(WPARAM, LPARAM)
{
    // The update region is validated whether or not the stage paints, or WM_PAINT would never stop.
    CPaintDC dc(this);
    if (m_painting)
        Paint(&dc);
    return 0;
}

void CDPIStageWindow::Paint(CDC* dc)
{
    // Only the size of the DPIFRAME rectangle counts here. The tile is drawn from 0,0, so label
    // and value rectangles are relative to its corner.
    const int width = m_frame.rect.right - m_frame.rect.left;
    const int height = m_frame.rect.bottom - m_frame.rect.top;
    // Declared before the DCs and so destroyed after them: a bitmap cannot be deleted while a DC
    // still holds it.
    CBitmap canvas;
    CDC memory;
    CDC source;
    // Without a DPIFRAME picture the rectangle is empty and nothing is painted. The bitmap is made
    // compatible with the window's DC because a new memory DC is monochrome.
    if (width <= 0 || height <= 0 || !canvas.CreateCompatibleBitmap(*dc, width, height)
        || !memory.CreateCompatibleDC(*dc) || !source.CreateCompatibleDC(*dc))
        return;
    memory.SelectObject(canvas);
    // Both frames take the DPIFRAME rectangle.
    CBitmap* background
        = m_selected && m_selectedFrame.picture.GetSafeHandle() ? &m_selectedFrame.picture : &m_frame.picture;
    if (background->GetSafeHandle()) {
        source.SelectObject(*background);
        memory.BitBlt(0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    // Declared outside the branch so that the default font lives until the drawing is done. It is
    // also used when m_font is set but holds no handle.
    CFont fallback;
    HFONT font = m_font ? static_cast<HFONT>(*m_font) : nullptr;
    if (!font) {
        CreateDefaultFont(&fallback);
        font = fallback;
    }
    memory.SelectObject(font);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(m_textColour ? m_textColour : kDefaultTextColour);
    const auto draw = [&](const CString& text, const RECT& rect, UINT format) {
        RECT r = rect;
        memory.DrawText(text, &r, format);
    };
    draw(m_heading, m_headingText.rect, m_textFormat | DT_CENTER);
    // The captions keep the skin's alignment while X and Y are centred. In this mode the numbers
    // stand on black; a single DPI value leaves its window's picture visible behind it.
    if (m_xyMode) {
        draw(m_dpiXLabel.text, m_dpiXLabel.rect, m_textFormat);
        draw(m_dpiYLabel.text, m_dpiYLabel.rect, m_textFormat);
        draw(m_xLabel.text, m_xLabel.rect, m_textFormat | DT_CENTER);
        draw(m_yLabel.text, m_yLabel.rect, m_textFormat | DT_CENTER);
        PaintValue(&memory, m_xWindow, m_x, &m_xText, true);
        PaintValue(&memory, m_yWindow, m_y, &m_yText, true);
    } else {
        draw(m_dpiLabel.text, m_dpiLabel.rect, m_textFormat);
        PaintValue(&memory, m_valueWindow, m_dpi, &m_dpiText, false);
    }
    dc->BitBlt(0, 0, width, height, memory, 0, 0, SRCCOPY);
}

void CDPIStageWindow::PaintValue(CDC* dc, const Part& window, int value, CString* shown, bool blackFill)
{
    const CBitmap* picture = &window.picture;
    if (m_selected) {
        // When the skin lacks this bitmap, the window keeps its own picture even while selected.
        CBitmap* selected = GetSkinBitmap(L"stageSelected.bmp");
        if (selected && selected->GetSafeHandle())
            picture = selected;
    }
    CDC source;
    if (picture->GetSafeHandle() && source.CreateCompatibleDC(*dc)) {
        source.SelectObject(*picture);
        dc->BitBlt(window.rect.left, window.rect.top, window.rect.right - window.rect.left,
                   window.rect.bottom - window.rect.top, source, 0, 0, SRCCOPY);
    }
    shown->Format(L"%d", value);
    CRect inner(window.rect);
    // Keeps the picture's edge visible around fill and number: a window from (10,30) to (70,50)
    // leaves (13,32) to (67,48).
    inner.DeflateRect(3, 2);
    if (blackFill)
        dc->FillSolidRect(inner, RGB(0, 0, 0));
    dc->DrawText(*shown, &inner, m_textFormat | DT_CENTER);
}

LRESULT CDPIStageWindow::OnEraseBkgnd(WPARAM w, LPARAM)
{
    // TRUE tells the system that erasing is done. A selected tile is not blackened first and keeps
    // its old pixels until Paint covers them.
    if (!m_selected)
        FillRect(reinterpret_cast<HDC>(w), &m_frame.rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
}

LRESULT CDPIStageWindow::OnLButtonUp(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (!m_clickable || m_selected)
        return result;
    // Set before the message goes out, so a parent that calls IsSelected in its handler gets true.
    // The focus is taken only after that handler returns, overriding any focus it set.
    m_selected = true;
    ::SendMessageW(GetParent(), WM_DPISTAGE_SELECTED, WPARAM(m_stageNumber), LPARAM(id));
    m_previousFocus = SetFocus();
    Invalidate();
    return result;
}

LRESULT CDPIStageWindow::OnKillFocus(WPARAM, LPARAM)
{
    // Losing the focus only repaints; the stage stays selected.
    const LRESULT result = Default();
    Invalidate();
    return result;
}
