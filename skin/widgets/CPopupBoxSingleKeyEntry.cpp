/*
 * Lets the user pick one key in a popup and writes it to the caller's record. The message hook
 * notes whether Enter or Escape was the last key pressed, and OnOK and OnCancel consult that note,
 * because the dialog manager turns those keys into the same commands as the buttons. A left click
 * clears the note, so a real button click can close the popup.
 */
#include "skin/widgets/CPopupBoxSingleKeyEntry.h"

#include "skin/SkinVocabulary.h"
#include "skin/widgets/CEditItemSingleKeyInput.h"

CPopupBoxSingleKeyEntry::CPopupBoxSingleKeyEntry(CWnd* pParent, SINGLEKEYENTRY* pKey)
    : CPopupBox(L"SingleKeyPopup.xml", kPopupTemplateId, pParent), m_key(pKey)
{}

void CPopupBoxSingleKeyEntry::OnItemsLoaded()
{
    CGUIItem* item = FindGUIItemById(&m_items, LookupSkinItemId(L"EDITCTRL_POPUP_SINGLEKEYENTRY"));
    // The kind is checked before the downcast; with no matching field m_edit is null and OnOK
    // can't close the popup.
    m_edit = item && item->kind == GUIITEM_SINGLEKEYEDIT ? static_cast<CEditItemSingleKeyInput*>(item) : nullptr;
}

BOOL CPopupBoxSingleKeyEntry::OnInitDialog()
{
    OnItemsLoaded();
    // Calls CDialog directly, since the CPopupBox version would run OnItemsLoaded a second time.
    CDialog::OnInitDialog();
    if (!m_keyMessage && m_edit)
        m_edit->SetFocus();
    // FALSE tells the dialog manager to leave the focus where SetFocus put it.
    return FALSE;
}

BOOL CPopupBoxSingleKeyEntry::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN)
        m_keyMessage = msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN;
    else if (msg->message == WM_LBUTTONDOWN)
        m_keyMessage = false;
    return CPopupBox::PreTranslateMessage(msg);
}

void CPopupBoxSingleKeyEntry::OnOK()
{
    int length = 0;
    // Emptied first, so an OK with an empty field leaves no old name behind.
    if (m_key)
        m_key->text.Empty();
    if (m_edit) {
        length = m_edit->LineLength(0);
        if (length > 0 && m_key) {
            // The line's own count bounds the text: the control adds no terminator.
            m_key->text = m_edit->GetLine(0);
            const KEYCAPTURE& capture = m_edit->GetKeyCapture();
            m_key->scanCode = capture.makeCode;
            m_key->virtualKey = capture.virtualKey;
            m_key->extended = (capture.flags & kKeyFlagExtended) ? 1 : 0;
        }
    }
    // The record is filled in even when Enter brought us here; just the closing is held back.
    if (!m_keyMessage && length > 0)
        EndDialog(IDOK);
}

void CPopupBoxSingleKeyEntry::OnCancel()
{
    if (m_keyMessage)
        return;
    // Only the text is cleared; the key codes keep their values.
    if (m_key)
        m_key->text.Empty();
    EndDialog(IDCANCEL);
}

BOOL CPopupBoxSingleKeyEntry::OnCommand(WPARAM w, LPARAM l)
{
    return RouteEntryCommand(w, l);
}
