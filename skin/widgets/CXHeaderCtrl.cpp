/*
 * Paints a header control entirely by itself and refuses column resizing. OnPaint passes the clip
 * box to Paint, which fills the background, walks the items from left to right, lets PaintItem
 * draw their images, bitmaps and texts, and adds separators and a frame. WM_ERASEBKGND is answered
 * without painting, so Paint's fill is the only background. OnSetImageList records the icon size
 * that PaintItem needs later.
 */
#include "skin/widgets/CXHeaderCtrl.h"

#include "framework/CDC.h"
#include "framework/CMemDC.h"
#include "skin/widgets/SkinText.h"

#include <iterator>

namespace {

constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

} // namespace

void CXHeaderCtrl::SetBackColours(COLORREF colour)
{
    // With all three equal, the separators and the frame merge into the background. No repaint is
    // requested here.
    m_backColour = colour;
    m_darkLineColour = colour;
    m_lightLineColour = colour;
}

const MessageMap* CXHeaderCtrl::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_PAINT, &CXHeaderCtrl::OnPaint),
        MapMessage(WM_ERASEBKGND, &CXHeaderCtrl::OnEraseBkgnd),
        MapMessage(WM_SETCURSOR, &CXHeaderCtrl::OnSetCursor),
        MapMessage(HDM_SETIMAGELIST, &CXHeaderCtrl::OnSetImageList),
        MapReflectNotify(HDN_BEGINTRACKW, &CXHeaderCtrl::OnBeginTrack),
        MapReflectNotify(HDN_BEGINTRACKA, &CXHeaderCtrl::OnBeginTrack),
    };
    static const MessageMap map = MakeMessageMap(CHeaderCtrl::GetMessageMap(), entries);
    return &map;
}

void CXHeaderCtrl::PreSubclassWindow()
{
    ModifyStyle(0, HDS_FLAT);
}

// Without this the header would show its resize cursor over the dividers, although OnBeginTrack
// refuses the drag.
LRESULT CXHeaderCtrl::OnSetCursor(WPARAM, LPARAM)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

LRESULT CXHeaderCtrl::OnSetImageList(WPARAM, LPARAM l)
{
    int cx = 0, cy = 0;
    // Removing the image list, or failing to read its size, resets the cached size to zero.
    if (l && ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(l), &cx, &cy))
        m_imageSize = CSize(cx, cy);
    else
        m_imageSize = CSize();
    return Default();
}

LRESULT CXHeaderCtrl::OnPaint(WPARAM, LPARAM)
{
    CPaintDC paint(this);
    const CRect clip = paint.GetClipBox();
    if (m_doubleBuffer) {
        CMemDC dc(&paint, &clip);
        Paint(dc, clip);
    } else {
        Paint(paint, clip);
    }
    return 0;
}

void CXHeaderCtrl::Paint(CDC& dc, const CRect& clip)
{
    dc.FillSolidRect(clip, m_backColour);
    if (HFONT font = GetFont())
        dc.SelectObject(font);
    dc.SetTextColor(m_textColour);
    dc.SetBkMode(TRANSPARENT);
    const int count = GetItemCount();
    int usedWidth = 0;
    for (int order = 0; order < count; ++order) {
        // Display order, not index order, so that the test for the last item below still holds
        // when columns are rearranged.
        const int index = OrderToIndex(order);
        CRect rect;
        if (!GetItemRect(index, &rect))
            continue;
        // Measured before the clip test, because the frame spans all items even when only a part
        // is repainted.
        if (rect.right > usedWidth)
            usedWidth = rect.right;
        CRect visible;
        if (!visible.IntersectRect(rect, clip))
            continue;
        PaintItem(dc, index, rect);
        if (order + 1 < count) {
            // An item ending at x = 100 gets a light line at 99 and a dark one at 100, the next
            // item's first pixel. PaintItem fills no background, so the dark line survives.
            dc.FillSolidRect(CRect(rect.right - 1, rect.top + 2, rect.right, rect.bottom - 2), m_lightLineColour);
            dc.FillSolidRect(CRect(rect.right, rect.top + 2, rect.right + 1, rect.bottom - 2), m_darkLineColour);
        }
    }
    const CRect client = GetClientRect();
    dc.Draw3dRect(CRect(0, 0, usedWidth, client.bottom), m_darkLineColour, m_lightLineColour);
}

void CXHeaderCtrl::PaintItem(CDC& dc, int index, CRect rect)
{
    WCHAR text[256] = {};
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_TEXT | HDI_IMAGE | HDI_BITMAP;
    item.pszText = text;
    item.cchTextMax = int(std::size(text));
    if (!GetItem(index, &item) || (item.fmt & HDF_OWNERDRAW))
        return;
    rect.DeflateRect(m_spacing, 0);
    HIMAGELIST images = GetImageList();
    if ((item.fmt & HDF_IMAGE) && images && item.iImage >= 0) {
        const int width = m_imageSize.cx < rect.Width() ? m_imageSize.cx : rect.Width();
        const int top = rect.top + (rect.Height() - m_imageSize.cy) / 2;
        ImageList_DrawEx(images, item.iImage, dc, rect.left, top, width, m_imageSize.cy, CLR_NONE, CLR_NONE,
                         ILD_NORMAL);
        // With a spacing of 6, an item from 0 to 100 with a 16 pixel icon leaves 28 to 94 for the
        // rest.
        rect.left += width + m_spacing;
    }
    if ((item.fmt & HDF_BITMAP) && item.hbm) {
        BITMAP info{};
        // A bitmap wider than the remaining room is left out whole, whereas the icon above is cut
        // to fit.
        if (::GetObjectW(item.hbm, sizeof(info), &info) == sizeof(info) && info.bmWidth <= rect.Width()) {
            CDC source;
            source.CreateCompatibleDC(dc);
            source.SelectObject(item.hbm);
            const int top = rect.top + (rect.Height() - info.bmHeight) / 2;
            dc.BitBlt(rect.right - info.bmWidth, top, info.bmWidth, info.bmHeight, source, 0, 0);
            rect.right -= info.bmWidth + m_spacing;
        }
    }
    if (item.fmt & HDF_STRING) {
        UINT format = kTextFormat;
        if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            format |= DT_CENTER;
        else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            format |= DT_RIGHT;
        CString shown = TranslateText(text);
        dc.DrawText(shown, &rect, format);
    }
}
