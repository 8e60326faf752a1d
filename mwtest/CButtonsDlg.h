#pragma once

#include "framework/CDialog.h"
#include "middleware/ComRef.h"

#include "VmMwApi.h"

#include <vector>

// Button Mapping: edits one assignment record in place, on OK only.
class CButtonsDlg : public CDialog
{
public:
    // For a mouse button: the caller's managers, any of them NULL.
    CButtonsDlg(CWnd* parent, IProfileManager* profileManager, ASSIGNMENT_RECORD* record, IMacroManager* macroManager,
                IApplicationManager* applicationManager);
    // For a key: the macro and program lists come from the device.
    CButtonsDlg(CWnd* parent, ASSIGNMENT_RECORD* record, IProfileManager* profileManager, IDevice* device);

    // The record as the dialog's choices would write it over original; an empty text, or what the
    // user still has to choose when a choice the checked kind needs is missing and the record
    // holds another kind (its bytes would be taken for the new kind's).
    CString BuildRecord(ASSIGNMENT_RECORD* record) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    const MessageMap* GetMessageMap() const override;

private:
    void FillProfiles();
    void FillDpiStages();
    void FillApplications();
    void FillMacros();
    void FillFixedLists();
    void Preselect();
    int FindGuid(UINT comboId, const std::vector<GUID>& ids, const GUID& id) const;
    LRESULT OnDropDown(WPARAM, LPARAM);
    HWND Item(UINT id) const { return GetDlgItem(static_cast<int>(id)); }
    bool IsChecked(UINT id) const { return IsDlgButtonChecked(m_hWnd, static_cast<int>(id)) == BST_CHECKED; }

    ASSIGNMENT_RECORD* m_record;
    bool m_forKey;
    CComRef<IProfileManager> m_profileManager;
    CComRef<IMacroManager> m_macroManager;
    CComRef<IApplicationManager> m_applicationManager;
    // The identities behind the macro lists (shared by both) and the program list, by item data.
    std::vector<GUID> m_macroIds;
    std::vector<GUID> m_applicationIds;
};
