#pragma once

#include "VmMwApi.h"

#include <cstring>
#include <cwchar>

// A profile's properties (IProfileProperties), named once for every program that reads or writes
// them: the ids, the layout of each, the program name's limit and the flag bits. A property is
// read with GetProperty(id, 0, buffer, 0, &size) and written with SetProperty(id, data, 0, size, 0).

enum : ULONG {
    kPropertyAppName = 0x80000002, // the bound program's file name with extension: PROFILE_APP_NAME
    kPropertyFlags = 0x80000003,   // read as a word of the flag bits below, written as PROFILE_FLAG_CHANGE
    kPropertyAppPath = 0x80000005, // the bound program's full path with its NUL, any length; a
                                   // middleware without it answers E_NOTIMPL
};

// kPropertyAppName's block, read and written whole: the name in UTF-16, its NUL and zero fill;
// all zero when no program is bound. The NUL needs the last character, so a longer name has no
// room and is not written.
struct PROFILE_APP_NAME
{
    WCHAR text[128];
};
static_assert(sizeof(PROFILE_APP_NAME) == 256, "the program name property is 256 bytes");
constexpr int kAppNameMaxChars = static_cast<int>(sizeof(PROFILE_APP_NAME::text) / sizeof(WCHAR)) - 1;

// kPropertyFlags' bits.
enum : WORD {
    kProfileFlagAutoSwitch = 0x1, // switch to this profile while its program is in front
    kProfileFlagDpiOsd = 0x2,     // show DPI changes on screen
    kProfileFlagProfileOsd = 0x4, // show the profile's name on screen when it becomes active
};

// A write of kPropertyFlags changes one bit: its mask, and 1 to set it or 0 to clear it.
struct PROFILE_FLAG_CHANGE
{
    WORD mask;
    WORD value;
};
static_assert(sizeof(PROFILE_FLAG_CHANGE) == 4, "a flag write is 4 bytes");

// Whether a program name fits kPropertyAppName; an empty name (or none) always does.
inline bool AppNameFits(const WCHAR* name)
{
    return !name || wcsnlen(name, kAppNameMaxChars + 1) <= size_t(kAppNameMaxChars);
}

// A property of T's size into *value: S_OK; S_FALSE when the profile has none (the middleware
// answered with size 0); otherwise the middleware's failure. *value changes only with S_OK.
template <class T> HRESULT GetPropertyValue(IProfileProperties* properties, ULONG id, T* value)
{
    T read = {};
    ULONG size = sizeof(read);
    const HRESULT result = properties->GetProperty(id, 0, reinterpret_cast<BYTE*>(&read), 0, &size);
    if (FAILED(result))
        return result;
    if (size == 0)
        return S_FALSE;
    *value = read;
    return S_OK;
}

// The bound program's name, as GetPropertyValue gives it; its last character is always the NUL,
// whatever the middleware sent.
inline HRESULT GetAppNameProperty(IProfileProperties* properties, PROFILE_APP_NAME* name)
{
    const HRESULT result = GetPropertyValue(properties, kPropertyAppName, name);
    if (result == S_OK)
        name->text[kAppNameMaxChars] = L'\0';
    return result;
}

inline HRESULT GetFlagsProperty(IProfileProperties* properties, WORD* flags)
{
    return GetPropertyValue(properties, kPropertyFlags, flags);
}

// Binds the program of that file name (none for an empty name). A name that does not fit is not
// written: E_INVALIDARG, for a name cut short would bind another program.
inline HRESULT SetAppNameProperty(IProfileProperties* properties, const WCHAR* name)
{
    if (!AppNameFits(name))
        return E_INVALIDARG;
    PROFILE_APP_NAME block = {};
    if (name)
        memcpy(block.text, name, wcslen(name) * sizeof(WCHAR));
    return properties->SetProperty(kPropertyAppName, reinterpret_cast<const BYTE*>(&block), 0, sizeof(block), 0);
}

// Sets or clears one flag bit.
inline HRESULT SetFlagProperty(IProfileProperties* properties, WORD mask, bool on)
{
    const PROFILE_FLAG_CHANGE change = {mask, static_cast<WORD>(on ? 1 : 0)};
    return properties->SetProperty(kPropertyFlags, reinterpret_cast<const BYTE*>(&change), 0, sizeof(change), 0);
}
