#pragma once

#include "SysTray/EventSinks.h"

#include "middleware/ComRef.h"

// A sink advised on a middleware feature's connection point for as long as the connection lives.
// The connection keeps a reference of its own to the feature, so it outlives the device manager
// that made it.
class CEventConnection
{
public:
    virtual ~CEventConnection();
    CEventConnection(const CEventConnection&) = delete;
    CEventConnection& operator=(const CEventConnection&) = delete;

    // Whether the sink is advised: a connection that is not receives no events.
    bool IsAdvised() const { return m_cookie != 0; }
    // Whether the middleware that held the sink has gone (it ended, or was restarted): such a
    // connection hears nothing again and must be made anew. Asks the middleware once.
    bool IsLost() const;

protected:
    // Takes over the sink's first reference.
    CEventConnection(IUnknown* source, REFIID events, IUnknown* sink);

private:
    CComRef<IConnectionPoint> FindConnectionPoint() const;

    CComRef<IUnknown> m_sink;
    CComRef<IUnknown> m_source;
    IID m_events;
    DWORD m_cookie = 0;
};

class CDpiEventConnection : public CEventConnection
{
public:
    CDpiEventConnection(IDPI* source, IDpiEventHandler* handler);

    LONG GetMinimum() const { return m_minimum; }
    LONG GetMaximum() const { return m_maximum; }
    LONG GetStep() const { return m_step; }

private:
    LONG m_minimum = 0;
    LONG m_maximum = 0;
    LONG m_step = 0;
};

class CProfileEventConnection : public CEventConnection
{
public:
    CProfileEventConnection(IProfileManager* source, IProfileEventHandler* handler)
        : CEventConnection(source, __uuidof(_IProfileManagerEvents), new CProfileEventSink(handler))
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

class CMacroEventConnection : public CEventConnection
{
public:
    CMacroEventConnection(IOTFMacroRecording* source, IMacroEventHandler* handler)
        : CEventConnection(source, __uuidof(_IOTFMacroRecordingEvents), new CMacroEventSink(handler))
    {}
};

class CLaunchAppEventConnection : public CEventConnection
{
public:
    CLaunchAppEventConnection(IApplicationManager* source, ILaunchAppEventHandler* handler)
        : CEventConnection(source, __uuidof(_IApplicationEvent), new CLaunchAppEventSink(handler))
    {}
};
