/*
 * Runs the popup around a CListPanelList that is made in OnInitDialog and deleted in Close. The
 * list posts WM_LISTPANEL_CHOSEN with the result in lParam, and OnChosen ends the dialog with it;
 * Enter takes the same way through ChooseHighlighted. The look, the padding and m_current must be
 * set before DoModal, because they are read while the list is built.
 */
#include "skin/widgets/CListPanel.h"

#include "framework/CDC.h"
#include "framework/CPen.h"
#include "skin/widgets/CListPanelList.h"

CListPanel::CListPanel(CWnd* parent, UINT nIDTemplate, bool sorted, ListPanelEntries* entries, const RECT& rect)
    : CPopupBox(rect, nIDTemplate, parent), m_sorted(sorted), m_entries(entries), m_screenRect(rect)
{}

CListPanel::~CListPanel()
{
    DeleteList();
}

const MessageMap* CListPanel::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_ERASEBKGND, &CListPanel::OnEraseBkgnd),   MapMessage(WM_PAINT, &CListPanel::OnPanelPaint),
        MapMessage(WM_LBUTTONDOWN, &CListPanel::OnButtonDown),  MapMessage(WM_RBUTTONDOWN, &CListPanel::OnButtonDown),
        MapMessage(WM_LISTPANEL_CHOSEN, &CListPanel::OnChosen),
    };
    static const MessageMap map = MakeMessageMap(CPopupBox::GetMessageMap(), entries);
    return &map;
}

BOOL CListPanel::OnInitDialog()
{
    OnItemsLoaded();
    CDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, HWND_TOP, m_screenRect.left, m_screenRect.top, 0, 0, SWP_NOSIZE);
    CRect listRect = GetClientRect();
    // Inside the border and its padding on every side, so the panel's frame shows whole.
    listRect.DeflateRect(m_borderWidth + m_padding, m_borderWidth + m_padding);
    // A list that shows every entry at once needs no scroll bar.
    if (m_entries && int(m_entries->size()) * kListPanelRowHeight <= listRect.Height())
        m_scrollBarWidth = 0;
    // Comes after the scroll bar decision, because the list's constructor reads m_scrollBarWidth
    // to set its own width and to choose whether it makes a bar.
    m_list = new CListPanelList(this, m_entries, m_gap, m_sorted, listRect);
    return TRUE;
}

void CListPanel::DeleteList()
{
    delete m_list;
    // Cleared so that the destructor, which runs after Close, does not delete the list twice.
    m_list = nullptr;
}

void CListPanel::Close(INT_PTR result)
{
    // The list goes first, while the panel window that is its parent still exists.
    DeleteList();
    EndDialog(result);
}

void CListPanel::OnOK()
{
    if (m_list)
        m_list->ChooseHighlighted();
    else
        Close(-1);
}

void CListPanel::OnCancel()
{
    Close(-1);
}

LRESULT CListPanel::OnPanelPaint(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    // Fills the whole client area, since WM_ERASEBKGND is answered without painting.
    dc.FillSolidRect(client, m_backColour);
    if (m_borderWidth > 0) {
        CPen pen(PS_SOLID, m_borderWidth, m_borderColour);
        dc.SelectObject(pen);
        const int w = m_borderWidth;
        // The right and bottom edges are drawn one border width inside: in a client 100 wide with
        // a border of 1, the right line is at x 99, the last visible column. The fifth point
        // closes the frame.
        const POINT border[] = {{client.left, client.top},
                                {client.left, client.bottom - w},
                                {client.right - w, client.bottom - w},
                                {client.right - w, client.top},
                                {client.left, client.top}};
        dc.Polyline(border, 5);
        // The pen must leave the DC before it is destroyed at the end of this block, as GDI does
        // not delete a selected pen.
        dc.SelectStockObject(BLACK_PEN);
    }
    return 0;
}

LRESULT CListPanel::OnButtonDown(WPARAM, LPARAM)
{
    // With a scroll bar the strip beside the list belongs to the panel: such clicks keep it open.
    if (m_scrollBarWidth == 0)
        Close(-1);
    return Default();
}

LRESULT CListPanel::OnChosen(WPARAM, LPARAM l)
{
    Close(static_cast<INT_PTR>(l));
    return 0;
}
