#pragma once

#include <unknwn.h>

#include <utility>

// Owns one reference to a COM object and releases it when it goes; a copy holds a reference of its own.
template <class T> class CComRef
{
public:
    CComRef() = default;
    CComRef(const CComRef& other) : m_ptr(other.m_ptr)
    {
        if (m_ptr)
            m_ptr->AddRef();
    }
    CComRef& operator=(const CComRef& other)
    {
        if (other.m_ptr)
            other.m_ptr->AddRef();
        Release();
        m_ptr = other.m_ptr;
        return *this;
    }
    CComRef(CComRef&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    CComRef& operator=(CComRef&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_ptr = std::exchange(other.m_ptr, nullptr);
        }
        return *this;
    }
    ~CComRef() { Release(); }

    // Takes over a reference the caller already owns.
    static CComRef Adopt(T* object)
    {
        CComRef ref;
        ref.m_ptr = object;
        return ref;
    }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    // For out parameters: drops the current reference first.
    T** Put()
    {
        Release();
        return &m_ptr;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    void Release()
    {
        if (m_ptr)
            std::exchange(m_ptr, nullptr)->Release();
    }

private:
    T* m_ptr = nullptr;
};
