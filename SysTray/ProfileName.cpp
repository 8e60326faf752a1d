#include "SysTray/ProfileName.h"

CString ShortProfileName(const CString& name)
{
    CString shown = name;
    if (shown.GetLength() > kShownNameLength) {
        int kept = kShownNameLength - 1;
        // A pair of surrogates stays whole.
        if (IS_HIGH_SURROGATE(shown.GetAt(kept - 1)))
            --kept;
        shown = shown.Left(kept) + L"\x2026";
    }
    // A tab would split a menu entry into columns, a line end break the one line of the display.
    for (int i = 0; i < shown.GetLength(); ++i)
        if (shown.GetAt(i) < L' ')
            shown.SetAt(i, L' ');
    return shown;
}

CString MenuProfileText(const CString& name)
{
    // A menu reads a single & as the mark of the underlined letter.
    CString text = ShortProfileName(name);
    text.Replace(L"&", L"&&");
    return text;
}
