#include "middleware/EventConnection.h"

bool IsDisconnection(HRESULT hr)
{
    return hr == RPC_E_DISCONNECTED || hr == CO_E_OBJNOTCONNECTED || hr == RPC_E_SERVER_DIED
        || hr == RPC_E_SERVER_DIED_DNE || hr == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)
        || hr == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED);
}

CEventConnection::CEventConnection(IUnknown* source, REFIID events, IUnknown* sink) : m_events(events)
{
    if (source) {
        source->AddRef();
        *m_source.Put() = source;
    }
    if (sink) {
        sink->AddRef();
        *m_sink.Put() = sink;
    }
    CComRef<IConnectionPoint> point = FindConnectionPoint();
    if (point && m_sink && FAILED(point->Advise(m_sink.Get(), &m_cookie)))
        m_cookie = 0;
}

// The point is asked for again rather than kept: the connection holds no middleware object but
// the one it was given.
CEventConnection::~CEventConnection()
{
    if (m_cookie) {
        if (CComRef<IConnectionPoint> point = FindConnectionPoint())
            point->Unadvise(m_cookie);
    }
}

CComRef<IConnectionPoint> CEventConnection::FindConnectionPoint() const
{
    CComRef<IConnectionPoint> point;
    CComRef<IConnectionPointContainer> container;
    if (m_source && SUCCEEDED(m_source->QueryInterface(IID_IConnectionPointContainer, container.PutVoid())))
        container->FindConnectionPoint(m_events, point.Put());
    return point;
}

bool CEventConnection::IsLost() const
{
    if (!m_source)
        return false;
    // A call that reaches the middleware: a live one always has the container it was advised on,
    // and a failure of its own (a refused call) is no loss of the connection.
    CComRef<IConnectionPointContainer> container;
    if (FAILED(m_source->QueryInterface(IID_IConnectionPointContainer, container.PutVoid())))
        return true;
    CComRef<IConnectionPoint> point;
    return IsDisconnection(container->FindConnectionPoint(m_events, point.Put()));
}
