#include "skin/BitmapFunctions.h"

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "skin/MaskShape.h"

#include <ole2.h>
#include <olectl.h>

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
