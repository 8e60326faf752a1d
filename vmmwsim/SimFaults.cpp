#include "SimFaults.h"

void SimFaults::Add(const std::wstring& method, LONG nth, HRESULT hr)
{
    faults_[method] = {nth, hr, 0};
}

void SimFaults::Clear()
{
    faults_.clear();
    absent_.clear();
    middlewareAbsent = false;
}

HRESULT SimFaults::Check(const wchar_t* method)
{
    auto it = faults_.find(method);
    if (it == faults_.end())
        return S_OK;
    Fault& fault = it->second;
    ++fault.calls;
    if (fault.nth == 0 || fault.calls == fault.nth)
        return fault.hr;
    return S_OK;
}

void SimFaults::SetAbsent(const std::wstring& feature, bool absent)
{
    if (absent)
        absent_.insert(feature);
    else
        absent_.erase(feature);
}

bool SimFaults::IsAbsent(const wchar_t* feature) const
{
    return absent_.count(feature) != 0;
}
