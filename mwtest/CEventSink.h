#pragma once

#include "mwtest/CSinkConnection.h"

#include <unknwn.h>

#include <utility>

// The pattern of the program's separately allocated event sinks: created with new, with one
// reference, by the page they report to; deleted by the last Release. A sink acts on its page
// only while the page is set, and the page clears it before letting go, so a middleware that
// still holds the sink never reaches a page that has gone.
template <class TEvents, class TPage> class CEventSink : public TEvents
{
public:
    CEventSink(const CEventSink&) = delete;
    CEventSink& operator=(const CEventSink&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, m_iid)) {
            *object = static_cast<TEvents*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return refs;
    }

    void DetachPage() { m_page = nullptr; }

protected:
    CEventSink(REFIID iid, TPage* page) : m_iid(iid), m_page(page) {}
    virtual ~CEventSink() = default;

    const IID m_iid;
    TPage* m_page;

private:
    LONG m_refs = 1;
};

// One sink of a page, advised on a middleware object until Disconnect.
template <class TSink> class CAdvisedSink
{
public:
    CAdvisedSink() = default;
    CAdvisedSink(const CAdvisedSink&) = delete;
    CAdvisedSink& operator=(const CAdvisedSink&) = delete;
    ~CAdvisedSink() { Disconnect(); }

    bool Exists() const { return m_sink != nullptr; }
    // Takes over the new sink's one reference and advises it on source's connection point.
    void Connect(IUnknown* source, REFIID events, TSink* sink)
    {
        Disconnect();
        m_sink = sink;
        m_connection.Connect(source, events, sink);
    }
    // Unadvises, cuts the sink off its page and lets go of it.
    void Disconnect()
    {
        m_connection.Disconnect();
        if (m_sink) {
            m_sink->DetachPage();
            std::exchange(m_sink, nullptr)->Release();
        }
    }

private:
    TSink* m_sink = nullptr;
    CSinkConnection m_connection;
};
