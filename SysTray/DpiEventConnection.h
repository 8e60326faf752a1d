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

// The resolution events of the active profile's DPI feature.
class CDpiEventConnection : public CSinkConnection<CDpiEventSink>
{
public:
    CDpiEventConnection(IDPI* source, IDpiEventHandler* handler) : CSinkConnection(source, handler)
    {
        if (source)
            source->GetRange(&m_minimum, &m_maximum, &m_step);
    }

private:
    // The feature's range when the connection was made.
    LONG m_minimum = 0;
    LONG m_maximum = 0;
    LONG m_step = 0;
};
