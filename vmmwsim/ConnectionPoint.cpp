#include "ConnectionPoint.h"
#include <olectl.h>
#include "Sim.h"

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* container, std::wstring source, REFIID iid)
    : source_(std::move(source)), iid_(iid)
{
    container->AddRef();
    container_ = ComRef<IConnectionPointContainer>::Adopt(container);
}

HRESULT ConnectionPoint::Find(IConnectionPointContainer* container, const std::wstring& source,
                              std::initializer_list<IID> events, REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    HRESULT hr = Sim::Get().Enter(L"IConnectionPointContainer::FindConnectionPoint");
    if (FAILED(hr))
        return hr;
    for (const IID& event : events) {
        if (IsEqualIID(event, riid)) {
            *point = new ConnectionPoint(container, source, riid);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = iid_;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    container_->AddRef();
    *container = container_.Get();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    HRESULT hr = Sim::Get().Enter(L"IConnectionPoint::Advise");
    if (FAILED(hr))
        return hr;
    return Sim::Get().Events().Advise(source_, iid_, sink, cookie);
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie)
{
    HRESULT hr = Sim::Get().Enter(L"IConnectionPoint::Unadvise");
    if (FAILED(hr))
        return hr;
    return Sim::Get().Events().Unadvise(source_, iid_, cookie);
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}
