#pragma once

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CStatic.h"
#include "skin/SkinAttributes.h"

// The toolkit's bitmap scroll bar: drawn from six skin pictures (top cap, bottom cap, up arrow,
// down arrow, track, thumb), it drives a linked window (a list) by posting WM_VSCROLL to it and
// follows the linked window's scroll position.
class CVScrollBar : public CStatic
{
public:
    CVScrollBar(CWnd* linked, int width);
    ~CVScrollBar() override = default;

    // Creates the window, then copies the parts (once) and puts the thumb at the top of its travel.
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    void SetParts(const VSCROLLBITMAPS& bitmaps);
    // Positions the thumb from the linked window's scroll information and repaints.
    void Sync();

    int GetWidth() const { return m_width; }
    int GetThumbTop() const { return m_thumbTop; }

    // The bar's layout: heights of the parts and of the client area.
    struct Geometry
    {
        int top = 0, bottom = 0, up = 0, down = 0, thumb = 0, height = 0;
        int Travel() const { return height - thumb - down - up - bottom - top; }
        int Clamp(int thumbTop) const;
        // Where the thumb stands for a scroll position; at the top when the range is not larger
        // than the page.
        int ThumbTopFor(const SCROLLINFO& info) const;
        // The scroll position a thumb dragged to y stands for; the current position when the
        // range is not larger than the page or there is no travel.
        int TargetFor(const SCROLLINFO& info, int y, int* thumbTop) const;
    };
    Geometry GetGeometry() const;

    COLORREF m_backColour = 0;
    COLORREF m_borderColour = 0;
    // The thumb's colour while dragged (the list's accent); CLR_INVALID keeps its picture.
    COLORREF m_dragColour = CLR_INVALID;
    int m_borderWidth = 1;

protected:
    enum Part { Top, Bottom, ArrowUp, ArrowDown, Track, Thumb, PartCount };

    const MessageMap* GetMessageMap() const override;
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);

    void CopyParts();
    int PartHeight(Part part) const { return m_copies[part].GetSafeHandle() ? m_sizes[part].cy : 0; }
    void PostScroll(UINT code);
    bool OnUpArrow(int y) const;
    bool OnDownArrow(int y) const;
    bool OnThumb(int y) const;
    // Whether the linked window has more than a page to scroll through.
    bool Scrolls() const;
    void DrawThumb(CDC& dc, CDC& part) const;

    CWnd* m_linked;
    int m_width;
    int m_thumbTop = 0;
    bool m_upPressed = false;
    bool m_downPressed = false;
    bool m_dragging = false;
    bool m_hasParts = false;
    bool m_copied = false;
    CBitmap* m_sources[PartCount] = {};
    CBitmap m_copies[PartCount];
    CSize m_sizes[PartCount];
};
