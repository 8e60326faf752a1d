// A device's action-per-minute lighting: levels in ascending threshold, and (through
// QueryInterface) the 16 alert events.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

struct SimApmAlert;

class CApmManagerObject : public CSimObject<IAPMManager, IAPMAlerts>
{
public:
    // The name under which vmmwctl absent takes the alerts away.
    static constexpr const wchar_t* kAlertsFeature = L"IAPMAlerts";

    explicit CApmManagerObject(size_t device) : m_device(device) {}

    STDMETHODIMP GetLevel(LONG index, IAPMLevel** level) override;
    STDMETHODIMP AddLevel(LONG threshold, IAPMLevel** level) override;
    STDMETHODIMP RemoveLevel(IAPMLevel* level) override;

    STDMETHODIMP GetEnabled(LONG event, BYTE* enabled) override;
    STDMETHODIMP SetEnabled(LONG event, LONG enabled) override;
    STDMETHODIMP GetRepeat(LONG event, LONG* count) override;
    STDMETHODIMP SetRepeat(LONG event, LONG count) override;
    STDMETHODIMP GetAlertColor(LONG event, COLORREF* color) override;
    STDMETHODIMP SetAlertColor(LONG event, COLORREF color) override;

protected:
    bool Offers(REFIID riid) override;

private:
    SimApmAlert* Alert(LONG event);

    size_t m_device;
};
