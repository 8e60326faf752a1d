#pragma once

#include <windows.h>

// Reports the sliders and the marker post to their owners: wParam is the new value, lParam the
// sender's skin item id.
constexpr UINT WM_SLIDER_POSCHANGED = 0x446;
constexpr UINT WM_MARKER_POSCHANGED = 0x450;

class CBitmap;
class CDC;

// Copies picture over the whole client area of dc's window; nothing without a picture.
void PaintPicture(CDC* dc, CBitmap* picture, const RECT& client);
