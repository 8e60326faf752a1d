/*
 * Builds input records with all fields zero but the ones given, and counts the process's
 * registered devices.
 */
#include "RawInputRecords.h"

RAWINPUT KeyInput(USHORT make, USHORT flags)
{
    RAWINPUT input{};
    input.header.dwType = RIM_TYPEKEYBOARD;
    input.data.keyboard.MakeCode = make;
    input.data.keyboard.Flags = flags;
    return input;
}

RAWINPUT MouseInput(USHORT buttons, USHORT data)
{
    RAWINPUT input{};
    input.header.dwType = RIM_TYPEMOUSE;
    input.data.mouse.usButtonFlags = buttons;
    input.data.mouse.usButtonData = data;
    return input;
}

UINT RegisteredInputDevices()
{
    UINT count = 0;
    // With a null buffer the call just stores the number of devices in count.
    GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
    return count;
}
