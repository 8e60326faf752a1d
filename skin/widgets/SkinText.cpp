/*
 * Looks widget texts up in the current language table and reshapes them in place. Without a table
 * TranslateText falls back to its input, TranslateCaption to an empty string.
 */
#include "skin/widgets/SkinText.h"

#include "skin/LangTable.h"
#include "skin/LanguageState.h"

CString TranslateText(LPCWSTR text)
{
    CString out(text);
    if (CLangTable* table = GetCurrentLangTable()) {
        // A string of its own, so that a failed lookup cannot alter out.
        CString translated;
        if (table->Translate(text, &translated))
            out = translated;
    }
    return out;
}

CString TranslateCaption(LPCWSTR text)
{
    CString out;
    if (CLangTable* table = GetCurrentLangTable())
        table->Translate(text, &out);
    return out;
}

void ApplyCase(CString& text, int caseRule)
{
    if (caseRule == 1)
        text.MakeUpper();
    else if (caseRule == 2)
        text.MakeLower();
}

void BreakFirstLine(CString& text)
{
    text.ReplaceFirst(L"\\n", L"\r\n");
}
