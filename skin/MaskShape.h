#pragma once

#include <windows.h>

#include <vector>

// The pixels of a mask bitmap, read once, from which the window shapes of the widgets cut from it
// are made: every pixel that is not pure white belongs to the shape.
class CMaskShape
{
public:
    // Reads the mask; without a bitmap, or when no device context or DIB section can be made, the
    // shape is empty.
    explicit CMaskShape(HBITMAP mask);

    bool IsEmpty() const { return m_opaque.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The shape of the rectangle (left, top, width, height) of the mask, placed at (0, 0); what
    // lies beyond the mask's edge belongs to it. The caller owns the region; NULL when the mask
    // was not read or the rectangle is empty.
    HRGN Region(int left, int top, int width, int height) const;

private:
    bool Opaque(int x, int y) const
    {
        return x < 0 || y < 0 || x >= m_width || y >= m_height || m_opaque[size_t(y) * size_t(m_width) + size_t(x)];
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_opaque; // top row first
};
