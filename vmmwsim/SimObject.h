// The IUnknown of every simulator object: reference counting, QueryInterface over the listed
// interfaces (each may be withheld by Offers) and the server lock that keeps the process alive.
#pragma once
#include <windows.h>
#include "ComRef.h"
#include "SimModule.h"

// Lets the server recognise its own objects among interface pointers handed back to it: a
// QueryInterface for kSelf answers only in the server's process, never through a proxy.
class SimIdentity
{
public:
    static constexpr IID kSelf = {0x648BA3F2, 0x8816, 0x41E5, {0xB7, 0x11, 0x72, 0x73, 0x86, 0x76, 0x34, 0x6A}};
    virtual ~SimIdentity() = default;
    virtual ULONG ReleaseIdentity() = 0;
};

// The server's own object of class T behind p, or nothing.
template <class T> ComRef<T> SimCast(IUnknown* p)
{
    SimIdentity* identity = nullptr;
    if (!p || FAILED(p->QueryInterface(SimIdentity::kSelf, reinterpret_cast<void**>(&identity))))
        return ComRef<T>();
    T* object = dynamic_cast<T*>(identity);
    if (!object) {
        identity->ReleaseIdentity();
        return ComRef<T>();
    }
    return ComRef<T>::Adopt(object);
}

template <class... Interfaces> class SimObject : public SimIdentity, public Interfaces...
{
public:
    SimObject() { SimModule::Lock(); }
    SimObject(const SimObject&) = delete;
    SimObject& operator=(const SimObject&) = delete;
    ~SimObject() override { SimModule::Unlock(); }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (IsEqualIID(riid, IID_IUnknown))
            *object = static_cast<IUnknown*>(static_cast<First<Interfaces...>*>(this));
        else if (IsEqualIID(riid, kSelf))
            *object = static_cast<SimIdentity*>(this);
        else
            Find<Interfaces...>(riid, object);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs_); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG refs = --refs_;
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

    ULONG ReleaseIdentity() override { return Release(); }

protected:
    // Whether the object answers QueryInterface for one of its interfaces just now.
    virtual bool Offers(REFIID) { return true; }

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

    LONG refs_ = 1;
};
