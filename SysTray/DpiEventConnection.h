#pragma once

#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"

#include "VmMwApi.h"

// What the tray does when the resolution changes; the main dialog implements it.
class IDpiEventHandler
{
public:
    virtual void OnDpiChanged(LONG x, LONG y) = 0;

protected:
    ~IDpiEventHandler() = default;
};

class CDpiEventSink : public IUnknownImpl<_IDPIEvents, IDpiEventHandler>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnDPIChanged(LONG x, LONG y) override
    {
        if (m_handler)
            m_handler->OnDpiChanged(x, y);
        return S_OK;
    }
};

// The resolution events of the active profile's DPI feature. The tray keeps the resolution display
// (OnDpiChanged, ShowDpi, COnScreenDisplay's DPI pictures) but by design never connects it: nothing
// calls CDeviceManager::ConnectDpiEvents or COnScreenDisplay::SetDpiMaximum, so m_dpiConnection
// stays empty and ShowDpi, lacking a range, shows nothing. The connection therefore asks the
// middleware for nothing beyond the events.
class CDpiEventConnection : public CSinkConnection<CDpiEventSink>
{
public:
    using CSinkConnection::CSinkConnection;
};
