#pragma once

#include <vector>

#include "framework/CPropertyPage.h"

// The system property sheet over CPropertyPage objects that the caller owns.
class CPropertySheet : public CWnd
{
public:
    explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    // Pages must be added before DoModal and outlive the sheet's window.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;

    // Runs the sheet in a loop of its own like CDialog::DoModal; IDOK for OK, IDCANCEL for Cancel
    // or the close box, -1 when the sheet cannot be shown. All page windows are gone on return.
    INT_PTR DoModal();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // The sheet's initialisation, which creates the first page; overrides call the base.
    virtual BOOL OnInitDialog();
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
    bool ContinueModal() override;

private:
    friend class CPropertyPage;

    CString m_caption;
    CWnd* m_parent;
    UINT m_startPage;
    std::vector<CPropertyPage*> m_pages;
    INT_PTR m_result = -1;
};
