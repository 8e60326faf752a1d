#pragma once

#include "framework/CString.h"

// The most characters of a profile's name that the menu and the on-screen display show.
constexpr int kShownNameLength = 40;

// The name as the menu and the on-screen display show it: a longer one is cut, and ends in an
// ellipsis, so that neither grows as wide as the screen.
CString ShortProfileName(const CString& name);
