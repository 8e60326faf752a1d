#include "SimKeyTable.h"

namespace {
const SimKey kKeys[] = {
#include "SimKeys.inc"
};
} // namespace

const SimKey* SimKeyTable::Keys()
{
    return kKeys;
}

size_t SimKeyTable::Count()
{
    return sizeof(kKeys) / sizeof(kKeys[0]);
}

ULONG SimKeyTable::KeyCode(BYTE make, BYTE prefix)
{
    ULONG form = prefix == 0xE0 ? 2 : prefix == 0xE1 ? 4 : 0;
    return make | (form << 16);
}

ULONG SimKeyTable::KeyCode(const SimKey& key)
{
    return KeyCode(key.make, key.prefix);
}

const SimKey* SimKeyTable::Find(ULONG keyCode)
{
    for (const SimKey& key : kKeys)
        if (KeyCode(key) == keyCode)
            return &key;
    return nullptr;
}
