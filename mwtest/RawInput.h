#pragma once

#include <windows.h>

#include <vector>

// Raw input of the keyboard and the mouse for one window, for as long as a page or a recording
// needs it: the mouse as a sink, the keyboard as a sink without legacy messages, so that no
// keystroke reaches the program's windows in the meantime.
BOOL RegisterRawKeyboardAndMouse(HWND target);
BOOL RemoveRawKeyboardAndMouse();

// The RAWINPUT of a WM_INPUT's handle, read into buffer; FALSE when it cannot be read.
BOOL ReadRawInput(LPARAM handle, std::vector<BYTE>* buffer);
