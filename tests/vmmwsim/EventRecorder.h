// A sink for every middleware event interface that writes down, in order, each event it
// receives and whether it arrived on the thread that made the recorder.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "VmMwApi.h"

// Each of the seven bases brings its own IUnknown methods, and one override of each serves them
// all. A reference taken through any of the interfaces therefore counts toward the same m_refs.
class CEventRecorder : public _IProfileManagerEvents,
                       public _IOTFMacroRecordingEvents,
                       public _IApplicationEvent,
                       public _IDPIEvents,
                       public _IDPIEvents2,
                       public _ISensitivityScalerEvents,
                       public _IKeyboardRedirectorEvents
{
public:
    // Construct the recorder on the thread that is to receive the events, since Add compares
    // against this one.
    CEventRecorder() : m_thread(GetCurrentThreadId()) {}
    virtual ~CEventRecorder() = default;

    // The pointer is lent without an AddRef. The cast names one base, as a plain conversion to
    // IUnknown would be ambiguous.
    IUnknown* Unknown() { return static_cast<_IProfileManagerEvents*>(this); }
    // This is the live list, which grows with later events; copy it to keep a state.
    const std::vector<std::wstring>& Events() const { return m_events; }
    bool AllOnOwnThread() const { return m_allOnOwnThread; }
    bool Has(const std::wstring& event) const;

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP OnActiveProfileChanged(LONG value) override;
    STDMETHODIMP OnRecordStart() override;
    STDMETHODIMP OnRecordEnd() override;
    STDMETHODIMP OnRecordAssign(LONG type, LONG key) override;
    STDMETHODIMP OnRecordCancel() override;
    STDMETHODIMP OnApplicationEvent(LONG action, LPCWSTR path) override;
    STDMETHODIMP OnDPIChanged(LONG x, LONG y) override;
    STDMETHODIMP OnDPIChanged2(LONG flags, LONG value) override;
    STDMETHODIMP OnScaleChanged(LONG x, LONG y) override;
    STDMETHODIMP OnKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Add(const wchar_t* format, ...);

    // The creator owns this first reference, which is why tests wrap a new recorder with Adopt.
    ULONG m_refs = 1;
    DWORD m_thread;
    bool m_allOnOwnThread = true;
    std::vector<std::wstring> m_events;
};
