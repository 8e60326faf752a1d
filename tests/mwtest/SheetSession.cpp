/*
 * Runs a test's body inside the modal loop of the real sheet. Run adds the pages, sets a timer and
 * enters DoModal; the loop then delivers the timer to Start, which calls the body and cancels the
 * sheet, so that DoModal returns. The other methods are for the body: they switch pages, choose a
 * device and act on lists by sending the messages that the controls would send.
 */
#include "SheetSession.h"

#include <commctrl.h>

namespace {

// The session of the Run in progress, null otherwise. A timer callback has no parameter for it, so
// there is room for one session at a time.
CSheetSession* g_session = nullptr;

} // namespace

INT_PTR CSheetSession::Run(const Body& body)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CSheetSession session;
    session.m_body = &body;
    session.m_pages.AddTo(session.m_sheet);
    g_session = &session;
    // A timer without a window fires only when the thread dispatches messages, so the body cannot
    // start before DoModal runs its loop.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, &CSheetSession::Start);
    const INT_PTR result = session.m_sheet.DoModal();
    KillTimer(nullptr, timer);
    session.m_sheet.ReleaseMiddleware();
    g_session = nullptr;
    return result;
}

void CALLBACK CSheetSession::Start(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Stopped before the body runs: a body that pumps messages would otherwise be started again by
    // the next tick, 10 ms later.
    KillTimer(nullptr, timer);
    CSheetSession* session = g_session;
    if (!session || !session->SheetWindow())
        return;
    (*session->m_body)(*session);
    // The body may have closed the sheet itself; then there is nothing left to cancel.
    if (session->SheetWindow())
        PropSheet_PressButton(session->SheetWindow(), PSBTN_CANCEL);
}

bool CSheetSession::Select(CPropertyPage& page)
{
    for (int i = 0; i < m_sheet.GetPageCount(); ++i) {
        if (m_sheet.GetPage(i) == &page) {
            PropSheet_SetCurSel(SheetWindow(), nullptr, i);
            return m_sheet.GetActivePage() == &page;
        }
    }
    return false;
}

bool CSheetSession::ChooseDevice(const std::wstring& name)
{
    if (!Select(m_pages.m_devices))
        return false;
    HWND combo = Item(m_pages.m_devices, 1000);
    const LRESULT index
        = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
    if (index == CB_ERR)
        return false;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(1000, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    // True means that some device is current. After a failed open that is still the previous one,
    // not the one named.
    return m_sheet.PeekCurrentDevice() != nullptr;
}

LRESULT CSheetSession::NotifyList(HWND list, UINT code, int item, int subItem)
{
    NMITEMACTIVATE notice{};
    notice.hdr.hwndFrom = list;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
    notice.hdr.code = code;
    notice.iItem = item;
    notice.iSubItem = subItem;
    RECT cell{};
    if (item >= 0 && ListView_GetSubItemRect(list, item, subItem, LVIR_BOUNDS, &cell)) {
        // The first column's bounds span the whole row: its label is where a click on it lands.
        if (subItem == 0)
            ListView_GetItemRect(list, item, &cell, LVIR_LABEL);
        // The middle of the cell: one from 0 to 100 across and 20 to 40 down gives (50, 30).
        notice.ptAction = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    } else {
        // With item -1 the click falls on no row, so the point lies 5 pixels inside the bottom
        // right corner.
        RECT client{};
        GetClientRect(list, &client);
        notice.ptAction = {client.right - 5, client.bottom - 5};
    }
    return SendMessageW(GetParent(list), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

int CSheetSession::RowCount(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

std::wstring CSheetSession::ListText(HWND list, int row, int column)
{
    wchar_t text[512] = {};
    ListView_GetItemText(list, row, column, text, 512);
    return text;
}

bool CSheetSession::IsChecked(HWND list, int row)
{
    return ListView_GetCheckState(list, row) != 0;
}

int CSheetSession::FindRow(HWND list, int column, const std::wstring& text)
{
    // The whole text must match, and of equal rows the first is returned.
    for (int row = 0; row < RowCount(list); ++row) {
        if (ListText(list, row, column) == text)
            return row;
    }
    return -1;
}
