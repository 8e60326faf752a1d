// The IUnknown of every simulator object: reference counting, QueryInterface over the listed
// interfaces (each may be withheld by Offers) and the server lock that keeps the process alive.
#pragma once
#include <windows.h>
#include "middleware/ComRef.h"
#include "vmmwsim/SimModule.h"
#include "vmmwsim/SimPins.h"

// Lets the server recognise its own objects among interface pointers handed back to it: a
// QueryInterface for kSelf answers only in the server's process, never through a proxy.
class CSimIdentity
{
public:
    static constexpr IID kSelf = {0x648BA3F2, 0x8816, 0x41E5, {0xB7, 0x11, 0x72, 0x73, 0x86, 0x76, 0x34, 0x6A}};
    virtual ~CSimIdentity() = default;
    virtual ULONG ReleaseIdentity() = 0;
    // The server keeps the object for its whole life (vmmwsim/SimPins.h): from now on it holds the
    // server up only while a client holds it.
    virtual void Pinned() = 0;
};

// The server's own object of class T behind p, or nothing.
template <class T> CComRef<T> SimCast(IUnknown* p)
{
    CSimIdentity* identity = nullptr;
    if (!p || FAILED(p->QueryInterface(CSimIdentity::kSelf, reinterpret_cast<void**>(&identity))))
        return CComRef<T>();
    T* object = dynamic_cast<T*>(identity);
    if (!object) {
        identity->ReleaseIdentity();
        return CComRef<T>();
    }
    return CComRef<T>::Adopt(object);
}

// COM tells every object when the first client takes a reference to it and when the last lets
// go (IExternalConnection). An object holds the server up while it lives, and a pinned one,
// which lives as long as the server, while a client holds it.
template <class... Interfaces> class CSimObject : public CSimIdentity, public IExternalConnection, public Interfaces...
{
public:
    CSimObject() { CSimModule::Lock(); }
    CSimObject(const CSimObject&) = delete;
    CSimObject& operator=(const CSimObject&) = delete;
    ~CSimObject() override
    {
        if (m_holdsServer)
            CSimModule::Unlock();
    }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (IsEqualIID(riid, IID_IUnknown))
            *object = static_cast<IUnknown*>(static_cast<First<Interfaces...>*>(this));
        else if (IsEqualIID(riid, kSelf))
            *object = static_cast<CSimIdentity*>(this);
        else if (IsEqualIID(riid, IID_IExternalConnection))
            *object = static_cast<IExternalConnection*>(this);
        else {
            Find<Interfaces...>(riid, object);
            if (*object)
                CSimPins::Note(static_cast<IUnknown*>(*object), riid, Shared());
        }
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++m_refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

    ULONG ReleaseIdentity() override { return Release(); }

    void Pinned() override
    {
        m_pinned = true;
        UpdateHold();
    }

    STDMETHODIMP_(DWORD) AddConnection(DWORD type, DWORD) override
    {
        if (type & EXTCONN_STRONG) {
            m_clientHolds = true;
            UpdateHold();
        }
        return 1;
    }
    STDMETHODIMP_(DWORD) ReleaseConnection(DWORD type, DWORD, BOOL) override
    {
        if (type & EXTCONN_STRONG) {
            m_clientHolds = false;
            UpdateHold();
        }
        return 0;
    }

protected:
    // Whether the object answers QueryInterface for one of its interfaces just now.
    virtual bool Offers(REFIID) { return true; }
    // An object that every caller shares is never pinned itself (vmmwsim/SimPins.h): a pin would
    // keep COM answering QueryInterface for it after Offers has changed its mind.
    virtual bool Shared() const { return false; }

private:
    template <class T, class...> struct FirstOf
    {
        using Type = T;
    };
    template <class... T> using First = typename FirstOf<T...>::Type;

    template <class T, class... Rest> void Find(REFIID riid, void** object)
    {
        if (IsEqualIID(riid, __uuidof(T))) {
            if (Offers(riid))
                *object = static_cast<T*>(this);
            return;
        }
        if constexpr (sizeof...(Rest) > 0)
            Find<Rest...>(riid, object);
    }

    void UpdateHold()
    {
        const bool holds = !m_pinned || m_clientHolds;
        if (holds == m_holdsServer)
            return;
        m_holdsServer = holds;
        if (holds)
            CSimModule::Lock();
        else
            CSimModule::Unlock();
    }

    LONG m_refs = 1;
    bool m_pinned = false;
    bool m_clientHolds = false;
    bool m_holdsServer = true;
};
