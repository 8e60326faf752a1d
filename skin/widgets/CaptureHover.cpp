/*
 * Keeps a widget's hover look in step with the pointer through the mouse capture.
 * TrackCaptureHover handles moves, and ResumeCaptureHover repairs the state after the capture was
 * lost. Both work on the caller's hover flag and repaint when they change it.
 */
#include "skin/widgets/CaptureHover.h"

#include "framework/CWnd.h"

#include <windowsx.h>

void ActivateOwnerWindow(const CWnd* wnd)
{
    HWND owner = wnd->GetOwner();
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (top && GetActiveWindow() != top)
        SetActiveWindow(top);
}

void TrackCaptureHover(CWnd* wnd, BOOL* hover, WPARAM w, LPARAM l, bool raise)
{
    const bool leftHeld = (w & MK_LBUTTON) != 0;
    if (leftHeld && !*hover)
        return;
    if (::GetCapture() != wnd->m_hWnd) {
        if (GetActiveWindow() && wnd->GetOwner()) {
            *hover = TRUE;
            if (raise)
                BringWindowToTop(wnd->m_hWnd);
            wnd->SetCapture();
            wnd->Invalidate();
        }
        return;
    }
    // With the capture, moves outside the widget arrive too, with negative coordinates left of or
    // above it, hence the signed macros.
    POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    wnd->ClientToScreen(&point);
    HWND under = WindowFromPoint(point);
    if (under && under != wnd->m_hWnd) {
        if (*hover) {
            *hover = FALSE;
            wnd->Invalidate();
        }
        // With the button held the capture stays, so that the widget still hears the release.
        if (!leftHeld)
            ReleaseCapture();
    }
}

void ResumeCaptureHover(CWnd* wnd, BOOL* hover)
{
    if (!*hover || ::GetCapture() == wnd->m_hWnd)
        return;
    POINT at;
    if (::GetCursorPos(&at) && ::WindowFromPoint(at) == wnd->m_hWnd) {
        wnd->SetCapture();
        return;
    }
    *hover = FALSE;
    wnd->Invalidate();
}
