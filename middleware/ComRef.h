#pragma once

#include <unknwn.h>

#include <utility>

// Owns one reference to a COM object and releases it when it goes.
template <class T> class CComRef
{
public:
    CComRef() = default;
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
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
