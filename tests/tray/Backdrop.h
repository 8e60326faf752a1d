#pragma once

#include <windows.h>

// A window of one colour over a rectangle of the screen, shown without taking the activation:
// what the see-through parts of a layered window in front of it let through, where the bare
// virtual display would show only black.
class CBackdrop
{
public:
    CBackdrop(const RECT& screen, COLORREF colour);
    ~CBackdrop();
    CBackdrop(const CBackdrop&) = delete;
    CBackdrop& operator=(const CBackdrop&) = delete;

    HWND Window() const { return m_window; }

private:
    HWND m_window = nullptr;
    HBRUSH m_brush = nullptr;
};
