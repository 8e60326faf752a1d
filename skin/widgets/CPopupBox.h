#pragma once

#include "skin/widgets/CGUIPanel.h"

// The popup template the configurator's popups use.
constexpr UINT kPopupTemplateId = 129;

// The base of every modal popup: a panel run with DoModal, whose window exists only inside it.
class CPopupBox : public CGUIPanel
{
public:
    using CGUIPanel::CGUIPanel;

    void OnItemsLoaded() override {}

protected:
    // OnItemsLoaded, then the dialog's own initialisation.
    BOOL OnInitDialog() override;

    // The command routing of the entry popups: the command's sender is looked up among the page's
    // items; none: FALSE; the OK button: OnOK and TRUE; the Cancel button: OnCancel and FALSE; any
    // other item: CWnd::OnCommand.
    BOOL RouteEntryCommand(WPARAM w, LPARAM l);
};
