#pragma once

#include "middleware/ComRef.h"

#include <ocidl.h>

// One sink advised on the connection point of one event interface of a middleware object for as
// long as the connection lives. The connection keeps references of its own to the object and to
// the sink, so it outlives whoever made it. Without an object, or when the object refuses the
// sink, it advises nothing and hears no events.
class CEventConnection
{
public:
    CEventConnection(IUnknown* source, REFIID events, IUnknown* sink);
    virtual ~CEventConnection();
    CEventConnection(const CEventConnection&) = delete;
    CEventConnection& operator=(const CEventConnection&) = delete;

    bool IsAdvised() const { return m_cookie != 0; }
    // Whether the middleware that held the sink has gone (it ended, or was restarted): such a
    // connection hears nothing again and must be made anew. Asks the middleware once.
    bool IsLost() const;

private:
    CComRef<IConnectionPoint> FindConnectionPoint() const;

    CComRef<IUnknown> m_source;
    CComRef<IUnknown> m_sink;
    IID m_events;
    DWORD m_cookie = 0;
};

// A connection of a sink it makes for a handler (a sink over IUnknownImpl). The sink is cut off its
// handler when the connection ends, so that a middleware still holding it reaches nothing that
// has gone.
template <class TSink> class CSinkConnection : public CEventConnection
{
public:
    CSinkConnection(IUnknown* source, typename TSink::Handler* handler)
        : CSinkConnection(source, CComRef<TSink>::Adopt(new TSink(handler)))
    {}
    ~CSinkConnection() override { m_sink->DetachHandler(); }

private:
    using Events = typename TSink::Events;

    CSinkConnection(IUnknown* source, CComRef<TSink> sink)
        : CEventConnection(source, __uuidof(Events), sink.Get()), m_sink(std::move(sink))
    {}

    CComRef<TSink> m_sink;
};

// The answer of an object whose process or apartment is gone for good.
bool IsDisconnection(HRESULT hr);
