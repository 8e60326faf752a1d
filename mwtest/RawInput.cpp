/*
 * Registers and removes raw input for the mouse and the keyboard as one pair, and copies out a
 * WM_INPUT packet in two calls, size first.
 */
#include "mwtest/RawInput.h"

namespace {

BOOL Register(DWORD mouseFlags, DWORD keyboardFlags, HWND target)
{
    // On usage page 1, usage 2 is the mouse and usage 6 the keyboard.
    RAWINPUTDEVICE devices[2] = {{1, 2, mouseFlags, target}, {1, 6, keyboardFlags, target}};
    return RegisterRawInputDevices(devices, 2, sizeof(RAWINPUTDEVICE));
}

} // namespace

BOOL RegisterRawKeyboardAndMouse(HWND target)
{
    return Register(RIDEV_INPUTSINK, RIDEV_INPUTSINK | RIDEV_NOLEGACY, target);
}

BOOL RemoveRawKeyboardAndMouse()
{
    // RIDEV_REMOVE is refused unless the target window is null.
    return Register(RIDEV_REMOVE, RIDEV_REMOVE, nullptr);
}

BOOL ReadRawInput(LPARAM handle, std::vector<BYTE>* buffer)
{
    HRAWINPUT input = reinterpret_cast<HRAWINPUT>(handle);
    UINT size = 0;
    if (GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0 || size < sizeof(RAWINPUTHEADER))
        return FALSE;
    buffer->assign(size, 0);
    return GetRawInputData(input, RID_INPUT, buffer->data(), &size, sizeof(RAWINPUTHEADER)) != static_cast<UINT>(-1);
}
