// The simulated keyboard's keys, in the middleware's order, generated from the key table.
#pragma once
#include <windows.h>
#include <cstddef>

struct SimKey
{
    const wchar_t* name;
    BYTE make;
    BYTE prefix; // 0, 0xE0 or 0xE1
    BYTE vk;
    BYTE defaultMake; // the code the key sends by default
    BYTE defaultPrefix;
};

class CSimKeyTable
{
public:
    static const SimKey* Keys();
    static size_t Count();
    // The key field of an assignment record: make code, prefix form 2 (E0) or 4 (E1) above it.
    static ULONG KeyCode(BYTE make, BYTE prefix);
    static ULONG KeyCode(const SimKey& key);
    static const SimKey* Find(ULONG keyCode);
};
