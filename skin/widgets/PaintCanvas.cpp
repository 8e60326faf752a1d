/*
 * Lends a thread's memory DCs and bitmap to one paint at a time. The constructor marks the set
 * lent and prepares it; the destructor undoes the selections and clears the mark. A paint nested
 * in another on the same thread sees the mark and works on a set of its own.
 */
#include "skin/widgets/PaintCanvas.h"

namespace {

// A memory DC whose selections the canvas undoes after each paint.
class CCanvasDC : public CDC
{
public:
    using CDC::RestoreSelections;
};

} // namespace

struct CPaintCanvas::Surfaces
{
    CCanvasDC canvas;
    CCanvasDC source;
    CCanvasDC mask;
    CBitmap bitmap;
    int width = 0;
    int height = 0;
    bool lent = false;

    bool Prepare(HDC dc, int needWidth, int needHeight)
    {
        if (!canvas.GetSafeHdc() && !canvas.CreateCompatibleDC(dc))
            return false;
        if (!source.GetSafeHdc() && !source.CreateCompatibleDC(dc))
            return false;
        if (!mask.GetSafeHdc() && !mask.CreateCompatibleDC(dc))
            return false;
        if (needWidth > width || needHeight > height) {
            // Not selected anywhere: every paint gives its selections back.
            bitmap.DeleteObject();
            // Each side grows by itself: 200 x 20 asked for 50 x 60 becomes 200 x 60, which serves
            // both.
            width = needWidth > width ? needWidth : width;
            height = needHeight > height ? needHeight : height;
            // Made from dc, not from canvas: a new memory DC holds a monochrome bitmap, and one
            // compatible with it would be monochrome too.
            if (!bitmap.CreateCompatibleBitmap(dc, width, height)) {
                // Zero sizes make the next paint try to create the bitmap again.
                width = height = 0;
                return false;
            }
        }
        return canvas.SelectObject(bitmap) != nullptr;
    }
};

namespace {

thread_local CPaintCanvas::Surfaces t_surfaces;

} // namespace

CPaintCanvas::CPaintCanvas(HDC dc, int width, int height)
{
    if (t_surfaces.lent) {
        m_own = std::make_unique<Surfaces>();
        m_surfaces = m_own.get();
    } else {
        m_surfaces = &t_surfaces;
    }
    // Set even if Prepare then fails, as the destructor clears it either way.
    m_surfaces->lent = true;
    m_ready = dc && width > 0 && height > 0 && m_surfaces->Prepare(dc, width, height);
}

CPaintCanvas::~CPaintCanvas()
{
    m_surfaces->canvas.RestoreSelections();
    m_surfaces->source.RestoreSelections();
    m_surfaces->mask.RestoreSelections();
    m_surfaces->lent = false;
}

CDC& CPaintCanvas::Canvas()
{
    return m_surfaces->canvas;
}

CDC& CPaintCanvas::Source()
{
    return m_surfaces->source;
}

CDC& CPaintCanvas::Mask()
{
    return m_surfaces->mask;
}
