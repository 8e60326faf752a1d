#pragma once

#include <windows.h>

// The process-wide name tables that tie skin pages, registry values and device codes to the
// numbers the code uses. Filled once by InitVocabularyTables; read-only afterwards.
//
// The tray program links skin_tray, whose item table lacks seven names, so its ids are numbered
// differently from the configurator's; both tables are generated from data/skin/vocabulary.csv.
// Code compiled for the tray has FERRO_TRAY_VOCABULARY defined (skin_tray passes it on), and the
// generated header below gives it the tray's ranges.
#include "SkinVocabularyIds.h"

// The colour lookup's answer for an unknown name; distinct from white (0x00FFFFFF).
constexpr COLORREF kUnknownColour = 0xFFFFFFFF;

void InitVocabularyTables();

int LookupSkinItemId(LPCWSTR name);
int LookupKeyActionId(LPCWSTR name);
COLORREF LookupColour(LPCWSTR name);
int LookupLanguageId(LPCWSTR name);
int LookupListColumnId(LPCWSTR name);
int LookupControlKind(LPCWSTR name);
int LookupImageKind(LPCWSTR name);
int LookupKeyboardLayoutItemId(int layoutCode);
LPCWSTR GetKeyActionName(int id);
LPCWSTR GetKeyLabel(UINT virtualKey);

// Case-insensitive equality folding only A-Z, the rule of every name lookup of the toolkit.
bool SkinNameEquals(LPCWSTR a, LPCWSTR b);
