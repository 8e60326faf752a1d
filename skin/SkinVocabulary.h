#pragma once

#include <windows.h>

// The process-wide name tables that tie skin pages, registry values and device codes to the
// numbers the code uses. Filled once by InitVocabularyTables; read-only afterwards.
//
// The tray program builds this file with FERRO_TRAY_VOCABULARY defined: its item vocabulary lacks
// seven names, so its ids are numbered differently from the configurator's.

// First and last skin item id of the LANGUAGE_* and KBLAYOUT_* items in this program's vocabulary.
#ifdef FERRO_TRAY_VOCABULARY
constexpr int kFirstLanguageId = 337;
constexpr int kLastLanguageId = 351;
constexpr int kFirstLayoutId = 353;
constexpr int kLastLayoutId = 367;
#else
constexpr int kFirstLanguageId = 341;
constexpr int kLastLanguageId = 356;
constexpr int kFirstLayoutId = 358;
constexpr int kLastLayoutId = 373;
#endif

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
