#pragma once

#include "skin/widgets/CPopupBox.h"

class CTextItem;

// A message or a question of the configurator over its own page: the page's heading, optionally
// followed by a suffix (": " and a name) or replaced by a message (a language key or a text).
// IDOK confirms. It cannot be moved or closed through the system menu.
class CKorinWarningDlg : public CPopupBox
{
public:
    CKorinWarningDlg(CWnd* parent, LPCWSTR pageName, LPCWSTR suffix);

    void SetMessage(const CString& message) { m_message = message; }
    void OnItemsLoaded() override;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM w, LPARAM l) override;
    LRESULT OnSysCommand(WPARAM, LPARAM) { return 0; }

    CTextItem* m_heading = nullptr;
    CString m_message;
    CString m_suffix;
};
