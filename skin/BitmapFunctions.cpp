#include "skin/BitmapFunctions.h"

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "skin/MaskShape.h"

#include <ole2.h>
#include <olectl.h>

#include <cstdint>
#include <cstring>

namespace {

// A plain uncompressed BMP (the skin's own pictures) decodes straight from the file's bytes into the
// same screen-compatible bitmap the picture loader makes, without its slow first load and our copy.
// Anything else, and any header whose sizes do not fit the file, is left to the picture loader.
HBITMAP DecodePlainBmp(const BYTE* data, size_t size)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    if (size < sizeof(file) + sizeof(header))
        return nullptr;
    memcpy(&file, data, sizeof(file));
    memcpy(&header, data + sizeof(file), sizeof(header));
    if (file.bfType != 0x4D42 || header.biSize != sizeof(header) || header.biCompression != BI_RGB
        || header.biPlanes != 1 || header.biWidth <= 0 || header.biHeight == 0 || header.biHeight < -0x7FFF
        || header.biWidth > 0x7FFF || header.biHeight > 0x7FFF)
        return nullptr;
    const WORD bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return nullptr;
    const uint64_t tableMax = bits <= 8 ? (uint64_t(1) << bits) : 0;
    const uint64_t colours = header.biClrUsed ? header.biClrUsed : tableMax;
    if (colours > 256)
        return nullptr;
    const uint64_t rowBytes = (uint64_t(header.biWidth) * bits + 31) / 32 * 4;
    const uint64_t rows = header.biHeight < 0 ? uint64_t(-int64_t(header.biHeight)) : uint64_t(header.biHeight);
    const uint64_t tableEnd = sizeof(file) + sizeof(header) + colours * sizeof(RGBQUAD);
    if (file.bfOffBits < tableEnd || uint64_t(file.bfOffBits) + rowBytes * rows > size)
        return nullptr;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, data + file.bfOffBits,
                                    reinterpret_cast<const BITMAPINFO*>(data + sizeof(file)), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Any other picture goes to the system's picture loader, from a copy of the file's bytes in memory
// the loader's stream owns.
HBITMAP LoadWithPictureLoader(const BYTE* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    memcpy(bytes, data, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    IPicture* picture = nullptr;
    HRESULT hr = OleLoadPicture(stream, LONG(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();
    if (FAILED(hr) || !picture)
        return nullptr;
    OLE_HANDLE handle = 0;
    SHORT pictureType = PICTYPE_NONE;
    HBITMAP copy = nullptr;
    // The picture owns its handle; a copy of our own outlives the picture object.
    if (SUCCEEDED(picture->get_Type(&pictureType)) && pictureType == PICTYPE_BITMAP
        && SUCCEEDED(picture->get_Handle(&handle)) && handle)
        copy = static_cast<HBITMAP>(
            CopyImage(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
    picture->Release();
    return copy;
}

// A read-only view of a whole file, closed with the object.
class CFileView
{
public:
    explicit CFileView(LPCWSTR path)
    {
        HANDLE file
            = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        LARGE_INTEGER size = {};
        if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= 0x7FFFFFFF) {
            m_mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
            if (m_mapping)
                m_data = static_cast<const BYTE*>(MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, 0));
            if (m_data)
                m_size = size_t(size.QuadPart);
        }
        CloseHandle(file);
    }
    ~CFileView()
    {
        if (m_data)
            UnmapViewOfFile(m_data);
        if (m_mapping)
            CloseHandle(m_mapping);
    }
    CFileView(const CFileView&) = delete;
    CFileView& operator=(const CFileView&) = delete;

    const BYTE* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    HANDLE m_mapping = nullptr;
    const BYTE* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace

BOOL LoadPictureFromFile(LPCWSTR path, CBitmap* bitmap)
{
    if (!path || !bitmap)
        return FALSE;
    // Mapped rather than read: the pixels go from the file's pages straight into the bitmap, with
    // no copy of a large picture on the way.
    const CFileView file(path);
    if (!file.Data())
        return FALSE;
    HBITMAP decoded = DecodePlainBmp(file.Data(), file.Size());
    if (!decoded)
        decoded = LoadWithPictureLoader(file.Data(), file.Size());
    if (!decoded)
        return FALSE;
    bitmap->Attach(decoded);
    return TRUE;
}

HRGN CreateRegionFromBitmap(HBITMAP bitmap)
{
    const CMaskShape shape(bitmap);
    return shape.Region(0, 0, shape.Width(), shape.Height());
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
