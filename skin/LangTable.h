#pragma once

#include "framework/CString.h"
#include "skin/GUIItem.h"

#include <map>
#include <string>
#include <vector>

// Length of a normalised language key buffer: at most 59 characters and a NUL.
constexpr int kLangKeyLength = 60;

// Writes key without its blanks, cut to 59 characters, into out (zero-filled first).
void NormalizeLangKey(LPCWSTR key, wchar_t out[kLangKeyLength]);

// One language: the texts of its language file by key, its font replacements and its overrides of
// single skin attributes.
class CLangTable : public CGUIItem
{
public:
    CLangTable() = default;
    ~CLangTable() override = default;

    // Reads a language file held in memory: UTF-16LE lines ended by CR. True when a pair was read.
    bool Parse(const wchar_t* data, int byteLength);

    // The text of a "$key" or "#prefix"; otherwise out = text and false.
    bool Translate(LPCWSTR text, CString* out) const;

    void AddOverride(int itemId, LPCWSTR name, const void* data, int size);
    // The data of the first override for (itemId, name), name compared A-Z case-insensitively;
    // NULL when none. size, when given, receives the data's byte count.
    const void* FindOverride(int itemId, LPCWSTR name, int* size = nullptr) const;

    // The font that replaces fontId in this language, or 0.
    int GetFontReplacement(int fontId) const;
    void SetFontReplacement(int fontId, int replacementId) { m_fontReplacements[fontId] = replacementId; }

    const CString& GetName() const { return m_name; }
    int GetPairCount() const { return int(m_pairs.size()); }

private:
    // Offsets of a key and its text in m_lines.
    struct Pair
    {
        size_t key;
        size_t text;
    };
    struct Override
    {
        int itemId;
        CString name;
        std::vector<BYTE> data;
    };

    CString m_name;
    // Every kept line, each ended by a NUL, in one block: a table is read whole at start-up.
    std::wstring m_lines;
    // In file order; lookups walk them in this order, so the first of repeated keys wins.
    std::vector<Pair> m_pairs;
    std::map<int, int> m_fontReplacements;
    std::vector<Override> m_overrides;
};
