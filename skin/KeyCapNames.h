#pragma once

#include <windows.h>

// A key's name as its cap shows it, generated at build time from the key tables: the text itself,
// or a language key where the languages name the key differently.
struct KeyCapName
{
    BYTE makeCode;
    BYTE prefix; // 0, 0xE0 or 0xE1
    LPCWSTR legend;
};

extern const KeyCapName g_keyCapNames[];
extern const int g_keyCapNameCount;
