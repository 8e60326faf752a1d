#include "SysTray/ProfileName.h"

CString ShortProfileName(const CString& name)
{
    if (name.GetLength() <= kShownNameLength)
        return name;
    int kept = kShownNameLength - 1;
    // A pair of surrogates stays whole.
    if (IS_HIGH_SURROGATE(name.GetAt(kept - 1)))
        --kept;
    return name.Left(kept) + L"\x2026";
}
