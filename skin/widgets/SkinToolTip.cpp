/*
 * Creates the tooltip window on first use and gives it one tool, id 1, whose text later calls
 * replace.
 */
#include "skin/widgets/SkinToolTip.h"

#include "skin/widgets/SkinText.h"

void CSkinToolTip::CreateFor(CWnd* owner)
{
    if (GetSafeHwnd())
        return;
    Create(owner);
    Activate(FALSE);
}

void CSkinToolTip::SetTipText(CWnd* owner, LPCWSTR text)
{
    // The owner's window must exist first; a text set earlier is dropped.
    if (!text || !owner->GetSafeHwnd())
        return;
    CreateFor(owner);
    if (GetToolCount() == 0)
        AddTool(owner, L"", owner->GetClientRect(), 1);
    CString tip = TranslateCaption(text);
    tip.Replace(L"\\n", L" ");
    UpdateTipText(tip, owner, 1);
    Activate(TRUE);
}
