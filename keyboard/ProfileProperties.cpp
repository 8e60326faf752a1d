/*
 * Moves a profile's program name and flags between fixed-size middleware property buffers and
 * model values. The two single readers leave their output untouched unless a value arrives, and
 * ReadPropertyValues builds on that to fill a PropertiesSeen, whose read and name fields it leaves
 * to the caller. Nothing is kept between calls.
 */
#include "keyboard/ProfileProperties.h"

BOOL ReadAppNameProperty(IProfileProperties* properties, CString* name, bool* answered)
{
    WCHAR buffer[kAppNamePropertyBytes / sizeof(WCHAR)] = {};
    ULONG size = sizeof(buffer);
    HRESULT result = properties->GetProperty(kPropertyAppName, 0, reinterpret_cast<BYTE*>(buffer), 0, &size);
    if (answered)
        *answered = SUCCEEDED(result);
    if (FAILED(result) || size == 0)
        return FALSE;
    // A value filling all 256 bytes would have no terminator, and the string copy would run past
    // the buffer.
    buffer[kAppNameMaxChars] = L'\0';
    *name = buffer;
    return TRUE;
}

BOOL ReadFlagsProperty(IProfileProperties* properties, WORD* flags, bool* answered)
{
    WORD value = 0;
    ULONG size = sizeof(value);
    HRESULT result = properties->GetProperty(kPropertyFlags, 0, reinterpret_cast<BYTE*>(&value), 0, &size);
    if (answered)
        *answered = SUCCEEDED(result);
    if (FAILED(result) || size == 0)
        return FALSE;
    *flags = value;
    return TRUE;
}

bool ReadPropertyValues(IProfileProperties* properties, PropertiesSeen* values)
{
    CString appName;
    bool nameAnswered = false;
    // Starts true because without a program name the flag is never asked for, which must not count
    // as a failed read.
    bool switchAnswered = true;
    WORD flags;
    if (ReadAppNameProperty(properties, &appName, &nameAnswered)) {
        values->appName = appName;
        if (ReadFlagsProperty(properties, &flags, &switchAnswered))
            values->autoSwitch = (flags & kProfileFlagAutoSwitch) != 0;
    }
    bool flagsAnswered = false;
    if (ReadFlagsProperty(properties, &flags, &flagsAnswered))
        values->profileOsd = (flags & kProfileFlagProfileOsd) != 0;
    return nameAnswered && switchAnswered && flagsAnswered;
}

BOOL WriteAppNameProperty(IProfileProperties* properties, const CString& name)
{
    if (name.GetLength() > kAppNameMaxChars)
        return FALSE;
    // Zeroing supplies terminator and padding: 127 characters fill 254 bytes, leaving the last two
    // zero.
    WCHAR buffer[kAppNamePropertyBytes / sizeof(WCHAR)] = {};
    memcpy(buffer, name.GetString(), name.GetLength() * sizeof(WCHAR));
    return SUCCEEDED(
        properties->SetProperty(kPropertyAppName, reinterpret_cast<const BYTE*>(buffer), 0, sizeof(buffer), 0));
}

BOOL WriteFlagProperty(IProfileProperties* properties, WORD mask, BOOL on)
{
    // Switching the profile display off sends {0x4, 0}, four bytes in all.
    WORD value[2] = {mask, static_cast<WORD>(on ? 1 : 0)};
    return SUCCEEDED(
        properties->SetProperty(kPropertyFlags, reinterpret_cast<const BYTE*>(value), 0, sizeof(value), 0));
}
