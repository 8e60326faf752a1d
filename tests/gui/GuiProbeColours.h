#pragma once

#include <windows.h>

// The test window's size and solid colours, shared by the window and the tests that look at it.
constexpr int kProbeClientWidth = 400;
constexpr int kProbeClientHeight = 200;
constexpr COLORREF kProbeBackground = RGB(0x20, 0x60, 0xA0);
constexpr COLORREF kProbeItemColour = RGB(0xC0, 0x40, 0x20);
constexpr COLORREF kProbeButtonColour = RGB(0x30, 0xB0, 0x50);
