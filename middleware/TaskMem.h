#pragma once

#include <objbase.h>

#include <utility>

// Owns a block or string of COM task memory and frees it with CoTaskMemFree when it goes.
template <class T> class CTaskMem
{
public:
    CTaskMem() = default;
    explicit CTaskMem(T* block) : m_ptr(block) {}
    CTaskMem(const CTaskMem&) = delete;
    CTaskMem& operator=(const CTaskMem&) = delete;
    CTaskMem(CTaskMem&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    CTaskMem& operator=(CTaskMem&& other) noexcept
    {
        if (this != &other) {
            Free();
            m_ptr = std::exchange(other.m_ptr, nullptr);
        }
        return *this;
    }
    ~CTaskMem() { Free(); }

    // A zero-filled block of the given size; empty when the allocation fails.
    static CTaskMem Allocate(SIZE_T bytes)
    {
        T* block = static_cast<T*>(CoTaskMemAlloc(bytes));
        if (block)
            ZeroMemory(block, bytes);
        return CTaskMem(block);
    }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    // For out parameters: frees the current block first.
    T** Put()
    {
        Free();
        return &m_ptr;
    }

    void Free()
    {
        if (m_ptr)
            CoTaskMemFree(std::exchange(m_ptr, nullptr));
    }

private:
    T* m_ptr = nullptr;
};
