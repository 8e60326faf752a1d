/*
 * Copies pixels from the screen's device context into a DIB section and hands them on as colours
 * or as a BMP file. SaveScreenshot only turns a window into its rectangle; SaveScreenRect does the
 * copying and writing. Both copying functions answer an empty result for an empty or inverted
 * rectangle, and release their GDI objects before they return.
 */
#include "tests/gui/Screenshot.h"

#include "tests/gui/GuiWindows.h"

#include <vector>

COLORREF ScreenPixel(POINT screen)
{
    HDC dc = GetDC(nullptr);
    const COLORREF colour = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return colour;
}

std::vector<COLORREF> ScreenPixels(const RECT& rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    std::vector<COLORREF> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so pixel (x, y) is at y * width + x: in an area 4
    // wide, (1, 2) is at 9.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the bits can be walked as one array of DWORDs.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    if (HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0)) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, old);
        // The DIB holds blue, green, red from the low byte up; a COLORREF red first.
        const DWORD* pixel = static_cast<const DWORD*>(bits);
        // For example 0x00FF8040 splits into red FF, green 80 and blue 40, which as a COLORREF is
        // 0x004080FF.
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(RGB((pixel[i] >> 16) & 0xFF, (pixel[i] >> 8) & 0xFF, pixel[i] & 0xFF));
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

std::wstring SaveScreenshot(HWND window, LPCWSTR name)
{
    return SaveScreenRect(ScreenRect(window), name);
}

std::wstring SaveScreenRect(const RECT& screen, LPCWSTR name)
{
    const int width = screen.right - screen.left, height = screen.bottom - screen.top;
    if (width <= 0 || height <= 0)
        return {};

    BITMAPINFOHEADER header = {sizeof(header)};
    header.biWidth = width;
    header.biHeight = height; // bottom-up, as BMP files store rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const DWORD stride = (DWORD(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * DWORD(height);

    void* bits = nullptr;
    HDC screenDc = GetDC(nullptr);
    HDC memoryDc = CreateCompatibleDC(screenDc);
    HBITMAP dib = CreateDIBSection(screenDc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (memoryDc && dib) {
        HGDIOBJ old = SelectObject(memoryDc, dib);
        copied = BitBlt(memoryDc, 0, 0, width, height, screenDc, screen.left, screen.top, SRCCOPY) != FALSE;
        // GDI may batch drawing calls; the flush completes the copy before the bits are read
        // through the pointer.
        GdiFlush();
        SelectObject(memoryDc, old);
    }
    // The bits belong to the DIB and go with it, so they are copied before it is deleted.
    std::vector<BYTE> pixels;
    if (copied)
        pixels.assign(static_cast<BYTE*>(bits), static_cast<BYTE*>(bits) + header.biSizeImage);
    if (dib)
        DeleteObject(dib);
    if (memoryDc)
        DeleteDC(memoryDc);
    ReleaseDC(nullptr, screenDc);
    if (!copied)
        return {};

    std::wstring path = FERRO_SCREENSHOT_DIR_W;
    // The result is not looked at, because the call also fails when the folder exists; a folder
    // that is really missing makes CreateFileW fail below.
    CreateDirectoryW(path.c_str(), nullptr);
    path += L"\\";
    path += name;
    path += L".bmp";

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    // The pixels follow the two headers, at 14 + 40 = 54; an image of 5 by 2 pixels makes a file
    // of 54 + 32 = 86 bytes.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + header.biSizeImage;
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return {};
    DWORD written = 0;
    // Each write runs only if the one before succeeded, and a short write counts as a failure.
    bool ok = WriteFile(out, &file, sizeof(file), &written, nullptr) && written == sizeof(file);
    ok = ok && WriteFile(out, &header, sizeof(header), &written, nullptr) && written == sizeof(header);
    ok = ok && WriteFile(out, pixels.data(), header.biSizeImage, &written, nullptr) && written == header.biSizeImage;
    CloseHandle(out);
    // A partly written file is removed, so a path that is returned names a complete one.
    if (!ok) {
        DeleteFileW(path.c_str());
        return {};
    }
    return path;
}
