#pragma once

#include "mwtest/CEventSink.h"
#include "mwtest/CSinkConnection.h"
#include "mwtest/CStageTablePage.h"

// The sensitivity scaler page's event sink: shows the new scale at once.
class CSensitivityScalerSink : public CEventSink<_ISensitivityScalerEvents, CStageTablePage>
{
public:
    explicit CSensitivityScalerSink(CStageTablePage* page) : CEventSink(IID__ISensitivityScalerEvents, page) {}
    STDMETHODIMP OnScaleChanged(LONG x, LONG y) override;
};

// The sensitivity scaler of the active profile, shown and changed as the DPI page does the DPI.
class CSensitivityScalerPage : public CStageTablePage
{
public:
    CSensitivityScalerPage();
    ~CSensitivityScalerPage() override;

protected:
    void Connect() override;
    void Disconnect() override;
    LPCWSTR PairedApplyFailure() const override { return L"Cannot set active level!!!"; }

private:
    CSensitivityScalerSink* m_scalerSink = nullptr;
    CSinkConnection m_scalerSinkConnection;
};
