#pragma once

#include "framework/CDialog.h"

#include <commctrl.h>

class CPropertySheet;

// One page of a CPropertySheet, from a child dialog template whose caption is the tab text.
// The object outlives its window: the sheet creates the window the first time the page is shown
// and destroys it when the sheet closes.
class CPropertyPage : public CDialog
{
public:
    explicit CPropertyPage(UINT templateId);

    // The page is becoming the selected tab; FALSE refuses (the sheet moves on to another page).
    virtual BOOL OnSetActive() { return TRUE; }
    // The page is being left, by another tab or by OK (not by Cancel); FALSE keeps it selected.
    virtual BOOL OnKillActive() { return TRUE; }
    // OnOK runs on the sheet's OK and OnCancel on its Cancel, for every page that has a window.
    void OnOK() override {}
    void OnCancel() override {}

    // The sheet's dialog manager handles the keyboard for all pages.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

protected:
    BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result) override;

private:
    friend class CPropertySheet;
    PROPSHEETPAGEW Describe();
    static UINT CALLBACK PageCallback(HWND, UINT message, PROPSHEETPAGEW* psp);

    CPropertySheet* m_sheet = nullptr;
};
