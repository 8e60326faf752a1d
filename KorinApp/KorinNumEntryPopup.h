#pragma once

#include "skin/widgets/CPopupBox.h"

class CEditItem;

// Asks for a whole number in [minimum, maximum], typed as digits only. A number out of that range
// is refused with a message and the popup stays open; Cancel leaves the caller's number as it was.
class CKorinNumEntryPopup : public CPopupBox
{
public:
    CKorinNumEntryPopup(LPCWSTR pageName, CWnd* parent, int* result, int minimum, int maximum);

    void OnItemsLoaded() override;

    // The number typed when it is a whole number in range.
    static bool ParseNumber(const CString& text, int minimum, int maximum, int* number);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM w, LPARAM l) override;
    void OnOK() override;

    int* m_result;
    int m_minimum;
    int m_maximum;
    CEditItem* m_edit = nullptr;
};
