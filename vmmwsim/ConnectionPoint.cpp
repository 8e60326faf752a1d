/*
 * Passes a client's Advise and Unadvise to the event hub under a source name and an event IID. The
 * object holds no sinks itself, so Find can make a new point for each request, and a cookie got
 * through one point can be given back through another of the same source and event.
 */
#include "vmmwsim/ConnectionPoint.h"
#include <olectl.h>
#include "vmmwsim/Sim.h"

CConnectionPoint::CConnectionPoint(IConnectionPointContainer* container, std::wstring source, REFIID iid)
    : m_source(std::move(source)), m_iid(iid)
{
    // Adopt takes over a reference without adding one, so it is added here first; otherwise the
    // final release would use up a reference belonging to someone else.
    container->AddRef();
    m_container = CComRef<IConnectionPointContainer>::Adopt(container);
}

HRESULT CConnectionPoint::Find(IConnectionPointContainer* container, const std::wstring& source,
                               std::initializer_list<IID> events, REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    HRESULT hr = CSim::Get().Enter(L"IConnectionPointContainer::FindConnectionPoint");
    if (FAILED(hr))
        return hr;
    for (const IID& event : events) {
        if (IsEqualIID(event, riid)) {
            *point = new CConnectionPoint(container, source, riid);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    // This reference is the caller's to release, apart from the one the point holds.
    m_container->AddRef();
    *container = m_container.Get();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    HRESULT hr = CSim::Get().Enter(L"IConnectionPoint::Advise");
    if (FAILED(hr))
        return hr;
    return CSim::Get().Events().Advise(m_source, m_iid, sink, cookie);
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie)
{
    HRESULT hr = CSim::Get().Enter(L"IConnectionPoint::Unadvise");
    if (FAILED(hr))
        return hr;
    return CSim::Get().Events().Unadvise(m_source, m_iid, cookie);
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}
