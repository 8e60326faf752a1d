#pragma once

#include "framework/CString.h"

// The tray's helpers for the system around it: its two registry values, process image names, and
// starting, finding and ending the configurator.

// HKEY_LOCAL_MACHINE key of the product's settings.
extern const wchar_t kSettingsKey[];
extern const wchar_t kConfiguratorImage[];

// A text value of the settings key, at most 255 characters; FALSE when the key or the value is
// missing or the value is not text.
BOOL ReadSettingText(LPCWSTR valueName, CString* text);
BOOL ReadLanguageSetting(CString* name);

// The image file name (no folder) of a running process.
BOOL GetProcessImageName(DWORD processId, CString* name);
// Whether the foreground window's process has exactly that image name.
BOOL IsForegroundProgram(LPCWSTR programName);
// The foreground window's process image name; empty when there is none.
CString GetForegroundImageName();

// Starts FerroglintConfig.exe from the folder named by "InstallDir", by its full path.
BOOL StartConfigurator();
BOOL IsConfiguratorRunning();
// Ends the configurator that runs from this program's folder, if one does; TRUE when it was ended.
BOOL TerminateConfigurator();
// The configurator's full path as this program starts and ends it.
CString OwnConfiguratorPath();
