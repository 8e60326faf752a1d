#pragma once

#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"
#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"

#include "VmMwApi.h"

#include <memory>

class COtfMacroRecordingPage;

// Shows the keyboard's on-the-fly recording events on its page.
class COtfMacroRecordingSink : public IUnknownImpl<_IOTFMacroRecordingEvents, COtfMacroRecordingPage>
{
public:
    using IUnknownImpl::IUnknownImpl;

    STDMETHODIMP OnRecordStart() override;
    STDMETHODIMP OnRecordEnd() override;
    STDMETHODIMP OnRecordAssign(LONG type, LONG key) override;
    STDMETHODIMP OnRecordCancel() override;

private:
    void Show(LPCWSTR text);
};

// Tab 12: the last on-the-fly recording event of the current device, subscribed while the page
// is the selected tab.
class COtfMacroRecordingPage : public CPropertyPage
{
public:
    COtfMacroRecordingPage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void ConnectOtfSink();
    void DisconnectOtfSink();

protected:
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnDestroy(WPARAM, LPARAM);

    CComRef<IOTFMacroRecording> m_feature;
    std::unique_ptr<CSinkConnection<COtfMacroRecordingSink>> m_sink;
};
