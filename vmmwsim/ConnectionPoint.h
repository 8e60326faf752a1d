// A connection point of one event source: Advise and Unadvise go to the event hub under the
// source's name, so any object of the same source reaches the same sinks.
#pragma once
#include <ocidl.h>
#include <initializer_list>
#include <string>
#include "vmmwsim/SimObject.h"

class CConnectionPoint : public CSimObject<IConnectionPoint>
{
public:
    // The container's FindConnectionPoint: a point when riid is one of the source's events.
    static HRESULT Find(IConnectionPointContainer* container, const std::wstring& source,
                        std::initializer_list<IID> events, REFIID riid, IConnectionPoint** point);

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

private:
    CConnectionPoint(IConnectionPointContainer* container, std::wstring source, REFIID iid);

    CComRef<IConnectionPointContainer> m_container;
    std::wstring m_source;
    IID m_iid;
};
