#pragma once

#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"

#include "VmMwApi.h"

// What the tray does when a key asks for its program; the main dialog implements it.
class ILaunchAppEventHandler
{
public:
    virtual void OnLaunchApp(LONG action, LPCWSTR path) = 0;

protected:
    ~ILaunchAppEventHandler() = default;
};

class CLaunchAppEventSink : public IUnknownImpl<_IApplicationEvent, ILaunchAppEventHandler>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnApplicationEvent(LONG action, LPCWSTR path) override
    {
        if (m_handler)
            m_handler->OnLaunchApp(action, path);
        return S_OK;
    }
};

// The application events of the keyboard's program list.
class CLaunchAppEventConnection : public CSinkConnection<CLaunchAppEventSink>
{
public:
    CLaunchAppEventConnection(IApplicationManager* source, ILaunchAppEventHandler* handler)
        : CSinkConnection(source, handler)
    {}
};
