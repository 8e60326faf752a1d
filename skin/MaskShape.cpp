#include "skin/MaskShape.h"

#include "framework/CBitmap.h"
#include "framework/CDC.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kRectsPerBlock = 100;
constexpr int kRectsPerRegion = 2000;

// Rectangles collected for one ExtCreateRegion call.
class RegionBatch
{
public:
    RegionBatch() { Reset(); }

    void Add(const RECT& rect)
    {
        if (m_rects.size() == m_rects.capacity())
            m_rects.reserve(m_rects.size() + kRectsPerBlock);
        m_rects.push_back(rect);
        m_bounds.left = std::min(m_bounds.left, rect.left);
        m_bounds.top = std::min(m_bounds.top, rect.top);
        m_bounds.right = std::max(m_bounds.right, rect.right);
        m_bounds.bottom = std::max(m_bounds.bottom, rect.bottom);
    }

    bool Full() const { return int(m_rects.size()) >= kRectsPerRegion; }

    // Combines the batch into result (or makes it the result) and starts afresh.
    void Flush(HRGN& result)
    {
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
        auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = DWORD(m_rects.size());
        header->nRgnSize = DWORD(m_rects.size() * sizeof(RECT));
        header->rcBound = m_bounds;
        if (!m_rects.empty())
            memcpy(data.data() + sizeof(RGNDATAHEADER), m_rects.data(), m_rects.size() * sizeof(RECT));
        HRGN region = ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
        if (region) {
            if (result) {
                CombineRgn(result, result, region, RGN_OR);
                DeleteObject(region);
            } else {
                result = region;
            }
        }
        Reset();
    }

private:
    void Reset()
    {
        m_rects.clear();
        m_rects.reserve(kRectsPerBlock);
        m_bounds = {0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    }

    std::vector<RECT> m_rects;
    RECT m_bounds;
};

} // namespace

CMaskShape::CMaskShape(HBITMAP mask)
{
    BITMAP info = {};
    if (!mask || !GetObjectW(mask, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    const int width = info.bmWidth;
    const int height = info.bmHeight;

    // Declared before the DCs, so it is deleted only after they have put back what it replaced.
    CBitmap dib;
    CDC target;
    if (!target.CreateCompatibleDC(nullptr))
        return;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = -height; // top-down rows
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    dib.Attach(CreateDIBSection(target, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib.GetSafeHandle() || !bits)
        return;
    target.SelectObject(dib);
    {
        CDC source;
        if (!source.CreateCompatibleDC(target))
            return;
        source.SelectObject(mask);
        target.BitBlt(0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    GdiFlush();

    m_opaque.resize(size_t(width) * size_t(height));
    const BYTE* pixel = static_cast<const BYTE*>(bits);
    for (size_t i = 0; i < m_opaque.size(); ++i, pixel += 4)
        m_opaque[i] = !(pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255);
    m_width = width;
    m_height = height;
}

HRGN CMaskShape::Region(int left, int top, int width, int height) const
{
    if (IsEmpty() || width <= 0 || height <= 0)
        return nullptr;
    HRGN result = nullptr;
    RegionBatch batch;
    // A run of rows with the same opaque spans becomes one rectangle per span: a shape's rows mostly
    // repeat, and the region is built from a few rectangles instead of one per row and span.
    std::vector<std::pair<int, int>> spans, rowSpans;
    int spansTop = 0;
    auto closeSpans = [&](int bottom) {
        for (const auto& span : spans) {
            batch.Add({span.first, spansTop, span.second, bottom});
            if (batch.Full())
                batch.Flush(result);
        }
    };
    for (int y = 0; y < height; ++y) {
        rowSpans.clear();
        for (int x = 0; x < width; ++x) {
            if (!Opaque(left + x, top + y))
                continue;
            const int x0 = x;
            while (x < width && Opaque(left + x, top + y))
                ++x;
            rowSpans.push_back({x0, x});
        }
        if (y > 0 && rowSpans == spans)
            continue;
        closeSpans(y);
        spans.swap(rowSpans);
        spansTop = y;
    }
    closeSpans(height);
    batch.Flush(result);
    return result;
}
