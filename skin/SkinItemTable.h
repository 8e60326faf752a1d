#pragma once

#include <windows.h>

#include <cstddef>

// One program's skin item table, generated at build time from data/skin/vocabulary.csv by
// tools/gen_vocabulary.py: the configurator's is in library skin, the tray program's in skin_tray.
// The rest of the toolkit is compiled once for both, so it reads the id ranges here, never the
// constants of SkinVocabulary.h.

struct SkinItemName
{
    int id;
    LPCWSTR name;
};

struct SkinLayoutItem
{
    int code; // the device's keyboard-layout code
    int id;   // its KBLAYOUT_* item
};

struct SkinItemTable
{
    const SkinItemName* names; // ascending by id; ids without a name are left out
    size_t nameCount;
    const SkinItemName* languages; // LANGUAGE_* item -> registry language name, ascending by id
    size_t languageCount;
    const SkinLayoutItem* layouts; // ascending by code
    size_t layoutCount;
    int firstLanguageId, lastLanguageId;
    int firstLayoutId, lastLayoutId;
};

extern const SkinItemTable kSkinItemTable;
