#pragma once

#include "framework/CString.h"
#include "skin/widgets/CPopupBox.h"

class CEditItemSingleKeyInput;

// The single-key popup's in/out record, owned by the caller.
struct SINGLEKEYENTRY
{
    CString text; // the key's name as the field shows it
    WORD scanCode = 0;
    WORD virtualKey = 0;
    BYTE extended = 0; // 1 for an E0 key
};

// The popup that captures one key ("SingleKeyPopup.xml"). It ends only through its OK and Cancel
// buttons: an Enter or Escape key-down that reaches it ends it neither way, and OK with an empty
// field leaves it open.
class CPopupBoxSingleKeyEntry : public CPopupBox
{
public:
    CPopupBoxSingleKeyEntry(CWnd* pParent, SINGLEKEYENTRY* pKey);

    void OnItemsLoaded() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM w, LPARAM l) override;

    CEditItemSingleKeyInput* m_edit = nullptr;
    bool m_keyMessage = false; // the last key-down was Enter or Escape
    SINGLEKEYENTRY* m_key;
};
