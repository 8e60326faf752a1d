#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What the screen shows, read back as the user would see it (other windows in front included): a
// test that judges it holds the lock "display" (README.md).

// The colour of one screen pixel.
COLORREF ScreenPixel(POINT screen);
// What the screen shows in the rectangle, row by row.
std::vector<COLORREF> ScreenPixels(const RECT& rect);
// Saves the window's screen rectangle as a 24-bit BMP named name.bmp in build/screenshots/;
// the full path of the file, or an empty string when it could not be written.
std::wstring SaveScreenshot(HWND window, LPCWSTR name);
// The same for any rectangle of the screen.
std::wstring SaveScreenRect(const RECT& screen, LPCWSTR name);
