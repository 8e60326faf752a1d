#pragma once

#include <windows.h>

// Loads any picture OLE reads (Windows bitmap, JPEG, GIF) into a new bitmap. On success the bitmap
// that *bitmap held is deleted and replaced; on failure *bitmap is left as it was.
BOOL LoadPictureFromFile(LPCWSTR path, HBITMAP* bitmap);

// The window shape of a mask bitmap: every pixel that is not pure white. The caller owns the
// region; NULL without a bitmap or when no device context or DIB section can be made.
HRGN CreateRegionFromBitmap(HBITMAP bitmap);

// Replaces *target with a copy of the rectangle of source that starts at (left, top), compatible
// with dc. Does nothing without a source.
void CopyBitmapArea(HBITMAP* target, HDC dc, HBITMAP source, int left, int top, int right, int bottom);
