#pragma once

#include "framework/CBitmap.h"

class CWnd;

// A rectangle of a skin picture that a widget draws. The skin keeps its pictures until the process
// ends, so a rectangle that lies inside its picture is drawn straight from it, shared by every
// widget that shows it; only a rectangle that reaches past the picture's edge gets a copy of its
// own (black beyond the edge).
class CBitmapPart
{
public:
    // Shows the rectangle (x, y, width, height) of source; without a source the part is left as it
    // was. A copy is made compatible with window's DC.
    void Set(CWnd* window, CBitmap* source, int x, int y, int width, int height);

    bool IsEmpty() const { return !m_bitmap || !m_bitmap->GetSafeHandle(); }
    HBITMAP Bitmap() const { return m_bitmap ? static_cast<HBITMAP>(*m_bitmap) : nullptr; }
    // Where the rectangle starts in Bitmap(), and its size.
    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Replaces target's bitmap with a copy of the rectangle, compatible with window's DC; nothing
    // while the part is empty.
    void CopyTo(CWnd* window, CBitmap* target) const;

private:
    CBitmap* m_bitmap = nullptr; // the skin's picture, or m_copy
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    CBitmap m_copy;
};
