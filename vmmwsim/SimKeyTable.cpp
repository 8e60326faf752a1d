/*
 * Compiles the generated key list into a constant array and finds keys in it by their combined
 * code.
 */
#include "vmmwsim/SimKeyTable.h"

namespace {
const SimKey kKeys[] = {
#include "SimKeys.inc"
};
} // namespace

const SimKey* CSimKeyTable::Keys()
{
    return kKeys;
}

size_t CSimKeyTable::Count()
{
    return sizeof(kKeys) / sizeof(kKeys[0]);
}

ULONG CSimKeyTable::KeyCode(BYTE make, BYTE prefix)
{
    // Make code 0x1D gives 0x1D without a prefix, 0x2001D with E0 and 0x4001D with E1, so keys
    // that share a make code stay distinct.
    ULONG form = prefix == 0xE0 ? 2 : prefix == 0xE1 ? 4 : 0;
    return make | (form << 16);
}

ULONG CSimKeyTable::KeyCode(const SimKey& key)
{
    return KeyCode(key.make, key.prefix);
}

const SimKey* CSimKeyTable::Find(ULONG keyCode)
{
    for (const SimKey& key : kKeys)
        if (KeyCode(key) == keyCode)
            return &key;
    return nullptr;
}
