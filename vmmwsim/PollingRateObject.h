// The mouse's polling rate. Codes are the polling interval in milliseconds: 1 (1000 Hz),
// 2 (500 Hz), 4 (250 Hz), 8 (125 Hz).
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CPollingRateObject : public CSimObject<IPollingRate>
{
public:
    explicit CPollingRateObject(size_t device) : m_device(device) {}

    STDMETHODIMP GetSupportedRates(ULONG* count, LONG** rates) override;
    STDMETHODIMP GetRate(LONG* code) override;
    STDMETHODIMP SetRate(LONG code) override;

private:
    size_t m_device;
};
