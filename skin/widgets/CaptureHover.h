#pragma once

#include <windows.h>

class CWnd;

// The mouse handling that the skinned buttons share.

// Makes the top-level window of wnd's owner (its parent when it has none) the active window when
// it is not: a click into an inactive page activates the page first.
void ActivateOwnerWindow(const CWnd* wnd);

// One WM_MOUSEMOVE, after its default processing, for a widget whose hover look follows the mouse
// by capturing it: the first move over it sets hover and takes the capture (raising the window
// first when raise is set); a move seen over another window clears hover and gives the capture
// back unless the left button is held. While the left button is held and hover is clear, nothing
// changes. The widget is invalidated whenever hover changes.
void TrackCaptureHover(CWnd* wnd, BOOL* hover, WPARAM w, LPARAM l, bool raise);

// After a click's handling, which may have run a popup that took the mouse from wnd: a widget that
// lost the capture takes it back while the pointer is over it, and otherwise drops its hover look,
// as it would never hear the pointer leave.
void ResumeCaptureHover(CWnd* wnd, BOOL* hover);
