#pragma once

#include "framework/CString.h"
#include "skin/widgets/MacroEvent.h"

// Item data of a macro list's rows.
enum : int {
    kMacroRowKeyDown = 0,
    kMacroRowKeyUp = 1,
    kMacroRowDelay = 2,
    kMacroRowMouse = 4,
};

// The row item data of an event; -1 for a type the list does not show.
int MacroRowData(const MACROEVENT& event);

// The description of an event's row in the current language: the key's name; the mouse button's
// name with "Up" or "Down"; the delay in seconds with the "$secondsdelay" unit.
CString MacroRowText(const MACROEVENT& event);
CString MacroDelayText(DWORD ms);

// The in-place delay edit starts from the event's own milliseconds, not from the shown seconds.
CString MacroDelayEditText(const MACROEVENT& delay);
// The milliseconds after the edit: the typed ones, or the old ones for 0 or no digits.
DWORD MacroDelayEditResult(DWORD oldMs, LPCWSTR text);
