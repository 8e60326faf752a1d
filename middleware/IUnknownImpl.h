#pragma once

#include <unknwn.h>

// The answer of a sink's QueryInterface: the sink itself, with a reference more, for IUnknown and
// for its event interface; nothing for any other.
template <class TEvents> HRESULT QueryEventInterface(TEvents* sink, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(TEvents))) {
        *object = sink;
        sink->AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// A middleware event sink allocated on its own: a COM object for one event interface that passes
// each event on to its handler. It starts with one reference, its maker's; the middleware holds
// more while the sink is advised, so the sink can outlive its handler. Whoever lets the handler go
// detaches it first, and the sink then answers every event and passes it nowhere.
template <class TEvents, class THandler> class IUnknownImpl : public TEvents
{
public:
    using Events = TEvents;
    using Handler = THandler;

    explicit IUnknownImpl(THandler* handler) : m_handler(handler) {}
    IUnknownImpl(const IUnknownImpl&) = delete;
    IUnknownImpl& operator=(const IUnknownImpl&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return QueryEventInterface<TEvents>(this, iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ULONG(InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return ULONG(refs);
    }

    void DetachHandler() { m_handler = nullptr; }

protected:
    virtual ~IUnknownImpl() = default;

    THandler* m_handler;

private:
    LONG m_refs = 1;
};
