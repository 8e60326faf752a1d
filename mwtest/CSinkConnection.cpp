/*
 * Subscribes a sink to a source's connection point and keeps the point and cookie needed to end
 * the subscription.
 */
#include "mwtest/CSinkConnection.h"

BOOL CSinkConnection::Connect(IUnknown* source, REFIID events, IUnknown* sink)
{
    // An earlier subscription is dropped even if the new one then fails.
    Disconnect();
    CComRef<IConnectionPointContainer> container;
    if (!source || !sink || FAILED(source->QueryInterface(IID_IConnectionPointContainer, container.PutVoid())))
        return FALSE;
    CComRef<IConnectionPoint> point;
    DWORD cookie = 0;
    if (FAILED(container->FindConnectionPoint(events, point.Put())) || FAILED(point->Advise(sink, &cookie)))
        return FALSE;
    // The members are set only after Advise succeeded, so a failed attempt leaves the object
    // unconnected.
    m_point = std::move(point);
    m_cookie = cookie;
    return TRUE;
}

void CSinkConnection::Disconnect()
{
    if (m_point && m_cookie)
        m_point->Unadvise(m_cookie);
    m_cookie = 0;
    m_point.Release();
}
