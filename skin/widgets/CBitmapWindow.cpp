/*
 * Paints a key's close-up and its assignment strip from state that the setters store. SetBitmaps
 * has to come first, with the window already sized, because it fixes the display area and copies
 * the faces; with no face, painting stops early. OnPaint picks a face, draws the key and the strip
 * straight onto that bitmap, and then copies it to the window. Since the face keeps what was drawn
 * on it, each paint starts by filling the display area again.
 */
#include "skin/widgets/CBitmapWindow.h"

#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/CPen.h"
#include "skin/BitmapFunctions.h"
#include "skin/SkinResourceCache.h"
#include "skin/widgets/CBitmapItem.h"
#include "skin/widgets/ChangeValue.h"
#include "skin/widgets/DefaultFont.h"
#include "skin/widgets/SkinText.h"

namespace {

// Height of the strip under the key picture, and the line that separates them.
constexpr int kStripHeight = 37;

int MeasureOnDC(const CString& text, void* context)
{
    return static_cast<CDC*>(context)->GetTextExtent(text).cx;
}

} // namespace

CBitmapWindow::CBitmapWindow()
{
    kind = GUIITEM_BITMAPWINDOW;
}

const MessageMap* CBitmapWindow::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_PAINT, &CBitmapWindow::OnPaint),
        MapMessage(WM_ERASEBKGND, &CBitmapWindow::OnEraseBkgnd),
        MapMessage(WM_KILLFOCUS, &CBitmapWindow::OnKillFocus),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

// An area smaller than the client gives negative differences and so an inset: a 200 by 100 client
// with a 180 by 90 area yields dx -20 and dy -10, hence the rectangle (20, 10) to (180, 90).
CRect CBitmapWindow::DisplayArea(const RECT& client, SIZE area)
{
    const int dx = area.cx - (client.right - client.left);
    const int dy = area.cy - (client.bottom - client.top);
    return CRect(client.left - dx, client.top - dy, client.right + dx, client.bottom + dy);
}

LPCWSTR CBitmapWindow::IconFileName(int assignmentKind)
{
    switch (assignmentKind) {
    case 5: return L"icon_asskey_single_key.bmp";
    case 6:
    case 7: return L"icon_asskey_macro.bmp";
    case 21:
    case 22: return L"icon_asskey_profile.bmp";
    case 62:
    case 63: return L"icon_asskey_app.bmp";
    default: return L"icon_asskey_default.bmp";
    }
}

// Room for the dots is reserved only once the text is known not to fit. With 10 pixels a
// character, an icon of 20 and a width of 100, ten characters need 120; the limit becomes 100 - 30
// = 70, so five characters stay and the result with dots and icon fills exactly 100.
CString CBitmapWindow::ShortenText(const CString& text, int iconWidth, int width, int (*measure)(const CString&, void*),
                                   void* context)
{
    CString shortened(text);
    int needed = measure(shortened, context) + iconWidth;
    if (needed <= width)
        return shortened;
    const int dots = measure(L"...", context);
    while (needed > width - dots && !shortened.IsEmpty()) {
        shortened = shortened.Left(shortened.GetLength() - 1);
        needed = measure(shortened, context) + iconWidth;
    }
    return shortened + L"...";
}

void CBitmapWindow::SetBitmaps(CBitmap* area, CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* mask)
{
    if (!area)
        return;
    const CRect client = GetClientRect();
    m_displayArea = DisplayArea(client, area->GetSize());
    CClientDC dc(this);
    // The window needs copies of its own because OnPaint draws on the faces. They are cut to the
    // present client size, so a resized window needs this call again.
    CopyBitmapArea(&m_areaBitmap, &dc, area, client.left, client.top, client.right, client.bottom);
    CopyBitmapArea(&m_normalBitmap, &dc, normal, client.left, client.top, client.right, client.bottom);
    CopyBitmapArea(&m_overBitmap, &dc, over, client.left, client.top, client.right, client.bottom);
    CopyBitmapArea(&m_downBitmap, &dc, down, client.left, client.top, client.right, client.bottom);
    if (mask && mask->GetSafeHandle()) {
        if (HRGN region = CreateRegionFromBitmap(static_cast<HBITMAP>(mask->GetSafeHandle())))
            SetWindowRgn(m_hWnd, region, TRUE);
    }
}

void CBitmapWindow::SetText(LPCWSTR text)
{
    // A text that arrives while locked is dropped, not kept for later; after unlocking, the caller
    // has to set it again.
    if (m_locked)
        return;
    m_text = TranslateCaption(text);
    ApplyCase(m_text, m_case);
    BreakFirstLine(m_text);
    // The window's text is what the display shows, for whoever reads windows rather than pixels.
    if (m_hWnd)
        SetWindowText(m_text);
    Invalidate();
}

// The picture set is kept by pointer, so it must outlive its display here. The changes are joined
// with | because || would stop at the first one and leave the later members stale.
void CBitmapWindow::ShowKey(const STATEBITMAPSET* picture, const CString& label, bool assigned, int assignmentKind)
{
    // Every value is stored, whichever changed.
    const bool changed = ChangeValue(&m_keyPicture, picture) | ChangeValue(&m_keyLabel, label)
        | ChangeValue(&m_keyAssigned, assigned) | ChangeValue(&m_assignmentKind, assignmentKind);
    if (changed)
        Invalidate(FALSE);
}

void CBitmapWindow::SetLocked(bool locked)
{
    if (ChangeValue(&m_locked, locked))
        Invalidate(FALSE);
}

void CBitmapWindow::SetShowAssignment(bool show)
{
    if (ChangeValue(&m_showAssignment, show))
        Invalidate(FALSE);
}

void CBitmapWindow::SetToolTipText(LPCWSTR text)
{
    m_toolTip.SetTipText(this, text);
}

BOOL CBitmapWindow::PreTranslateMessage(MSG* msg)
{
    m_toolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

BOOL CBitmapWindow::OnCommand(WPARAM w, LPARAM l)
{
    return ForwardCommandToParent(this, w, l);
}

LRESULT CBitmapWindow::OnKillFocus(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    Invalidate();
    return result;
}

LRESULT CBitmapWindow::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    CBitmap* face = nullptr;
    // The order sets the priority, and a missing picture falls through to the next test: a locked
    // display without a down picture still shows the over face if it has text.
    if (m_locked && m_downBitmap.GetSafeHandle())
        face = &m_downBitmap;
    else if (!m_text.IsEmpty() && m_overBitmap.GetSafeHandle())
        face = &m_overBitmap;
    else if (m_normalBitmap.GetSafeHandle())
        face = &m_normalBitmap;
    if (!face)
        return 0;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return 0;
    // The face itself is the drawing surface.
    memory.SelectObject(*face);
    const CRect& area = m_displayArea;
    const CRect client = GetClientRect();
    // Wipes the key and text that the previous paint left on this face.
    memory.FillSolidRect(area, kAreaColour);
    if (m_showAssignment && !m_text.IsEmpty()) {
        CPen green(PS_SOLID, 1, 0x00FF00);
        memory.SelectObject(green);
        memory.MoveTo(area.left, area.bottom - kStripHeight);
        memory.LineTo(area.right, area.bottom - kStripHeight);
        // Takes the green pen out of the DC before its destructor runs at the end of this block;
        // GDI does not delete a pen that is still selected.
        memory.SelectStockObject(BLACK_PEN);
    }
    if (m_keyPicture) {
        DrawKeyPicture(memory, area);
        if (m_showAssignment && !m_text.IsEmpty()) {
            memory.SelectStockObject(BLACK_PEN);
            DrawStrip(memory, area, client);
        }
    }
    dc.BitBlt(client.left, client.top, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    return 0;
}

void CBitmapWindow::DrawKeyPicture(CDC& face, const CRect& area)
{
    const int w = area.Width();
    // Stays clear of the strip and its line. With the area from 0 to 200, h is 162, so the key
    // covers rows 0 to 161 while line and strip start at row 163.
    const int h = area.bottom - (kStripHeight + 1) - area.top;
    const CRect source = m_keyPicture->rect;
    CDC picture;
    if (!picture.CreateCompatibleDC(face))
        return;
    if (m_keyPicture->normal && m_keyPicture->normal->GetSafeHandle()) {
        picture.SelectObject(*m_keyPicture->normal);
        // Puts the centre of the key's rectangle at the centre of the space, so a small key shows
        // with its surroundings: for w 100 and a key 40 wide at x 300, copying starts at 300 + 20
        // - 50 = 270, 30 pixels left of the key.
        face.BitBlt(area.left, area.top, w, h, picture, source.left + source.Width() / 2 - w / 2,
                    source.top + source.Height() / 2 - h / 2, SRCCOPY);
    }
    // Only a key with an assignment of its own shows the assigned look.
    if (m_keyAssigned && m_keyPicture->down && m_keyPicture->down->GetSafeHandle()) {
        CRect r = source;
        // The full excess comes off both sides: a key 120 wide in a space of 100 leaves a piece 80
        // wide, and from 200 on nothing remains.
        if (source.Width() > w) {
            r.left += source.Width() - w;
            r.right -= source.Width() - w;
        }
        if (source.Height() > h) {
            r.top += source.Height() - h;
            r.bottom -= source.Height() - h;
        }
        // A key much larger than the area leaves nothing to show.
        if (r.Width() > 0 && r.Height() > 0) {
            picture.SelectObject(*m_keyPicture->down);
            face.BitBlt(area.left + w / 2 - r.Width() / 2, area.top + h / 2 - r.Height() / 2, r.Width(), r.Height(),
                        picture, r.left, r.top, SRCCOPY);
        }
    }
    if (m_keyLabel.IsEmpty())
        return;
    // The name on one line: the close-up is wider than the key's own cap.
    CString label(m_keyLabel);
    label.Replace(L"\r\n", L" ");
    // DT_NOPREFIX draws ampersands literally, so the doubled form would otherwise appear as two
    // characters.
    if (label == L"&&")
        label = L"&";
    CFont perPaint;
    const HGDIOBJ oldFont = face.SelectObject(TextFont(&perPaint));
    face.SetBkMode(TRANSPARENT);
    // A colour of 0 counts as unset, so plain black cannot be chosen for the text.
    face.SetTextColor(m_textColour ? m_textColour : 0xFEFEFE);
    CRect labelRect(area.left, area.top, area.right, area.top + h);
    face.DrawText(label, &labelRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The DC belongs to the caller and lives on, whereas perPaint ends with this method and must
    // not stay selected.
    face.SelectObject(oldFont);
}

// The handle may belong to perPaint, so the caller has to keep that object alive for as long as
// the font is in use.
HFONT CBitmapWindow::TextFont(CFont* perPaint)
{
    if (m_font)
        return static_cast<HFONT>(*m_font);
    CreateDefaultFont(perPaint);
    return *perPaint;
}

// With an icon available, the shortened text replaces m_text, so GetText then returns it with its
// dots. Without one, the text gets the full width and is left to DT_END_ELLIPSIS.
void CBitmapWindow::DrawStrip(CDC& face, const CRect& area, const CRect& client)
{
    CBitmap* icon = GetSkinBitmap(IconFileName(m_assignmentKind));
    // The strip is drawn on a copy of the whole face, so that it lands at the display area's
    // place however far the area is inset.
    CBitmap canvas;
    CFont perPaint;
    // Declared after the canvas and the font so that it is destroyed before them.
    CDC strip;
    if (!strip.CreateCompatibleDC(face) || !canvas.CreateCompatibleBitmap(face, client.Width(), client.Height()))
        return;
    strip.SelectObject(canvas);
    strip.BitBlt(0, 0, client.Width(), client.Height(), face, 0, 0, SRCCOPY);
    strip.SetBkMode(TRANSPARENT);
    strip.SetTextColor(m_textColour ? m_textColour : 0xFEFEFE);
    strip.SelectObject(TextFont(&perPaint));
    // DT_MODIFYSTRING would let DrawText write its ellipsis into the buffer of m_text.
    const UINT format = (m_textFormat | DT_END_ELLIPSIS) & ~UINT(DT_MODIFYSTRING);
    const int top = area.bottom - kStripHeight;
    BITMAP iconInfo = {};
    if (icon && icon->GetBitmap(&iconInfo)) {
        // Measured with the font the text is drawn in.
        m_text = ShortenText(m_text, iconInfo.bmWidth, area.Width(), MeasureOnDC, &strip);
        const CSize textSize = strip.GetTextExtent(m_text);
        const int needed = textSize.cx + iconInfo.bmWidth;
        const int lineHeight = iconInfo.bmHeight > textSize.cy ? iconInfo.bmHeight : textSize.cy;
        // Centres icon and text as one block: an icon of 20 and a text of 80 in an area 200 wide
        // start 50 pixels in, with the text's rectangle beginning at 70.
        const int x = area.left + (area.Width() - needed) / 2;
        const int y = top + (kStripHeight - lineHeight) / 2;
        CDC iconDC;
        if (iconDC.CreateCompatibleDC(face)) {
            iconDC.SelectObject(*icon);
            strip.BitBlt(x, y, iconInfo.bmWidth, iconInfo.bmHeight, iconDC, 0, 0, SRCCOPY);
        }
        CRect textRect(x + iconInfo.bmWidth, top, area.right, area.bottom);
        strip.DrawText(m_text, &textRect, format);
    } else {
        CRect textRect(area.left, top, area.right, area.bottom);
        strip.DrawText(m_text, &textRect, format);
    }
    face.BitBlt(0, 0, client.Width(), client.Height(), strip, 0, 0, SRCCOPY);
}
