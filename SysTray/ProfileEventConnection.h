#pragma once

#include "middleware/ComRef.h"
#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"

#include "VmMwApi.h"

// What the tray does when the active profile changes; the main dialog implements it.
class IProfileEventHandler
{
public:
    virtual void OnProfileChanged(LONG value) = 0;

protected:
    ~IProfileEventHandler() = default;
};

class CProfileEventSink : public IUnknownImpl<_IProfileManagerEvents, IProfileEventHandler>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnActiveProfileChanged(LONG value) override
    {
        if (m_handler)
            m_handler->OnProfileChanged(value);
        return S_OK;
    }
};

// The keyboard's profile manager's events.
class CProfileEventConnection : public CSinkConnection<CProfileEventSink>
{
public:
    CProfileEventConnection(IProfileManager* source, IProfileEventHandler* handler) : CSinkConnection(source, handler)
    {
        if (source) {
            source->AddRef();
            *m_profiles.Put() = source;
        }
    }

    // The profile manager whose changes the connection reports.
    IProfileManager* GetProfileManager() const { return m_profiles.Get(); }

private:
    CComRef<IProfileManager> m_profiles;
};
