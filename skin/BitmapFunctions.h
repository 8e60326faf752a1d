#pragma once

#include <windows.h>

class CBitmap;
class CDC;

// Loads any picture OLE reads (Windows bitmap, JPEG, GIF) into bitmap. On success the GDI bitmap
// it held is deleted and replaced; on failure bitmap is left as it was.
BOOL LoadPictureFromFile(LPCWSTR path, CBitmap* bitmap);

// The window shape of a mask bitmap: every pixel that is not pure white. The caller owns the
// region; NULL without a bitmap or when no device context or DIB section can be made.
HRGN CreateRegionFromBitmap(HBITMAP bitmap);

// Replaces target's bitmap with a copy of the rectangle of source that starts at (left, top),
// compatible with dc. Does nothing when source holds no bitmap.
void CopyBitmapArea(CBitmap* target, CDC* dc, CBitmap* source, int left, int top, int right, int bottom);
