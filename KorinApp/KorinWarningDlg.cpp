/*
 * Shows a page whose heading is completed or replaced at run time. OnItemsLoaded appends the
 * suffix, then OnInitDialog puts in the message, if one was set, and copies the final heading into
 * the window title. SetMessage therefore has to be called before the dialog is shown.
 */
#include "KorinApp/KorinWarningDlg.h"

#include "KorinApp/DialogItems.h"
#include "skin/widgets/CTextItem.h"

#include "SkinItemIds.h"

CKorinWarningDlg::CKorinWarningDlg(CWnd* parent, LPCWSTR pageName, LPCWSTR suffix)
    : CPopupBox(pageName, kPopupTemplateId, parent), m_suffix(suffix)
{}

const MessageMap* CKorinWarningDlg::GetMessageMap() const
{
    // The handler returns 0 without calling the base, which swallows the system menu's commands;
    // other messages go on to the map of CPopupBox.
    static const MessageEntry entries[] = {
        MapMessage(WM_SYSCOMMAND, &CKorinWarningDlg::OnSysCommand),
    };
    static const MessageMap map = MakeMessageMap(CPopupBox::GetMessageMap(), entries);
    return &map;
}

void CKorinWarningDlg::OnItemsLoaded()
{
    m_heading = BindItem<CTextItem>(GetItems(), ID_TEXT_WARNDLG_HEADING, GUIITEM_TEXT);
    if (m_heading && !m_suffix.IsEmpty())
        m_heading->SetText(m_heading->GetText() + m_suffix);
}

BOOL CKorinWarningDlg::OnInitDialog()
{
    const BOOL result = CPopupBox::OnInitDialog();
    if (m_heading && !m_message.IsEmpty())
        m_heading->SetText(m_message);
    // The window is titled with what its heading says, for the task switcher and screen readers.
    if (m_heading)
        SetWindowText(m_heading->GetText());
    return result;
}

BOOL CKorinWarningDlg::OnCommand(WPARAM w, LPARAM l)
{
    return RouteEntryCommand(w, l);
}
