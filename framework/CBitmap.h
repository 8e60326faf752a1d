/*
 * Holds a GDI bitmap in the CGdiObject base and asks GDI for its size on each call, so no stored
 * size can go stale.
 */
#pragma once

#include "framework/CGdiObject.h"
#include "framework/CRect.h"

class CBitmap : public CGdiObject
{
public:
    CBitmap() = default;
    explicit CBitmap(HBITMAP bitmap) : CGdiObject(bitmap) {}

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height)
    {
        // A null dc never reaches GDI; Attach is given null instead.
        return Attach(dc ? ::CreateCompatibleBitmap(dc, width, height) : nullptr);
    }
    // FALSE when no bitmap is held.
    BOOL GetBitmap(BITMAP* info) const { return info && GetObject(sizeof(BITMAP), info) == sizeof(BITMAP); }
    CSize GetSize() const;
};

inline CSize CBitmap::GetSize() const
{
    BITMAP info{};
    return GetBitmap(&info) ? CSize(info.bmWidth, info.bmHeight) : CSize();
}
