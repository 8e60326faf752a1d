#pragma once

#include "skin/widgets/CPopupBox.h"

class CEditItem;
class CTextItem;

// Asks for a name of at most 20 characters. The caller's string goes in as the heading's suffix
// (when not empty) and comes back as the name typed, without white space at its ends; an empty
// field, or one of white space alone, gives IDOK and an empty name.
class CKorinNameEntryPopup : public CPopupBox
{
public:
    CKorinNameEntryPopup(LPCWSTR pageName, CWnd* parent, CString* result);

    void OnItemsLoaded() override;

    static constexpr int kMaxNameLength = 20;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM w, LPARAM l) override;
    void OnOK() override;

    CString* m_result;
    CEditItem* m_edit = nullptr;
    CTextItem* m_heading = nullptr;
};
