#pragma once

#include "middleware/ProfileProperties.h"

#include <string>
#include <vector>

// What a write of a profile's program name leaves on the keyboard, whichever program writes it
// (the configurator's model and the tray run these cases): a name that fits is written whole; a
// longer one is not written at all, and the profile keeps the program it had.
struct AppNameWrite
{
    std::wstring name;
    bool written;
};

// The program a profile has before each write.
constexpr const wchar_t* kProgramBeforeWrite = L"C:\\Before\\before.exe";

inline std::vector<AppNameWrite> AppNameWrites()
{
    return {
        {L"game.exe", true},
        {std::wstring(), true},                     // the binding removed
        {std::wstring(123, L'n') + L".exe", true},  // 127 characters, the most that fits
        {std::wstring(124, L'n') + L".exe", false}, // 128
        {std::wstring(300, L'n') + L".exe", false},
    };
}
