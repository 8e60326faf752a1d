#pragma once

#include "framework/CListCtrl.h"
#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"
#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"

#include "VmMwApi.h"

#include <memory>

class CVmAppPage;

// Shows the path of each application event on its page.
class CApplicationSink : public IUnknownImpl<_IApplicationEvent, CVmAppPage>
{
public:
    using IUnknownImpl::IUnknownImpl;

    STDMETHODIMP OnApplicationEvent(LONG action, LPCWSTR path) override;
};

// Tab 17: the current device's program list, and the last application event while the page is
// the selected tab. Each row holds a reference to its entry.
class CVmAppPage : public CPropertyPage
{
public:
    CVmAppPage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void FillAppList(IApplicationManager* manager);
    void ConnectAppSink();
    void DisconnectAppSink();
    // A command of the context menu, on the row clicked (-1 for none).
    void RunMenuCommand(UINT command, int row);

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange() override;

private:
    LRESULT OnRightClick(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);

    CListCtrl m_list;
    CComRef<IApplicationManager> m_manager;
    std::unique_ptr<CSinkConnection<CApplicationSink>> m_sink;
};
