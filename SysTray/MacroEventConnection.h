#pragma once

#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"

#include "VmMwApi.h"

// What the tray does with the keyboard's on-the-fly recording; the main dialog implements it.
// The order differs from the middleware's event interface (start, end, assign, cancel).
class IMacroEventHandler
{
public:
    virtual void OnRecordStart() = 0;
    virtual void OnRecordEnd() = 0;
    virtual void OnRecordCancel() = 0;
    virtual void OnRecordAssign(LONG type, LONG key) = 0;

protected:
    ~IMacroEventHandler() = default;
};

class CMacroEventSink : public IUnknownImpl<_IOTFMacroRecordingEvents, IMacroEventHandler>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnRecordStart() override
    {
        if (m_handler)
            m_handler->OnRecordStart();
        return S_OK;
    }
    STDMETHODIMP OnRecordEnd() override
    {
        if (m_handler)
            m_handler->OnRecordEnd();
        return S_OK;
    }
    STDMETHODIMP OnRecordAssign(LONG type, LONG key) override
    {
        if (m_handler)
            m_handler->OnRecordAssign(type, key);
        return S_OK;
    }
    STDMETHODIMP OnRecordCancel() override
    {
        if (m_handler)
            m_handler->OnRecordCancel();
        return S_OK;
    }
};

// The keyboard's on-the-fly recording events.
class CMacroEventConnection : public CSinkConnection<CMacroEventSink>
{
public:
    CMacroEventConnection(IOTFMacroRecording* source, IMacroEventHandler* handler) : CSinkConnection(source, handler) {}
};
