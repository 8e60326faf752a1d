#include "tests/keyboard/TaskMemoryCounter.h"

STDMETHODIMP CTaskMemoryCounter::QueryInterface(REFIID riid, void** object)
{
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMallocSpy)) {
        *object = static_cast<IMallocSpy*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(void*) CTaskMemoryCounter::PostAlloc(void* actual)
{
    if (actual)
        ++m_outstanding;
    return actual;
}

STDMETHODIMP_(void*) CTaskMemoryCounter::PreFree(void* request, BOOL spied)
{
    if (request && spied)
        --m_outstanding;
    return request;
}

STDMETHODIMP_(SIZE_T) CTaskMemoryCounter::PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL spied)
{
    if (request && spied)
        --m_outstanding;
    *newRequest = request;
    return size;
}

STDMETHODIMP_(void*) CTaskMemoryCounter::PostRealloc(void* actual, BOOL)
{
    if (actual)
        ++m_outstanding;
    return actual;
}
