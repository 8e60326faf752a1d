#pragma once

#include <windows.h>

// Registers, once per process, a class named name that behaves as the system class base (same
// window procedure and extra bytes) but lacks the class styles in removeStyles. Returns name, or
// NULL when base is unknown or the class cannot be registered. A button drawn inside a window
// region needs this: the system button class paints with its parent's DC (CS_PARENTDC), which
// ignores the child's region.
LPCWSTR RegisterSuperclass(LPCWSTR base, LPCWSTR name, UINT removeStyles);
