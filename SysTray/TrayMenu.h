#pragma once

#include "framework/CString.h"

class CLangTable;

// The tray menu's profile entries: at most eleven.
constexpr int kMaxMenuProfiles = 11;

// A fresh copy of the tray menu, built for these profile names: the configurator entry, a
// separator, one entry per name (the one at activeIndex checked), a separator, and the close
// entry; without names the two entries alone. The two fixed texts are translated when table has
// them. The caller owns the menu; NULL when the resource cannot be loaded.
HMENU BuildTrayMenu(const CStringArray& names, int activeIndex, const CLangTable* table);
