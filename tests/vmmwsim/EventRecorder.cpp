#include "EventRecorder.h"
#include <cstdarg>
#include <cwchar>

bool EventRecorder::Has(const std::wstring& event) const
{
    for (const std::wstring& e : events_)
        if (e == event)
            return true;
    return false;
}

STDMETHODIMP EventRecorder::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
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

STDMETHODIMP_(ULONG) EventRecorder::Release()
{
    ULONG refs = --refs_;
    if (refs == 0)
        delete this;
    return refs;
}

void EventRecorder::Add(const wchar_t* format, ...)
{
    if (GetCurrentThreadId() != thread_)
        allOnOwnThread_ = false;
    wchar_t text[512];
    va_list args;
    va_start(args, format);
    vswprintf(text, 512, format, args);
    va_end(args);
    events_.push_back(text);
}

STDMETHODIMP EventRecorder::OnActiveProfileChanged(LONG value)
{
    Add(L"profile %ld", value);
    return S_OK;
}
STDMETHODIMP EventRecorder::OnRecordStart()
{
    Add(L"record start");
    return S_OK;
}
STDMETHODIMP EventRecorder::OnRecordEnd()
{
    Add(L"record end");
    return S_OK;
}
STDMETHODIMP EventRecorder::OnRecordAssign(LONG type, LONG key)
{
    Add(L"record assign %ld 0x%lX", type, key);
    return S_OK;
}
STDMETHODIMP EventRecorder::OnRecordCancel()
{
    Add(L"record cancel");
    return S_OK;
}
STDMETHODIMP EventRecorder::OnApplicationEvent(LONG action, LPCWSTR path)
{
    Add(L"application %ld %ls", action, path ? path : L"(null)");
    return S_OK;
}
STDMETHODIMP EventRecorder::OnDPIChanged(LONG x, LONG y)
{
    Add(L"dpi %ld %ld", x, y);
    return S_OK;
}
STDMETHODIMP EventRecorder::OnDPIChanged2(LONG flags, LONG value)
{
    Add(L"dpi2 %ld %ld", flags, value);
    return S_OK;
}
STDMETHODIMP EventRecorder::OnScaleChanged(LONG x, LONG y)
{
    Add(L"scale %ld %ld", x, y);
    return S_OK;
}
STDMETHODIMP EventRecorder::OnKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    Add(L"key 0x%X 0x%llX 0x%llX", message, static_cast<unsigned long long>(wParam),
        static_cast<unsigned long long>(lParam));
    return S_OK;
}
