#pragma once

#include "framework/CListCtrl.h"
#include "framework/CPropertyPage.h"

#include "VmMwApi.h"

// Tab 6: the key assignments of the current device's active profile. A double click on a row
// edits that key; one below the rows maps a key the user presses.
class CKeysPage : public CPropertyPage
{
public:
    CKeysPage();

    BOOL OnSetActive() override;
    virtual void FillKeyList(IKeyAssignments* assignments);

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange() override;

private:
    LRESULT OnDoubleClick(WPARAM, LPARAM);
    // Opens Button Mapping on record (read first when readFirst) and writes the result.
    void EditKey(ASSIGNMENT_RECORD* record, bool readFirst);

    CListCtrl m_list;
};
