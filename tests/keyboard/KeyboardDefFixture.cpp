#include "tests/keyboard/KeyboardDefFixture.h"

#include "skin/KeyboardDef.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
void Put32(std::vector<BYTE>& out, int32_t value)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), bytes, bytes + 4);
}

void Put16(std::vector<BYTE>& out, int16_t value)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), bytes, bytes + 2);
}

BYTE PrefixFlag(unsigned prefix)
{
    return prefix == 0xE1 ? 2 : prefix == 0xE0 ? 1 : 0;
}

// A key record: the name, numbers, and code table 1 as {prefix flagged, make code} or {make code}.
void PutKey(std::vector<BYTE>& out, const std::wstring& name, unsigned make, unsigned prefix)
{
    Put32(out, static_cast<int32_t>(name.size() * 2));
    const BYTE* text = reinterpret_cast<const BYTE*>(name.data());
    out.insert(out.end(), text, text + name.size() * 2);
    Put16(out, 0);
    Put16(out, 0);
    std::vector<std::pair<int16_t, BYTE>> table;
    if (prefix)
        table.push_back({static_cast<int16_t>(prefix), PrefixFlag(prefix)});
    table.push_back({static_cast<int16_t>(make), 0});
    table.resize(40);
    for (const auto& entry : table) {
        Put16(out, entry.first);
        out.push_back(entry.second);
        out.push_back(0);
    }
}
} // namespace

void LoadUsKeyboard()
{
    CKeyboardDef& keyboard = GetKeyboardDef();
    if (keyboard.IsLoaded())
        return;
    std::ifstream file(FERRO_KEY_TABLE);
    std::string line;
    std::vector<BYTE> keys;
    std::vector<BYTE> defaults;
    int count = 0;
    bool header = true;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::stringstream row(line);
        std::vector<std::string> cells;
        std::string cell;
        while (std::getline(row, cell, ','))
            cells.push_back(cell);
        std::wstring name(cells[0].begin(), cells[0].end());
        unsigned make = std::stoul(cells[1], nullptr, 0);
        unsigned prefix = std::stoul(cells[2], nullptr, 0);
        unsigned defaultMake = std::stoul(cells[4], nullptr, 0);
        unsigned defaultPrefix = std::stoul(cells[5], nullptr, 0);
        PutKey(keys, name, make, prefix);
        Put32(defaults, KeyId(name.c_str()));
        Put32(defaults, static_cast<int32_t>(defaultMake | (PrefixFlag(defaultPrefix) << 16)));
        ++count;
    }
    std::vector<BYTE> keyFile;
    Put32(keyFile, count);
    keyFile.insert(keyFile.end(), keys.begin(), keys.end());
    std::vector<BYTE> defaultsFile;
    Put32(defaultsFile, count);
    defaultsFile.insert(defaultsFile.end(), defaults.begin(), defaults.end());
    keyboard.Parse(keyFile.data(), static_cast<int>(keyFile.size()));
    keyboard.ReadDefaults(defaultsFile.data(), static_cast<int>(defaultsFile.size()));
}

int KeyId(const wchar_t* name)
{
    return HashString(name);
}
