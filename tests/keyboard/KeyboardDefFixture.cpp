/*
 * Fills the shared keyboard definition for the tests and hashes key names into ids. The loaded
 * check comes first, so later calls read no files.
 */
#include "tests/keyboard/KeyboardDefFixture.h"

#include "skin/KeyboardDef.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {
// A file's bytes; empty when it cannot be read.
std::vector<BYTE> ReadBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

bool LoadUsKeyboard()
{
    CKeyboardDef& keyboard = GetKeyboardDef();
    if (keyboard.IsLoaded())
        return true;
    std::vector<BYTE> definition = ReadBytes(FERRO_KEY_FILES "/KeysUS.kdf");
    std::vector<BYTE> defaults = ReadBytes(FERRO_KEY_FILES "/KeysUS.kdd");
    // Order matters: the defaults are read only after the definition has parsed, and either
    // failure makes the result false.
    return keyboard.Parse(definition.data(), static_cast<int>(definition.size()))
        && keyboard.ReadDefaults(defaults.data(), static_cast<int>(defaults.size()));
}

int KeyId(const wchar_t* name)
{
    return HashString(name);
}
