#pragma once

#include <objidl.h>

#include <atomic>

// Counts the COM task memory blocks of the process that are allocated and not yet freed, from its
// registration on: the device layer must free every string and block the middleware returns.
class CTaskMemoryCounter : public IMallocSpy
{
public:
    bool Start() { return SUCCEEDED(CoRegisterMallocSpy(this)); }
    void Stop() { CoRevokeMallocSpy(); }
    long Outstanding() const { return m_outstanding.load(); }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T request) override { return request; }
    STDMETHODIMP_(void*) PostAlloc(void* actual) override;
    STDMETHODIMP_(void*) PreFree(void* request, BOOL spied) override;
    STDMETHODIMP_(void) PostFree(BOOL) override {}
    STDMETHODIMP_(SIZE_T) PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL spied) override;
    STDMETHODIMP_(void*) PostRealloc(void* actual, BOOL spied) override;
    STDMETHODIMP_(void*) PreGetSize(void* request, BOOL) override { return request; }
    STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T actual, BOOL) override { return actual; }
    STDMETHODIMP_(void*) PreDidAlloc(void* request, BOOL) override { return request; }
    STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    STDMETHODIMP_(void) PreHeapMinimize() override {}
    STDMETHODIMP_(void) PostHeapMinimize() override {}

private:
    std::atomic<long> m_outstanding{0};
};
