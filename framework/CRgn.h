#pragma once

#include "framework/CGdiObject.h"

// A region; give it to a window with SetWindowRgn(Detach()), since the window then owns it.
class CRgn : public CGdiObject
{
public:
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    BOOL CreateRectRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateRectRgn(left, top, right, bottom));
    }
    // Combines a and b into this region, which must exist; the result kind, or ERROR.
    int CombineRgn(HRGN a, HRGN b, int mode) { return m_hObject ? ::CombineRgn(*this, a, b, mode) : ERROR; }
};
