#pragma once

#include "framework/CHeaderCtrl.h"

class CDC;

// The skinned header of a CXListCtrl, subclassed onto the list's own header: it paints itself
// (translated texts, separator lines, a 3D frame) off-screen, and its column widths cannot be
// dragged.
class CXHeaderCtrl : public CHeaderCtrl
{
public:
    CXHeaderCtrl() = default;
    ~CXHeaderCtrl() override = default;

    // The header's background colours (background, dark and light lines) at once.
    void SetBackColours(COLORREF colour);

    bool m_doubleBuffer = true;
    int m_spacing = 6;
    COLORREF m_darkLineColour = 0;
    COLORREF m_lightLineColour = 0xFEFEFE;
    COLORREF m_backColour = 0;
    COLORREF m_textColour = 0xFFFFFF;

protected:
    const MessageMap* GetMessageMap() const override;
    void PreSubclassWindow() override;
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return TRUE; }
    LRESULT OnSetCursor(WPARAM, LPARAM);
    LRESULT OnSetImageList(WPARAM, LPARAM);
    LRESULT OnBeginTrack(WPARAM, LPARAM) { return TRUE; }

    void Paint(CDC& dc, const CRect& clip);
    void PaintItem(CDC& dc, int index, CRect rect);

    CSize m_imageSize;
};
