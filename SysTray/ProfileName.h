#pragma once

#include "framework/CString.h"

// The most characters of a profile's name that the menu and the on-screen display show.
constexpr int kShownNameLength = 40;

// The name as the menu and the on-screen display show it: a longer one is cut, and ends in an
// ellipsis, so that neither grows as wide as the screen; tabs and other control characters are
// shown as spaces.
CString ShortProfileName(const CString& name);
// The text of the name's menu entry, which shows the name as ShortProfileName has it.
CString MenuProfileText(const CString& name);
