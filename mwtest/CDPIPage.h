#pragma once

#include "mwtest/CEventSink.h"
#include "mwtest/CSinkConnection.h"
#include "mwtest/CStageTablePage.h"

// The DPI page's _IDPIEvents sink: shows the new resolution at once.
class CDpiSink : public CEventSink<_IDPIEvents, CStageTablePage>
{
public:
    explicit CDpiSink(CStageTablePage* page) : CEventSink(IID__IDPIEvents, page) {}
    STDMETHODIMP OnDPIChanged(LONG x, LONG y) override;
};

// The DPI feature of the active profile: current resolution, stages and the active stage. The
// page itself listens to _IDPIEvents2 and posts what it hears to its window.
class CDPIPage : public CStageTablePage, public _IDPIEvents2
{
public:
    // Posted by OnDPIChanged2: wParam the event's flags, lParam its value.
    static constexpr UINT kDpiChangedMessage = 0x502;
    static constexpr UINT kStageChangedMessage = 0x503;
    // Flags of OnDPIChanged2: the current resolution changed; the active stage changed (the value
    // is the new stage, from 1).
    static constexpr LONG kFlagCurrent = 8;
    static constexpr LONG kFlagStage = 1;

    CDPIPage();
    ~CDPIPage() override;

    // _IDPIEvents2, living as long as the page object: the count never frees anything.
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP OnDPIChanged2(LONG flags, LONG value) override;

protected:
    void Connect() override;
    void Disconnect() override;
    LPCWSTR PairedApplyFailure() const override { return L"Cannot set active Dpi level!!!"; }
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnDpiChanged(WPARAM flags, LPARAM);
    LRESULT OnStageChanged(WPARAM flags, LPARAM value);

    LONG m_dpiEvents2Refs = 0;
    CSinkConnection m_dpiEvents2Connection;
    CDpiSink* m_dpiSink = nullptr;
    CSinkConnection m_dpiSinkConnection;
};
