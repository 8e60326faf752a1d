#pragma once

#include "framework/CString.h"
#include "keyboard/IKeyboardConfig.h"

#include <windows.h>

// The configurator's start-up decisions that need no window: registry values, folders, the
// language and the keyboard layout to use, and where the tray program is.

// The registry key both programs read their settings from (under HKEY_LOCAL_MACHINE).
extern const wchar_t kSettingsKey[];

// Longest registry text read, in characters (the terminator not counted).
constexpr DWORD kMaxRegistryChars = 259;

// Reads a REG_SZ value of at most kMaxRegistryChars characters into value; a missing terminator
// is supplied. Another type, a longer text or an odd byte count is not read: value is left
// empty and the answer is ERROR_INVALID_DATA (ERROR_MORE_DATA for a long text), or the registry's
// own error.
LONG ReadRegistryString(HKEY key, LPCWSTR name, CString* value);

// The folder of the running executable with a trailing backslash, whatever its length.
CString GetExecutableFolder();

// The language id of start-up: the id of the "Language" value's name when it was read (-1 for a
// name the vocabulary does not hold), LANGUAGE_DEFAULT when it was not.
int ChooseLanguageId(bool valueRead, LPCWSTR languageName);
// The id to store as the selected language: the chosen id when it is a language, else -1 (read
// every language).
int SelectableLanguageId(int chosenId);

// The installation folder as given, without one trailing backslash.
CString TrimInstallDir(const CString& installDir);

// The full path of the tray program in folder.
CString TrayProgramPath(const CString& folder);

// The layout item of the keyboard's key caps: KBLAYOUT_ENGLISH unless a connected device
// reports a layout code, then that code's item (-1 for a code without one).
int StartupLayoutId(IKeyboardDevice* device);
