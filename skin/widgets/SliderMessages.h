#pragma once

#include <windows.h>

// Reports the sliders and the marker post to their owners: wParam is the new value, lParam the
// sender's skin item id.
constexpr UINT WM_SLIDER_POSCHANGED = 0x446;
constexpr UINT WM_MARKER_POSCHANGED = 0x450;
// The action-per-minute slider's click: wParam is the band index, lParam the slider's id.
constexpr UINT WM_APMSLIDER_CLICKED = 0x5F6;

class CBitmap;
class CDC;
class CWnd;

// Copies picture over the whole client area of dc's window; nothing without a picture.
void PaintPicture(CDC* dc, CBitmap* picture, const RECT& client);

// Posts a report first to wnd's owner (its parent when it has none), then to parent; a window that
// is both receives it twice.
void PostToOwnerAndParent(const CWnd* wnd, const CWnd* parent, UINT message, WPARAM w, LPARAM l);
