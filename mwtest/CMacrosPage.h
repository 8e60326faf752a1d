#pragma once

#include "framework/CListCtrl.h"
#include "framework/CPropertyPage.h"

#include "VmMwApi.h"

// Tab 14: the current device's macros. A double click edits one in the Macro dialog (below the
// rows: a new one); the context menu creates, deletes, imports and exports them. Each row
// holds a reference to its macro until the list is emptied.
class CMacrosPage : public CPropertyPage
{
public:
    CMacrosPage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void FillMacroList(IMacroManager* manager);
    // A command of the context menu, on the row clicked (-1 for none).
    void RunMenuCommand(UINT command, int row);

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange() override;

private:
    LRESULT OnDoubleClick(WPARAM, LPARAM);
    LRESULT OnRightClick(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);

    CListCtrl m_list;
};
