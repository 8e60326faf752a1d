#pragma once

#include "framework/CListCtrl.h"
#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"

#include "VmMwApi.h"

// Tab 4: the mouse-button assignments of the current device's active profile; a double click
// edits one in the Button Mapping dialog. The profile's button assignments are kept while the
// page is the selected tab.
class CButtonsPage : public CPropertyPage
{
public:
    CButtonsPage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void FillButtonList(IButtonAssignments* assignments);

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange() override;

private:
    LRESULT OnDoubleClick(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);

    CListCtrl m_list;
    CComRef<IButtonAssignments> m_buttonAssignments;
};
