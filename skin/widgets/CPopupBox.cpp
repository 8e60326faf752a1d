/*
 * Supplies the start-up and command routing that modal popups share. Items are made ready before
 * the dialog initialises, and commands are matched to OK or Cancel by the sending window's item
 * id.
 */
#include "skin/widgets/CPopupBox.h"

#include "skin/SkinVocabulary.h"

BOOL CPopupBox::OnInitDialog()
{
    OnItemsLoaded();
    return CDialog::OnInitDialog();
}

BOOL CPopupBox::RouteEntryCommand(WPARAM w, LPARAM l)
{
    CGUIItem* item = FindGUIItemByHwnd(&m_items, reinterpret_cast<HWND>(l));
    if (!item)
        return FALSE;
    // Looked up on the first call and kept for all later ones.
    static const int okId = LookupSkinItemId(L"BUTTON_POPUP_OK");
    static const int cancelId = LookupSkinItemId(L"BUTTON_POPUP_CANCEL");
    if (item->id == okId) {
        OnOK();
        return TRUE;
    }
    if (item->id == cancelId) {
        OnCancel();
        return FALSE;
    }
    return CWnd::OnCommand(w, l);
}
