#pragma once

#include "framework/CString.h"
#include "skin/GUIItem.h"

#include <map>

// A key's code as the keyboard definition holds it: flag 0 plain, 1 E0-prefixed, 2 E1-prefixed.
struct KeyCode
{
    short code = 0;
    BYTE flag = 0;
};

// One key of the keyboard definition.
struct KeyRecord
{
    int keyId = 0;
    CString name;
    short number1 = -1;
    short number2 = -1;
    KeyCode codeTables[4][10] = {};
    short keyCode = 0;
    BYTE keyFlag = 0;
};

// The key id of a key name: 5381, then h * 33 + each UTF-16 unit, wrapping at 32 bits.
int HashString(const CString& name);

// The keyboard's keys by id with their scan codes and default codes, read from the key-definition
// and key-defaults files in bin\. One per process; never owned by an item list.
class CKeyboardDef : public CGUIItem
{
public:
    CKeyboardDef() = default;
    ~CKeyboardDef() override = default;

    BOOL Parse(const BYTE* data, int size);
    BOOL ReadDefaults(const BYTE* data, int size);

    KeyCode GetKeyCode(int keyId) const;
    // The first key, in ascending key id, with this code (bits 0-15) and flag (bits 16-23); 0 if none.
    int GetKeyId(DWORD codeAndFlag) const;
    KeyCode GetDefaultCode(int keyId) const;
    const KeyRecord* FindKey(int keyId) const;

    bool IsLoaded() const { return m_loaded; }
    const std::map<int, KeyRecord>& GetKeys() const { return m_keys; }

private:
    std::map<int, KeyRecord> m_keys;
    std::map<int, KeyCode> m_defaults;
    bool m_loaded = false;
};

// The process's keyboard definition.
CKeyboardDef& GetKeyboardDef();
