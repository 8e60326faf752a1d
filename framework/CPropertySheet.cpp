/*
 * Runs a system property sheet as if it were modal: DoModal describes the added pages, disables
 * the owner, creates the sheet and loops until the system reports no current page. The result
 * arrives indirectly, set in m_result by the pages when they are told of OK or Cancel.
 */
#include "framework/CPropertySheet.h"

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption), m_parent(parent), m_startPage(selectPage)
{}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Pages cannot join while the sheet's window exists, because DoModal has already handed over
    // its list.
    if (page && !m_hWnd) {
        page->m_sheet = this;
        m_pages.push_back(page);
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (!m_hWnd)
        return nullptr;
    HWND page = PropSheet_GetCurrentPageHwnd(m_hWnd);
    for (CPropertyPage* p : m_pages) {
        // A page not visited yet has no window and cannot be the active one.
        if (p->GetSafeHwnd() && p->GetSafeHwnd() == page)
            return p;
    }
    return nullptr;
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd || m_pages.empty())
        return -1;
    std::vector<PROPSHEETPAGEW> pages;
    for (CPropertyPage* page : m_pages)
        pages.push_back(page->Describe());

    // The parent may be a child window, but the window to disable is its top-level ancestor.
    HWND owner = m_parent && m_parent->GetSafeHwnd() ? GetAncestor(m_parent->GetSafeHwnd(), GA_ROOT) : nullptr;
    PROPSHEETHEADERW psh{};
    psh.dwSize = sizeof(psh);
    // Modeless to the system, so that our own loop can offer messages to PreTranslateMessage.
    psh.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
    psh.hwndParent = owner;
    psh.hInstance = GetModuleHandleW(nullptr);
    psh.pszCaption = m_caption;
    psh.nPages = static_cast<UINT>(pages.size());
    // A start page out of range falls back to the first: 5 with three pages gives 0.
    psh.nStartPage = m_startPage < pages.size() ? m_startPage : 0;
    psh.ppsp = pages.data();

    // Remembered so that an owner which was already disabled stays disabled afterwards.
    const bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);
    // Forgets the previous run's answer, so a sheet that fails to open gives -1.
    m_result = -1;
    HWND sheet;
    {
        CreationScope scope(this);
        sheet = reinterpret_cast<HWND>(PropertySheetW(&psh));
        if (sheet && m_hWnd == sheet) {
            ShowWindow(SW_SHOWNORMAL);
            RunModalLoop();
        }
    }
    // The owner is enabled before the sheet is destroyed; otherwise Windows could not activate it
    // and would pick another window.
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    if (sheet && IsWindow(sheet))
        ::DestroyWindow(sheet);
    return m_result;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    return IsInputMessage(msg) && m_hWnd && PropSheet_IsDialogMessage(m_hWnd, msg);
}

bool CPropertySheet::ContinueModal()
{
    // The system clears the current page when OK or Cancel closes a modeless sheet.
    return PropSheet_GetCurrentPageHwnd(m_hWnd) != nullptr;
}

BOOL CPropertySheet::OnInitDialog()
{
    return static_cast<BOOL>(Default());
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, w, l);
}
