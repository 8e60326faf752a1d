/*
 * Paints a field with border, text and arrow, and runs a modal list panel below it when pressed.
 * The choice is kept as text, not as an index: GetCurSel looks m_selectedText up in m_entries, and
 * clearing the entries leaves the shown text alone. SetCurSel stores a choice and copies the
 * display text to the window. A press sends WM_DROPDOWN_OPENING to the parent, opens the list,
 * stores the result through SetCurSel and then sends WM_DROPDOWN_SELCHANGE.
 */
#include "skin/widgets/CDropdownListItem.h"

#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/CMemDC.h"
#include "framework/CPen.h"
#include "skin/widgets/CListPanel.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/ChangeValue.h"
#include "skin/widgets/SkinText.h"

namespace {

// Shared by all drop-downs and read at each opening, so SetPopupTemplate also affects fields that
// already exist.
UINT g_dropdownTemplate = kPopupTemplateId;

} // namespace

CDropdownListItem::CDropdownListItem()
{
    kind = GUIITEM_DROPDOWN;
    // A field the skin gives no colours is drawn in black.
    m_textColour = m_hoverBackColour = m_borderColour = 0;
}

void CDropdownListItem::SetPopupTemplate(UINT templateId)
{
    g_dropdownTemplate = templateId;
}

const MessageMap* CDropdownListItem::GetMessageMap() const
{
    // The second press of a double click arrives as WM_LBUTTONDBLCLK and goes to the static
    // control, so it opens no list.
    static const MessageEntry entries[] = {
        MapMessage(WM_PAINT, &CDropdownListItem::OnPaint),
        MapMessage(WM_LBUTTONDOWN, &CDropdownListItem::OnLButtonDown),
        MapMessage(WM_LBUTTONDBLCLK, &CDropdownListItem::OnLButtonDblClk),
        MapMessage(WM_SETTEXT, &CDropdownListItem::OnSetText),
        MapMessage(WM_ENABLE, &CDropdownListItem::OnEnable),
    };
    static const MessageMap map = MakeMessageMap(CStatic::GetMessageMap(), entries);
    return &map;
}

int CDropdownListItem::AddString(LPCWSTR text)
{
    // Appended at the end even when m_sorted is set; that flag is only handed to the panel. The
    // null is the sub-list, which an owner can attach through GetEntries.
    m_entries.push_back({text, nullptr});
    return int(m_entries.size()) - 1;
}

BOOL CDropdownListItem::InsertString(int index, LPCWSTR text)
{
    // An index equal to the count appends. The choice is held as text, so inserting before it
    // changes the index GetCurSel gives but not what the field shows.
    if (index < 0 || index > int(m_entries.size()))
        return FALSE;
    m_entries.insert(m_entries.begin() + index, LISTPANELENTRY{text, nullptr});
    return TRUE;
}

CString CDropdownListItem::GetText(int index) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return CString();
    return m_entries[size_t(index)].text;
}

int CDropdownListItem::FindItem(const LVFINDINFOW* find) const
{
    // Only a search by string is supported. The whole text must match even if LVFI_PARTIAL is set,
    // and the first match wins.
    if (!find || !(find->flags & LVFI_STRING) || !find->psz)
        return -1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].text == find->psz)
            return int(i);
    return -1;
}

void CDropdownListItem::ClearSelection()
{
    m_selectedText.Empty();
    m_secondText.Empty();
    // A choice may be made or cleared before the window exists; only the stored strings change
    // then.
    if (m_hWnd)
        SetWindowText(GetDisplayText());
    Invalidate();
}

BOOL CDropdownListItem::SetCurSel(int index, LPCWSTR second)
{
    if (index < 0 || index >= int(m_entries.size()))
        return FALSE;
    // Leaving second out drops the sub-entry text of an earlier choice. The parent is not told
    // from here, so a program can set the choice without receiving its own notification.
    m_secondText = second ? second : L"";
    m_selectedText = m_entries[size_t(index)].text;
    // The window's text is what the field shows, for whoever reads windows rather than pixels.
    if (m_hWnd)
        SetWindowText(GetDisplayText());
    Invalidate();
    return TRUE;
}

void CDropdownListItem::SetDisabled(bool disabled)
{
    // This flag, not the window's enabled state, decides the colours and whether a press opens the
    // list. No erase is needed because OnPaint fills the whole client area.
    if (ChangeValue(&m_disabled, disabled))
        Invalidate(FALSE);
}

void CDropdownListItem::SetGap(int blanks)
{
    m_gap = CString(L' ', ClampBorderOrGap(blanks));
}

CString CDropdownListItem::GetDisplayText() const
{
    // Only the entry's text is translated; the sub-entry's is added as it stands. A gap of one,
    // "Macro" and "Fire" give " Macro: Fire" if the translation leaves the word unchanged.
    CString text = m_gap + TranslateText(m_selectedText);
    if (!m_secondText.IsEmpty())
        text += L": " + m_secondText;
    return text;
}

POINT CDropdownListItem::ArrowOrigin(const RECT& client)
{
    // The arrow, 9 wide and 5 high, is centred in a square at the right end. A field of 100 by 21
    // gives x = 79 + 6 = 85 and y = 8.
    const int side = client.bottom - client.top;
    return POINT{(client.right - side) + (side - 9) / 2, (side - 5) / 2};
}

LRESULT CDropdownListItem::OnPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    const int w = m_borderWidth;
    const COLORREF back = m_disabled ? m_disabledBackColour : m_backColour;
    const COLORREF border = m_disabled ? m_disabledBorderColour : m_borderColour;
    const COLORREF text = m_disabled ? m_disabledTextColour : m_textColour;
    // Leaves back as the DC's background colour, which the text's off-screen drawing starts from.
    dc.FillSolidRect(client, back);
    // A pen of width 0 would still draw a one-pixel line, so a field without border must skip
    // this.
    if (w > 0) {
        CPen pen(PS_SOLID, w, border);
        dc.SelectObject(pen);
        const POINT frame[] = {{client.left, client.bottom - w},
                               {client.left, client.top},
                               {client.right - w, client.top},
                               {client.right - w, client.bottom - w},
                               {client.left, client.bottom - w}};
        dc.Polyline(frame, 5);
        // Takes the pen out of the DC before it is destroyed at the end of the block.
        dc.SelectStockObject(BLACK_PEN);
    }
    // Leaves out the arrow's square, as wide as the field is high. A small field may have no room
    // left, hence the size test below.
    CRect textArea(client.left, client.top, client.right - client.Height(), client.bottom);
    textArea.DeflateRect(w, w);
    textArea.left += kListPanelTextInset;
    if (textArea.Width() > 0 && textArea.Height() > 0) {
        CMemDC memory(&dc, &textArea);
        memory.SetTextColor(text);
        memory.SetBkMode(TRANSPARENT);
        if (m_font)
            memory.SelectObject(*m_font);
        CString shown = GetDisplayText();
        memory.DrawText(shown, &textArea, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    CPen arrow(PS_SOLID, 1, m_textColour);
    dc.SelectObject(arrow);
    const POINT origin = ArrowOrigin(client);
    // LineTo leaves out its end point, so the rows are 9, 7, 5, 3 and 1 pixels long, each starting
    // one pixel further right.
    for (int i = 0; i < 5; ++i) {
        dc.MoveTo(origin.x + i, origin.y + i);
        dc.LineTo(origin.x + i + 9 - 2 * i, origin.y + i);
    }
    dc.SelectStockObject(BLACK_PEN);
    return 0;
}

LRESULT CDropdownListItem::OnLButtonDown(WPARAM, LPARAM)
{
    // The opening message below is sent, not posted, so entries the parent fills in while handling
    // it are already in the list that opens.
    if (m_disabled)
        return 0;
    ::SendMessageW(GetParent(), WM_DROPDOWN_OPENING, 0, reinterpret_cast<LPARAM>(m_hWnd));
    OpenDropdownList();
    return 0;
}

void CDropdownListItem::OpenDropdownList()
{
    CRect rect = GetClientRect();
    ClientToScreen(&rect);
    // Moves down by the field's own height: a field from 100 to 120 on the screen gets a list
    // starting at 120.
    rect.OffsetRect(0, rect.Height());
    // The list is no longer than its entries need, so a short one leaves the page below it free.
    const int needed = int(m_entries.size() > 0 ? m_entries.size() : 1) * kListPanelRowHeight + 2 * m_borderWidth;
    // m_listHeight is only an upper limit. An empty list still gets the height of one row.
    const int height = ClampExtent(m_listHeight);
    rect.bottom = rect.top + (needed < height ? needed : height);
    m_popupRect = rect;
    CWnd* parent = CWnd::FromHandle(GetParent());
    // The panel is given a pointer to this field's own entries, not a copy, and holds it while
    // DoModal runs.
    CListPanel panel(parent, g_dropdownTemplate, m_sorted, &m_entries, rect);
    panel.SetLook(*this);
    panel.m_gap = m_gap;
    panel.m_current = GetCurSel();
    RedrawWindow();
    const INT_PTR result = panel.DoModal();
    RedrawWindow();
    // Only an entry of this field is a choice: a panel closed without one gives -1.
    if (result < 0 || result >= INT_PTR(m_entries.size()))
        return;
    const int chosen = int(result);
    CListPanelItem* subList = m_entries[size_t(chosen)].subList;
    // The choice is stored before WM_DROPDOWN_SELCHANGE goes out, so the parent can read it in its
    // handler. The message is also sent when the same entry is chosen again.
    if (!subList) {
        SetCurSel(chosen);
    } else {
        const int sub = subList->GetCurSel();
        // An entry with a sub-list counts only together with a sub-entry; without one the old
        // choice stays and the parent hears nothing.
        if (sub < 0)
            return;
        SetCurSel(chosen, subList->GetText(sub));
    }
    ::SendMessageW(GetParent(), WM_DROPDOWN_SELCHANGE, WPARAM(chosen), reinterpret_cast<LPARAM>(m_hWnd));
}
