/*
 * Advises a sink on its source's connection point when the connection is made, and withdraws it by
 * the cookie kept from then when it ends; if a step fails the cookie stays zero and nothing is
 * withdrawn.
 */
#include "SysTray/EventConnection.h"

CEventConnection::CEventConnection(IUnknown* source, REFIID events, IUnknown* sink) : m_events(events)
{
    *m_sink.Put() = sink;
    if (source) {
        // The sink arrives with a reference to take over, but the source is only lent, so one is
        // added before it is stored.
        source->AddRef();
        *m_source.Put() = source;
    }
    if (CComRef<IConnectionPoint> point = FindConnectionPoint()) {
        if (FAILED(point->Advise(m_sink.Get(), &m_cookie)))
            m_cookie = 0;
    }
}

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

CDpiEventConnection::CDpiEventConnection(IDPI* source, IDpiEventHandler* handler)
    : CEventConnection(source, __uuidof(_IDPIEvents), new CDpiEventSink(handler))
{
    if (source)
        source->GetRange(&m_minimum, &m_maximum, &m_step);
}
