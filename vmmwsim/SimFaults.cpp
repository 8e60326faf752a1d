/*
 * Keeps the injected faults, answers and absent features by name until they are replaced or
 * cleared. Check is more than a query: it counts the call, so it has to run once for each
 * simulated call or the n-th call is missed.
 */
#include "vmmwsim/SimFaults.h"

void CSimFaults::Add(const std::wstring& method, LONG nth, HRESULT hr)
{
    // Replaces an earlier fault of the same method and starts its count again at 0.
    m_faults[method] = {nth, hr, 0};
}

void CSimFaults::Clear()
{
    m_faults.clear();
    m_answers.clear();
    m_absent.clear();
    middlewareAbsent = false;
}

HRESULT CSimFaults::Check(const wchar_t* method)
{
    auto it = m_faults.find(method);
    if (it == m_faults.end())
        return S_OK;
    Fault& fault = it->second;
    // With nth 3, calls 1 and 2 pass, call 3 fails and call 4 passes again; the entry stays and
    // goes on counting.
    ++fault.calls;
    if (fault.nth == 0 || fault.calls == fault.nth)
        return fault.hr;
    return S_OK;
}

void CSimFaults::SetAnswer(const std::wstring& method, LONG value)
{
    m_answers[method] = value;
}

bool CSimFaults::Answer(const wchar_t* method, LONG& value) const
{
    auto it = m_answers.find(method);
    if (it == m_answers.end())
        return false;
    value = it->second;
    return true;
}

void CSimFaults::SetAbsent(const std::wstring& feature, bool absent)
{
    if (absent)
        m_absent.insert(feature);
    else
        m_absent.erase(feature);
}

bool CSimFaults::IsAbsent(const wchar_t* feature) const
{
    return m_absent.count(feature) != 0;
}
