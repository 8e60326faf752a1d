/*
 * Drives the common controls' animation window, with each command sent to it as one message.
 */
#pragma once

#include "framework/CWnd.h"

#include <commctrl.h>

// An animation control that plays a silent AVI clip.
class CAnimateCtrl : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(ANIMATE_CLASSW, L"", style, rect, parent, id);
    }
    BOOL Open(LPCWSTR path) { return static_cast<BOOL>(SendMessage(ACM_OPENW, 0, reinterpret_cast<LPARAM>(path))); }
    BOOL Play(UINT from, UINT to, UINT repeat)
    {
        // MAKELONG keeps 16 bits of each frame number, so UINT(-1) as to becomes 0xFFFF, the last
        // frame.
        return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELONG(from, to)));
    }
    BOOL Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
    // Opening a null path unloads the clip.
    BOOL Close() { return Open(nullptr); }
};
