#pragma once

#include <windows.h>

// Registers, once per process, a class named name that behaves as the system class base (same
// window procedure and extra bytes) but lacks the class styles in removeStyles. Returns name, or
// NULL when base is unknown or the class cannot be registered. A button drawn inside a window
// region needs this: the system button class paints with its parent's DC (CS_PARENTDC), which
// ignores the child's region.
LPCWSTR RegisterSuperclass(LPCWSTR base, LPCWSTR name, UINT removeStyles);

// Registers, once per process, a class of the framework: wc as given, but with the framework's
// procedure, which binds a window that CWnd::CreateEx makes of the class to its object at the
// window's first message (no creation hook is needed, whose every call is costly under Wine) and
// passes everything else on to wc.lpfnWndProc. False when the class cannot be registered.
bool RegisterFrameworkClass(WNDCLASSEXW wc);
bool IsFrameworkClass(LPCWSTR name);
// The procedure a class of the framework was registered with, for a window of that class; NULL
// for any other window.
WNDPROC FrameworkClassBaseProc(HWND hwnd);
// The procedure of every class of the framework (with CWnd).
LRESULT CALLBACK FrameworkClassProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
