// An owning COM interface pointer: releases what it holds.
#pragma once
#include <unknwn.h>
#include <utility>

template <class T> class ComRef
{
public:
    ComRef() = default;
    ComRef(const ComRef& other) : p_(other.p_)
    {
        if (p_)
            p_->AddRef();
    }
    ComRef(ComRef&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    ~ComRef() { Reset(); }
    ComRef& operator=(ComRef other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }

    // Takes over a reference the caller already owns.
    static ComRef Adopt(T* p)
    {
        ComRef ref;
        ref.p_ = p;
        return ref;
    }

    void Reset()
    {
        if (p_) {
            T* p = p_;
            p_ = nullptr;
            p->Release();
        }
    }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T** Out()
    {
        Reset();
        return &p_;
    }
    // Hands the reference to the caller.
    T* Detach()
    {
        T* p = p_;
        p_ = nullptr;
        return p;
    }

private:
    T* p_ = nullptr;
};
