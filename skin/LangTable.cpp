#include "skin/LangTable.h"

#include "skin/SkinVocabulary.h"

#include <cstring>

namespace {

// Compares at most count characters, folding A-Z; true when equal over that span.
bool EqualsFolded(LPCWSTR a, LPCWSTR b, int count)
{
    for (int i = 0; i < count; ++i) {
        if (FoldAsciiUpper(a[i]) != FoldAsciiUpper(b[i]))
            return false;
        if (!a[i])
            return true;
    }
    return true;
}

} // namespace

void NormalizeLangKey(LPCWSTR key, wchar_t out[kLangKeyLength])
{
    std::memset(out, 0, sizeof(wchar_t) * kLangKeyLength);
    if (!key)
        return;
    int written = 0;
    for (; *key && *key != L'\r' && *key != L'\n' && written < kLangKeyLength - 1; ++key)
        if (*key != L' ')
            out[written++] = *key;
}

bool CLangTable::Parse(const wchar_t* data, int byteLength)
{
    if (!data || byteLength <= 0)
        return false;
    // Only whole UTF-16 units: an odd trailing byte is no character.
    const wchar_t* pos = data;
    const wchar_t* end = data + byteLength / int(sizeof(wchar_t));
    m_lines.reserve(m_lines.size() + size_t(end - pos) + 1);
    size_t pendingKey = 0;
    for (int line = 0; pos < end; ++line) {
        const wchar_t* lineEnd = pos;
        while (lineEnd < end && *lineEnd != L'\r')
            ++lineEnd;
        // Each line is kept as a zero-terminated string: it ends at an embedded NUL.
        const wchar_t* textEnd = pos;
        while (textEnd < lineEnd && *textEnd)
            ++textEnd;
        const size_t offset = m_lines.size();
        m_lines.append(pos, size_t(textEnd - pos));
        m_lines.push_back(L'\0');
        LPCWSTR text = m_lines.c_str() + offset;
        if (line == 0) {
            m_name = text;
        } else if (line >= 2) {
            if (SkinNameEquals(text, L"END OF FILE"))
                break;
            if (line % 2 == 0) {
                pendingKey = offset;
            } else {
                m_pairs.push_back({pendingKey, offset});
            }
        }
        pos = lineEnd;
        while (pos < end && (*pos == L'\r' || *pos == L'\n'))
            ++pos;
    }
    return !m_pairs.empty();
}

bool CLangTable::Translate(LPCWSTR text, CString* out) const
{
    if (!out)
        return false;
    if (!text) {
        out->Empty();
        return false;
    }
    const bool whole = text[0] == L'$';
    const bool prefix = text[0] == L'#';
    if ((whole || prefix) && text[1]) {
        LPCWSTR wanted = text + 1;
        const int wantedLength = int(wcslen(wanted));
        wchar_t key[kLangKeyLength];
        for (const Pair& pair : m_pairs) {
            NormalizeLangKey(m_lines.c_str() + pair.key, key);
            bool match = whole ? EqualsFolded(key, wanted, kLangKeyLength)
                               : wantedLength < kLangKeyLength && EqualsFolded(key, wanted, wantedLength);
            if (match) {
                *out = m_lines.c_str() + pair.text;
                return true;
            }
        }
    }
    *out = text;
    return false;
}

void CLangTable::AddOverride(int itemId, LPCWSTR name, const void* data, int size)
{
    if (!name || size < 0 || (size > 0 && !data))
        return;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    m_overrides.push_back({itemId, CString(name), std::vector<BYTE>(bytes, bytes + size)});
}

const void* CLangTable::FindOverride(int itemId, LPCWSTR name, int* size) const
{
    for (const Override& o : m_overrides) {
        if (o.itemId == itemId && SkinNameEquals(o.name, name)) {
            if (size)
                *size = int(o.data.size());
            return o.data.data();
        }
    }
    if (size)
        *size = 0;
    return nullptr;
}

int CLangTable::GetFontReplacement(int fontId) const
{
    auto it = m_fontReplacements.find(fontId);
    return it == m_fontReplacements.end() ? 0 : it->second;
}
