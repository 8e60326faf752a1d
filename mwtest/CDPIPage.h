#pragma once

#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"
#include "mwtest/CStageTablePage.h"

#include <memory>

// The DPI page's _IDPIEvents sink: shows the new resolution at once.
class CDpiSink : public IUnknownImpl<_IDPIEvents, CStageTablePage>
{
public:
    using IUnknownImpl::IUnknownImpl;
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
    std::unique_ptr<CEventConnection> m_dpiEvents2Connection;
    std::unique_ptr<CSinkConnection<CDpiSink>> m_dpiSink;
};
