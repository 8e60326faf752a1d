#include "skin/BitmapFunctions.h"

#include "framework/CBitmap.h"
#include "framework/CDC.h"

#include <ole2.h>
#include <olectl.h>

#include <vector>

namespace {

constexpr int kRectsPerBlock = 100;
constexpr int kRectsPerRegion = 2000;

// Rectangles collected for one ExtCreateRegion call.
class RegionBatch
{
public:
    RegionBatch() { Reset(); }

    void Add(int x0, int y, int x1)
    {
        if (m_rects.size() == m_rects.capacity())
            m_rects.reserve(m_rects.size() + kRectsPerBlock);
        m_rects.push_back({x0, y, x1, y + 1});
        m_bounds.left = std::min<LONG>(m_bounds.left, x0);
        m_bounds.top = std::min<LONG>(m_bounds.top, y);
        m_bounds.right = std::max<LONG>(m_bounds.right, x1);
        m_bounds.bottom = std::max<LONG>(m_bounds.bottom, y + 1);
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

BOOL LoadPictureFromFile(LPCWSTR path, CBitmap* bitmap)
{
    if (!path || !bitmap)
        return FALSE;
    HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0 || size.QuadPart > 0x7FFFFFFF) {
        CloseHandle(file);
        return FALSE;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(size.QuadPart));
    if (!block) {
        CloseHandle(file);
        return FALSE;
    }
    DWORD got = 0;
    void* bytes = GlobalLock(block);
    BOOL read = bytes && ReadFile(file, bytes, DWORD(size.QuadPart), &got, nullptr) && got == DWORD(size.QuadPart);
    GlobalUnlock(block);
    CloseHandle(file);
    IStream* stream = nullptr;
    if (!read || FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return FALSE;
    }
    IPicture* picture = nullptr;
    HRESULT hr = OleLoadPicture(stream, LONG(size.QuadPart), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();
    if (FAILED(hr) || !picture)
        return FALSE;
    OLE_HANDLE handle = 0;
    SHORT pictureType = PICTYPE_NONE;
    HBITMAP copy = nullptr;
    // The picture owns its handle; a copy of our own outlives the picture object.
    if (SUCCEEDED(picture->get_Type(&pictureType)) && pictureType == PICTYPE_BITMAP
        && SUCCEEDED(picture->get_Handle(&handle)) && handle)
        copy = static_cast<HBITMAP>(
            CopyImage(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
    picture->Release();
    if (!copy)
        return FALSE;
    bitmap->Attach(copy);
    return TRUE;
}

HRGN CreateRegionFromBitmap(HBITMAP bitmap)
{
    if (!bitmap)
        return nullptr;
    BITMAP info = {};
    if (!GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return nullptr;
    const int width = info.bmWidth;
    const int height = info.bmHeight;

    // Declared before the DCs, so it is deleted only after they have put back what it replaced.
    CBitmap dib;
    CDC target;
    if (!target.CreateCompatibleDC(nullptr))
        return nullptr;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height; // bottom-up rows
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    dib.Attach(CreateDIBSection(target, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib.GetSafeHandle() || !bits)
        return nullptr;
    target.SelectObject(dib);
    {
        CDC source;
        if (!source.CreateCompatibleDC(target))
            return nullptr;
        source.SelectObject(bitmap);
        target.BitBlt(0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    GdiFlush();

    const int stride = ((width * 32 + 31) / 32) * 4;
    HRGN result = nullptr;
    RegionBatch batch;
    for (int y = 0; y < height; ++y) {
        // The scan goes from the picture's top row, which a bottom-up DIB stores last.
        const BYTE* row = static_cast<const BYTE*>(bits) + size_t(height - 1 - y) * size_t(stride);
        for (int x = 0; x < width; ++x) {
            auto transparent = [row](int px) {
                const BYTE* p = row + px * 4;
                return p[0] == 255 && p[1] == 255 && p[2] == 255;
            };
            if (transparent(x))
                continue;
            const int x0 = x;
            while (x < width && !transparent(x))
                ++x;
            batch.Add(x0, y, x);
            if (batch.Full())
                batch.Flush(result);
        }
    }
    batch.Flush(result);
    return result;
}

void CopyBitmapArea(CBitmap* target, CDC* dc, CBitmap* source, int left, int top, int right, int bottom)
{
    if (!source || !source->GetSafeHandle() || !target || !dc)
        return;
    target->DeleteObject();
    const int width = right - left;
    const int height = bottom - top;
    if (!target->CreateCompatibleBitmap(dc->GetSafeHdc(), width, height))
        return;
    CDC from;
    CDC to;
    if (!from.CreateCompatibleDC(*dc) || !to.CreateCompatibleDC(*dc))
        return;
    from.SelectObject(source->GetSafeHandle());
    to.SelectObject(target->GetSafeHandle());
    to.StretchBlt(0, 0, width, height, from, left, top, width, height, SRCCOPY);
}
