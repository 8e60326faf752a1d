/*
 * Turns the middleware's COM event calls into plain handler calls. The template supplies identity
 * and lifetime once, and each sink adds the methods of its own event interface, passing the
 * arguments on unchanged. An event method answers S_OK whether or not there is a handler. The
 * handler is a bare pointer the sink does not own, so it must stay valid for as long as events can
 * arrive.
 */
#pragma once

#include "SysTray/EventHandlers.h"

#include "VmMwApi.h"

// A COM object for one event interface that passes each event to its handler. It starts with one
// reference, the creator's; the middleware holds another while it is advised. Used from one
// thread only, so the count is a plain integer.
template <class TEvents, class THandler> class IUnknownImpl : public TEvents
{
public:
    explicit IUnknownImpl(THandler* handler) : m_handler(handler) {}
    IUnknownImpl(const IUnknownImpl&) = delete;
    IUnknownImpl& operator=(const IUnknownImpl&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(TEvents))) {
            *out = static_cast<TEvents*>(this);
            // The caller gets a reference of its own and gives it back with Release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ULONG(++m_refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied first, because m_refs no longer exists once the object has deleted
        // itself.
        const LONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return ULONG(refs);
    }

protected:
    // Virtual, because Release deletes through this base while the object is a sink derived from
    // it.
    virtual ~IUnknownImpl() = default;

    // May be null; events are then accepted and dropped.
    THandler* m_handler;

private:
    LONG m_refs = 1;
};

class CDpiEventSink : public IUnknownImpl<_IDPIEvents, IDpiEventHandler>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnDPIChanged(LONG x, LONG y) override
    {
        if (m_handler)
            m_handler->OnDpiChanged(x, y);
        return S_OK;
    }
};

class CProfileEventSink : public IUnknownImpl<_IProfileManagerEvents, IProfileEventHandler>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnActiveProfileChanged(LONG value) override
    {
        if (m_handler)
            m_handler->OnProfileChanged(value);
        return S_OK;
    }
};

class CMacroEventSink : public IUnknownImpl<_IOTFMacroRecordingEvents, IMacroEventHandler>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnRecordStart() override
    {
        if (m_handler)
            m_handler->OnRecordStart();
        return S_OK;
    }
    STDMETHODIMP OnRecordEnd() override
    {
        if (m_handler)
            m_handler->OnRecordEnd();
        return S_OK;
    }
    STDMETHODIMP OnRecordAssign(LONG type, LONG key) override
    {
        if (m_handler)
            m_handler->OnRecordAssign(type, key);
        return S_OK;
    }
    STDMETHODIMP OnRecordCancel() override
    {
        if (m_handler)
            m_handler->OnRecordCancel();
        return S_OK;
    }
};

class CLaunchAppEventSink : public IUnknownImpl<_IApplicationEvent, ILaunchAppEventHandler>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnApplicationEvent(LONG action, LPCWSTR path) override
    {
        if (m_handler)
            m_handler->OnLaunchApp(action, path);
        return S_OK;
    }
};
