#pragma once

#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"
#include "mwtest/CEventSink.h"

#include "VmMwApi.h"

class COtfMacroRecordingPage;

// Shows the keyboard's on-the-fly recording events on its page.
class COtfMacroRecordingSink : public CEventSink<_IOTFMacroRecordingEvents, COtfMacroRecordingPage>
{
public:
    explicit COtfMacroRecordingSink(COtfMacroRecordingPage* page);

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
    CAdvisedSink<COtfMacroRecordingSink> m_sink;
};
