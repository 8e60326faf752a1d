#pragma once

#include <windows.h>

#include <string>

// Input as a user gives it, injected with SendInput: it goes to the window under the pointer and
// to the foreground window's focus, like the hardware's. Clicks at one place are spaced by more
// than the double-click time unless a double click is asked for.

// Raises window's top-level window and makes it the foreground window; true when the system
// reports it so.
bool BringToForeground(HWND window);

void MoveMouse(POINT screen);
// One mouse input where the pointer is: MOUSEEVENTF_* flags, and the X button or the wheel's turn.
void SendMouse(DWORD flags, DWORD data = 0);
void TurnWheel(int delta);
// A press and release of the left (or right) button at a point of the screen.
void ClickAt(POINT screen, bool right = false);
void DoubleClickAt(POINT screen);
// The centre of a window, or a point in its client coordinates.
void ClickWindow(HWND window, bool right = false);
void ClickClientPoint(HWND window, POINT client, bool right = false);

// A key press and release, virtual key and scan code, with Shift, Ctrl and Alt as asked.
void PressKey(WORD virtualKey, bool shift = false, bool control = false, bool alt = false);
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
// A key as the hardware gives it, scan code and extended flag as given; time is the input's time
// stamp, which its messages carry (0 lets the system stamp it).
void SendKey(WORD virtualKey, WORD scanCode, bool extended, bool release, DWORD time = 0);
void TapKey(WORD virtualKey, WORD scanCode, bool extended = false);
// Types text character by character through the keys of the current layout; characters the
// layout has no key for are sent as Unicode input.
void TypeText(LPCWSTR text);
// Types text into the field that has the focus in window and waits until the field holds it. On a
// loaded machine a key of a long text is now and then lost on its way: the field's text is then
// selected and typed again, as a player would, up to three times. False when it never arrived.
bool TypeIntoFocusedField(HWND window, const std::wstring& text, DWORD timeoutMs = 10000);

// The same effects without the input queue, for tests that do not need the focus or the pointer.
// A left-button press and release posted at a client point (the centre when none is given).
void PostClick(HWND window);
void PostClickAt(HWND window, POINT client);
// A command from a control, as the control itself would send it to its parent.
void PostCommand(HWND parent, int controlId, HWND control = nullptr, WORD code = BN_CLICKED);
