/* The marshalling halves of the middleware methods declared [local] with a [call_as] twin:
   the _Proxy functions run in the caller's process and turn the caller's form into the wire
   form, the _Stub functions run in the middleware's process and turn it back. */
#include <string.h>
#include "VmMwApi.h"

/* The caller's buffer holds *size bytes; the wire carries exactly that many, so a property
   larger than the buffer can only report its size, never overrun the buffer. */
HRESULT CALLBACK IProfileProperties_GetProperty_Proxy(IProfileProperties* This, ULONG id, ULONG reserved1, BYTE* data,
                                                      ULONG reserved2, ULONG* size)
{
    BYTE none = 0;
    ULONG capacity;
    ULONG returned = 0;
    HRESULT hr;
    (void)reserved1;
    (void)reserved2;
    if (!size)
        return E_POINTER;
    capacity = *size;
    if (!data) {
        if (capacity)
            return E_POINTER;
        data = &none;
    }
    hr = IProfileProperties_RemoteGetProperty_Proxy(This, id, capacity, data, &returned);
    *size = returned;
    return hr;
}

HRESULT __RPC_STUB IProfileProperties_GetProperty_Stub(IProfileProperties* This, ULONG id, ULONG capacity, BYTE* data,
                                                       ULONG* size)
{
    if (capacity)
        memset(data, 0, capacity);
    *size = capacity;
    return This->lpVtbl->GetProperty(This, id, 0, data, 0, size);
}

static BOOL IsWholeEventBlock(const BYTE* block, ULONG size)
{
    const MACRO_EVENTS* events = (const MACRO_EVENTS*)block;
    if (!block || size < sizeof(MACRO_EVENTS))
        return FALSE;
    return events->count <= (0x7FFFFFFF - sizeof(MACRO_EVENTS)) / sizeof(MACRO_EVENT)
        && MACRO_EVENTS_SIZE(events->count) == size;
}

HRESULT CALLBACK IMacro_GetEvents_Proxy(IMacro* This, MACRO_EVENTS** events)
{
    ULONG size = 0;
    BYTE* block = NULL;
    HRESULT hr;
    if (!events)
        return E_POINTER;
    *events = NULL;
    hr = IMacro_RemoteGetEvents_Proxy(This, &size, &block);
    if (SUCCEEDED(hr) && !IsWholeEventBlock(block, size))
        hr = RPC_E_INVALID_DATA;
    if (FAILED(hr)) {
        CoTaskMemFree(block);
        return hr;
    }
    *events = (MACRO_EVENTS*)block;
    return hr;
}

HRESULT __RPC_STUB IMacro_GetEvents_Stub(IMacro* This, ULONG* size, BYTE** block)
{
    MACRO_EVENTS* events = NULL;
    HRESULT hr = This->lpVtbl->GetEvents(This, &events);
    *size = 0;
    *block = NULL;
    if (FAILED(hr) || !events) {
        CoTaskMemFree(events);
        return FAILED(hr) ? hr : E_UNEXPECTED;
    }
    *size = (ULONG)MACRO_EVENTS_SIZE(events->count);
    *block = (BYTE*)events;
    return hr;
}

HRESULT CALLBACK IMacro_SetEvents_Proxy(IMacro* This, const MACRO_EVENTS* events)
{
    if (!events)
        return E_POINTER;
    if (events->count > (0x7FFFFFFF - sizeof(MACRO_EVENTS)) / sizeof(MACRO_EVENT))
        return E_INVALIDARG;
    return IMacro_RemoteSetEvents_Proxy(This, (ULONG)MACRO_EVENTS_SIZE(events->count), (const BYTE*)events);
}

/* The block is copied so that the middleware sees it aligned and in its own memory. */
HRESULT __RPC_STUB IMacro_SetEvents_Stub(IMacro* This, ULONG size, const BYTE* block)
{
    MACRO_EVENTS* events;
    HRESULT hr;
    if (!IsWholeEventBlock(block, size))
        return E_INVALIDARG;
    events = (MACRO_EVENTS*)CoTaskMemAlloc(size);
    if (!events)
        return E_OUTOFMEMORY;
    memcpy(events, block, size);
    hr = This->lpVtbl->SetEvents(This, events);
    CoTaskMemFree(events);
    return hr;
}
