#include "skin/widgets/SkinToolTip.h"

#include "skin/widgets/SkinText.h"

void CSkinToolTip::SetTipText(CWnd* owner, LPCWSTR text)
{
    if (!text || !owner->GetSafeHwnd())
        return;
    m_text = TranslateCaption(text);
    m_text.Replace(L"\\n", L" ");
    if (GetSafeHwnd())
        ShowText(owner);
}

void CSkinToolTip::Relay(CWnd* owner, MSG* msg)
{
    if (msg->message < WM_MOUSEFIRST || msg->message > WM_MOUSELAST)
        return;
    if (!GetSafeHwnd()) {
        if (!Create(owner))
            return;
        // Inactive, so that it shows nothing until it has a text.
        Activate(FALSE);
        if (!m_text.IsEmpty())
            ShowText(owner);
    }
    RelayEvent(msg);
}

void CSkinToolTip::ShowText(CWnd* owner)
{
    if (GetToolCount() == 0)
        AddTool(owner, L"", owner->GetClientRect(), 1);
    UpdateTipText(m_text, owner, 1);
    Activate(TRUE);
}
