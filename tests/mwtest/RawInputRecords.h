#pragma once

#include <windows.h>

// Raw input records as the system hands them to a window, for the pages that show or record them.
RAWINPUT KeyInput(USHORT make, USHORT flags);
RAWINPUT MouseInput(USHORT buttons, USHORT data);
// How many raw input devices this process has registered.
UINT RegisteredInputDevices();
