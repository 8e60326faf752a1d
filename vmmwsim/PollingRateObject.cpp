#include "PollingRateObject.h"
#include <cstring>
#include "Sim.h"

namespace {
const LONG kRates[] = {125, 250, 500, 1000};
}

STDMETHODIMP PollingRateObject::GetSupportedRates(ULONG* count, LONG** rates)
{
    if (!count || !rates)
        return E_POINTER;
    *count = 0;
    *rates = nullptr;
    SIM_ENTER(L"IPollingRate::GetSupportedRates", device_);
    *rates = static_cast<LONG*>(CoTaskMemAlloc(sizeof(kRates)));
    if (!*rates)
        return E_OUTOFMEMORY;
    memcpy(*rates, kRates, sizeof(kRates));
    *count = sizeof(kRates) / sizeof(kRates[0]);
    return S_OK;
}

STDMETHODIMP PollingRateObject::GetRate(LONG* code)
{
    if (!code)
        return E_POINTER;
    SIM_ENTER(L"IPollingRate::GetRate", device_);
    *code = Sim::Get().Device(device_).pollingCode;
    return S_OK;
}

STDMETHODIMP PollingRateObject::SetRate(LONG code)
{
    SIM_ENTER(L"IPollingRate::SetRate", device_);
    if (code != 1 && code != 2 && code != 4 && code != 8)
        return E_INVALIDARG;
    Sim::Get().Device(device_).pollingCode = code;
    Sim::Get().Changed();
    return S_OK;
}
