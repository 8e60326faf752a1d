// Faults that tests and vmmwctl inject: a method that fails (every call, or only its n-th call
// from now on) with a chosen HRESULT, a getter that answers a value of the test's choosing,
// features that are absent, and a middleware that is absent.
#pragma once
#include <windows.h>
#include <map>
#include <set>
#include <string>

class CSimFaults
{
public:
    // nth 0: every call fails; nth n: only the n-th call from now on fails.
    void Add(const std::wstring& method, LONG nth, HRESULT hr);
    void Clear();
    // S_OK, or the HRESULT that this call of method must fail with.
    HRESULT Check(const wchar_t* method);

    // The getters whose answer can be injected.
    static constexpr const wchar_t* kRateGetter = L"IPollingRate::GetRate";
    void SetAnswer(const std::wstring& method, LONG value);
    // True, with the value, when method's answer was injected.
    bool Answer(const wchar_t* method, LONG& value) const;

    void SetAbsent(const std::wstring& feature, bool absent);
    bool IsAbsent(const wchar_t* feature) const;

    bool middlewareAbsent = false;

private:
    struct Fault
    {
        LONG nth;
        HRESULT hr;
        LONG calls;
    };
    std::map<std::wstring, Fault> m_faults;
    std::map<std::wstring, LONG> m_answers;
    std::set<std::wstring> m_absent;
};
