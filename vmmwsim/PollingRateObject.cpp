/*
 * Serves the polling rate from the device's stored interval code, while the list of supported
 * rates is given in hertz. The getters test their out pointers before SIM_ENTER, so a null pointer
 * fails without a log entry.
 */
#include "vmmwsim/PollingRateObject.h"
#include <cstring>
#include "vmmwsim/Sim.h"

namespace {
const LONG kRates[] = {125, 250, 500, 1000};
}

STDMETHODIMP CPollingRateObject::GetSupportedRates(ULONG* count, LONG** rates)
{
    if (!count || !rates)
        return E_POINTER;
    *count = 0;
    *rates = nullptr;
    SIM_ENTER(L"IPollingRate::GetSupportedRates", m_device);
    *rates = static_cast<LONG*>(CoTaskMemAlloc(sizeof(kRates)));
    if (!*rates)
        return E_OUTOFMEMORY;
    memcpy(*rates, kRates, sizeof(kRates));
    *count = sizeof(kRates) / sizeof(kRates[0]);
    return S_OK;
}

STDMETHODIMP CPollingRateObject::GetRate(LONG* code)
{
    if (!code)
        return E_POINTER;
    SIM_ENTER(CSimFaults::kRateGetter, m_device);
    // An injected answer replaces the value for this call only; the stored code is the fallback.
    if (!CSim::Get().Faults().Answer(CSimFaults::kRateGetter, *code))
        *code = CSim::Get().Device(m_device).pollingCode;
    return S_OK;
}

STDMETHODIMP CPollingRateObject::SetRate(LONG code)
{
    SIM_ENTER(L"IPollingRate::SetRate", m_device);
    // Codes are 1000 divided by the rate, so 4 means 250 Hz; passing 250 itself is refused.
    if (code != 1 && code != 2 && code != 4 && code != 8)
        return E_INVALIDARG;
    CSim::Get().Device(m_device).pollingCode = code;
    CSim::Get().Changed();
    return S_OK;
}
