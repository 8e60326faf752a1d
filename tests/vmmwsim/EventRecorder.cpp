/*
 * Turns each incoming event into one line of text and keeps the lines in arrival order, so that a
 * test can compare them with the lines it expects. Every handler formats its arguments through
 * Add, which also notes the calling thread, and reports success to the caller. The reference count
 * and the list have no lock, so calls must not overlap.
 */
#include "tests/vmmwsim/EventRecorder.h"
#include <cstdarg>
#include <cwchar>

bool CEventRecorder::Has(const std::wstring& event) const
{
    for (const std::wstring& e : m_events)
        if (e == event)
            return true;
    return false;
}

STDMETHODIMP CEventRecorder::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // COM compares objects by their IUnknown pointer, so this request gets the same base that
    // Unknown() hands out.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID__IProfileManagerEvents))
        *object = static_cast<_IProfileManagerEvents*>(this);
    else if (IsEqualIID(riid, IID__IOTFMacroRecordingEvents))
        *object = static_cast<_IOTFMacroRecordingEvents*>(this);
    else if (IsEqualIID(riid, IID__IApplicationEvent))
        *object = static_cast<_IApplicationEvent*>(this);
    else if (IsEqualIID(riid, IID__IDPIEvents))
        *object = static_cast<_IDPIEvents*>(this);
    else if (IsEqualIID(riid, IID__IDPIEvents2))
        *object = static_cast<_IDPIEvents2*>(this);
    else if (IsEqualIID(riid, IID__ISensitivityScalerEvents))
        *object = static_cast<_ISensitivityScalerEvents*>(this);
    else if (IsEqualIID(riid, IID__IKeyboardRedirectorEvents))
        *object = static_cast<_IKeyboardRedirectorEvents*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CEventRecorder::Release()
{
    // The count is copied first because the member is gone after the delete.
    ULONG refs = --m_refs;
    if (refs == 0)
        delete this;
    return refs;
}

void CEventRecorder::Add(const wchar_t* format, ...)
{
    // A call on a foreign thread is still recorded; it just clears the flag for good.
    if (GetCurrentThreadId() != m_thread)
        m_allOnOwnThread = false;
    wchar_t text[512];
    va_list args;
    va_start(args, format);
    vswprintf(text, 512, format, args);
    va_end(args);
    m_events.push_back(text);
}

STDMETHODIMP CEventRecorder::OnActiveProfileChanged(LONG value)
{
    Add(L"profile %ld", value);
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnRecordStart()
{
    Add(L"record start");
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnRecordEnd()
{
    Add(L"record end");
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnRecordAssign(LONG type, LONG key)
{
    Add(L"record assign %ld 0x%lX", type, key);
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnRecordCancel()
{
    Add(L"record cancel");
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnApplicationEvent(LONG action, LPCWSTR path)
{
    // A null path must not reach %ls, so it is recorded as (null).
    Add(L"application %ld %ls", action, path ? path : L"(null)");
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnDPIChanged(LONG x, LONG y)
{
    Add(L"dpi %ld %ld", x, y);
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnDPIChanged2(LONG flags, LONG value)
{
    Add(L"dpi2 %ld %ld", flags, value);
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnScaleChanged(LONG x, LONG y)
{
    Add(L"scale %ld %ld", x, y);
    return S_OK;
}
STDMETHODIMP CEventRecorder::OnKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WPARAM and LPARAM change size with the platform, so both are widened to match %llX.
    Add(L"key 0x%X 0x%llX 0x%llX", message, static_cast<unsigned long long>(wParam),
        static_cast<unsigned long long>(lParam));
    return S_OK;
}
