#pragma once

#include "framework/CDialog.h"

// New Key Mapping: asks for the key to map through a hot-key control.
class CNewKeyMappingDlg : public CDialog
{
public:
    // On OK the key pressed is written in the assignment record's key-code form (make code, with
    // its E0 or E1 prefix), so that a right-hand key is not taken for its left-hand twin.
    CNewKeyMappingDlg(CWnd* parent, ULONG* keyCode);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    ULONG* m_keyCode;
};
