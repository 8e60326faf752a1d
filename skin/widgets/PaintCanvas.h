#pragma once

#include "framework/CBitmap.h"
#include "framework/CDC.h"

#include <memory>

// The scratch surface a skinned widget composes its face on before one copy to the screen: a
// bitmap selected into one memory DC, and two more memory DCs for the pictures drawn onto it.
// Each thread keeps one, made on its first paint and grown as needed, because making the DCs and
// the bitmap anew cost more than the whole rest of a paint under Wine. A paint borrows it for its
// own length; one that finds it lent (a paint within a paint) gets a canvas of its own.
class CPaintCanvas
{
public:
    // At least width x height pixels, compatible with dc; IsReady() is false when that cannot be made.
    CPaintCanvas(HDC dc, int width, int height);
    // Undoes what the paint selected into the DCs and gives the canvas back.
    ~CPaintCanvas();
    CPaintCanvas(const CPaintCanvas&) = delete;
    CPaintCanvas& operator=(const CPaintCanvas&) = delete;

    bool IsReady() const { return m_ready; }
    // The DC the canvas bitmap is selected into.
    CDC& Canvas();
    // Memory DCs for selecting pictures into.
    CDC& Source();
    CDC& Mask();

    struct Surfaces;

private:
    std::unique_ptr<Surfaces> m_own; // only when the thread's canvas was lent already
    Surfaces* m_surfaces = nullptr;
    bool m_ready = false;
};
