/*
 * Shows the stored entries in a temporary CListPanel and turns the result of its modal run into an
 * entry index or -1. The selection is kept as text and looked up again on demand. The template id
 * is shared by all items, so a change affects every list opened later.
 */
#include "skin/widgets/CListPanelItem.h"

#include "framework/CWnd.h"
#include "skin/widgets/CListPanel.h"
#include "skin/widgets/CPopupBox.h"

namespace {

UINT g_listPanelTemplate = kPopupTemplateId;

} // namespace

CListPanelItem::CListPanelItem(int width, int height) : m_width(width), m_height(height)
{
    kind = GUIITEM_LISTPANEL;
}

void CListPanelItem::SetPopupTemplate(UINT templateId)
{
    g_listPanelTemplate = templateId;
}

CString CListPanelItem::GetText(int index) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return CString();
    return m_entries[size_t(index)].text;
}

BOOL CListPanelItem::SetCurSelByIndex(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return FALSE;
    m_selectedText = m_entries[size_t(index)].text;
    return TRUE;
}

int CListPanelItem::ShowList(CWnd* anchor, int height, int x, int y)
{
    // Without an anchor window the origin stays 0, so x and y count as screen coordinates.
    POINT origin{0, 0};
    if (anchor && anchor->GetSafeHwnd())
        anchor->ClientToScreen(&origin);
    const int left = origin.x + x;
    const int top = origin.y + y;
    const CRect rect(left, top, left + ClampExtent(m_width), top + ClampExtent(height ? height : m_height));
    // The panel borrows m_entries by pointer and its rows point at single entries, so the vector
    // must not change until DoModal returns.
    CListPanel panel(owner, g_listPanelTemplate, m_sorted, &m_entries, rect);
    panel.SetLook(*this);
    // A menu opened at its own size has its padding; a sub-list sized to its rows has none.
    if (!height)
        panel.m_padding = kListPanelPadding;
    const INT_PTR result = panel.DoModal();
    // Only an entry of this list is a choice.
    return result >= 0 && result < INT_PTR(m_entries.size()) ? int(result) : -1;
}
