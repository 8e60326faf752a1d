#pragma once

#include "framework/CBitmap.h"
#include "framework/CDC.h"

// Off-screen drawing for a rectangle of a target DC (its clip box when none is given), copied to
// the target when the object goes. Drawing starts on the target's background colour. A printer
// target is drawn on directly.
class CMemDC : public CDC
{
public:
    explicit CMemDC(CDC* target, const RECT* rect = nullptr);
    ~CMemDC() override;

private:
    CBitmap m_bitmap;
    CDC* m_target;
    CRect m_rect;
    bool m_offScreen = false;
};
