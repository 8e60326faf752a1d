#include "keyboard/ProfileProperties.h"

BOOL ReadAppNameProperty(IProfileProperties* properties, CString* name)
{
    WCHAR buffer[APPNAME_PROPERTY_BYTES / sizeof(WCHAR)] = {};
    ULONG size = sizeof(buffer);
    if (FAILED(properties->GetProperty(PROPERTY_APPNAME, 0, reinterpret_cast<BYTE*>(buffer), 0, &size)) || size == 0)
        return FALSE;
    buffer[APPNAME_MAX_CHARS] = L'\0';
    *name = buffer;
    return TRUE;
}

BOOL ReadFlagsProperty(IProfileProperties* properties, WORD* flags)
{
    WORD value = 0;
    ULONG size = sizeof(value);
    if (FAILED(properties->GetProperty(PROPERTY_FLAGS, 0, reinterpret_cast<BYTE*>(&value), 0, &size)) || size == 0)
        return FALSE;
    *flags = value;
    return TRUE;
}

BOOL WriteAppNameProperty(IProfileProperties* properties, const CString& name)
{
    if (name.GetLength() > APPNAME_MAX_CHARS)
        return FALSE;
    WCHAR buffer[APPNAME_PROPERTY_BYTES / sizeof(WCHAR)] = {};
    memcpy(buffer, name.GetString(), name.GetLength() * sizeof(WCHAR));
    return SUCCEEDED(
        properties->SetProperty(PROPERTY_APPNAME, reinterpret_cast<const BYTE*>(buffer), 0, sizeof(buffer), 0));
}

BOOL WriteFlagProperty(IProfileProperties* properties, WORD mask, BOOL on)
{
    WORD value[2] = {mask, static_cast<WORD>(on ? 1 : 0)};
    return SUCCEEDED(
        properties->SetProperty(PROPERTY_FLAGS, reinterpret_cast<const BYTE*>(value), 0, sizeof(value), 0));
}
