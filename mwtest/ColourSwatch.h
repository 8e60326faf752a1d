#pragma once

#include <windows.h>

// Draws an owner-drawn button as a swatch of colour, its edge sunk while it is pressed.
void DrawColourSwatch(const DRAWITEMSTRUCT& item, COLORREF colour);
