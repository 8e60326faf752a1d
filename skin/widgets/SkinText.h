#pragma once

#include "framework/CString.h"

// Texts of the widgets as the current language shows them.

// The translation when there is a current language table and it knows the text's key; otherwise
// the text itself.
CString TranslateText(LPCWSTR text);
// The translation of a caption or tooltip: the table's answer (the text itself when no key
// matches), or empty when no language table is current.
CString TranslateCaption(LPCWSTR text);
// Case 1 makes text upper case, 2 lower case; anything else keeps it.
void ApplyCase(CString& text, int caseRule);
// Replaces the first literal backslash-n by CR LF.
void BreakFirstLine(CString& text);
