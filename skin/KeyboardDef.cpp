#include "skin/KeyboardDef.h"

#include "skin/SkinVocabulary.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kRecordFixedBytes = 168; // name length field, two numbers, four code tables
constexpr int kMaxNameBytes = 510;

template <typename T> T ReadLE(const BYTE* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

bool IsValidKey(const KeyRecord& key)
{
    static const LPCWSTR kUnusedNames[] = {L"DO NOT USE", L"UNASSIGNED", L"RESERVED", L"None"};
    for (LPCWSTR unused : kUnusedNames)
        if (SkinNameEquals(key.name, unused))
            return false;
    return key.codeTables[0][0].code >= 0;
}

// A prefixed key's table holds the prefix, flagged, then its code bytes: the code is the last of them.
void ResolveKeyCode(KeyRecord& key)
{
    const KeyCode* table = key.codeTables[0];
    if (table[0].flag == 0) {
        key.keyCode = table[0].code;
        key.keyFlag = 0;
        return;
    }
    key.keyFlag = table[0].flag;
    int last = 0;
    while (last + 1 < 10 && table[last + 1].code != 0 && table[last + 1].flag == 0)
        ++last;
    key.keyCode = table[last].code;
}

} // namespace

int HashString(const CString& name)
{
    uint32_t h = 5381;
    for (int i = 0; i < name.GetLength(); ++i)
        h = h * 33 + uint16_t(name.GetAt(i));
    return int32_t(h);
}

BOOL CKeyboardDef::Parse(const BYTE* data, int size)
{
    if (!data || size <= 0)
        return FALSE;
    if (m_loaded)
        return TRUE;
    if (size < 4)
        return FALSE;
    const int count = ReadLE<int32_t>(data);
    int pos = 4;
    int read = 0;
    while (read < count) {
        if (size - pos < kRecordFixedBytes)
            break;
        const int nameBytes = ReadLE<int32_t>(data + pos);
        if (nameBytes < 0 || nameBytes % 2 != 0 || nameBytes > kMaxNameBytes
            || nameBytes > size - pos - kRecordFixedBytes)
            break;
        const BYTE* p = data + pos + 4;
        KeyRecord key;
        std::wstring name(size_t(nameBytes / 2), L'\0');
        std::memcpy(&name[0], p, size_t(nameBytes));
        key.name = CString(name.c_str());
        p += nameBytes;
        key.number1 = ReadLE<int16_t>(p);
        key.number2 = ReadLE<int16_t>(p + 2);
        p += 4;
        for (auto& table : key.codeTables) {
            for (KeyCode& entry : table) {
                entry.code = ReadLE<int16_t>(p);
                entry.flag = p[2];
                p += 4;
            }
        }
        ResolveKeyCode(key);
        key.keyId = HashString(key.name);
        if (IsValidKey(key))
            m_keys[key.keyId] = key;
        pos += kRecordFixedBytes + nameBytes;
        ++read;
    }
    m_loaded = true;
    return count > 0 && read == count && pos == size;
}

BOOL CKeyboardDef::ReadDefaults(const BYTE* data, int size)
{
    if (!data || size < 4)
        return FALSE;
    const int count = ReadLE<int32_t>(data);
    if (count != (size - 4) / 8)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        const BYTE* p = data + 4 + 8 * i;
        const uint32_t value = ReadLE<uint32_t>(p + 4);
        m_defaults[ReadLE<int32_t>(p)] = KeyCode{short(value & 0xFFFF), BYTE((value >> 16) & 0xFF)};
    }
    return TRUE;
}

KeyCode CKeyboardDef::GetKeyCode(int keyId) const
{
    const KeyRecord* key = FindKey(keyId);
    return key ? KeyCode{key->keyCode, key->keyFlag} : KeyCode{};
}

int CKeyboardDef::GetKeyId(DWORD codeAndFlag) const
{
    const short code = short(codeAndFlag & 0xFFFF);
    const BYTE flag = BYTE((codeAndFlag >> 16) & 0xFF);
    for (const auto& entry : m_keys)
        if (entry.second.keyCode == code && entry.second.keyFlag == flag)
            return entry.first;
    return 0;
}

KeyCode CKeyboardDef::GetDefaultCode(int keyId) const
{
    auto it = m_defaults.find(keyId);
    return it == m_defaults.end() ? KeyCode{} : it->second;
}

const KeyRecord* CKeyboardDef::FindKey(int keyId) const
{
    auto it = m_keys.find(keyId);
    return it == m_keys.end() ? nullptr : &it->second;
}

CKeyboardDef& GetKeyboardDef()
{
    static CKeyboardDef definition;
    return definition;
}
