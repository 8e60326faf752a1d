#pragma once

#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"
#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"

#include "VmMwApi.h"

#include <memory>

class CKeyboardRedirectorPage;

// Passes each redirected keyboard message on to the page's edit box.
class CKeyboardRedirectorSink : public IUnknownImpl<_IKeyboardRedirectorEvents, CKeyboardRedirectorPage>
{
public:
    using IUnknownImpl::IUnknownImpl;

    STDMETHODIMP OnKeyboardMessage(UINT message, WPARAM w, LPARAM l) override;
};

// Tab 10: starts and stops the middleware's keyboard redirection; redirection never outlives
// the page's time as the selected tab.
class CKeyboardRedirectorPage : public CPropertyPage
{
public:
    CKeyboardRedirectorPage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void StartRedirection();
    void StopRedirection();

protected:
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnEnable(WPARAM, LPARAM);
    LRESULT OnDisable(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    void ShowRunning(bool running);

    CComRef<IKeyboardRedirector> m_redirector;
    std::unique_ptr<CSinkConnection<CKeyboardRedirectorSink>> m_sink;
};
