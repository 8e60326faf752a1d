#pragma once

#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"
#include "mwtest/CStageTablePage.h"

#include <memory>

// The sensitivity scaler page's event sink: shows the new scale at once.
class CSensitivityScalerSink : public IUnknownImpl<_ISensitivityScalerEvents, CStageTablePage>
{
public:
    using IUnknownImpl::IUnknownImpl;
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
    std::unique_ptr<CSinkConnection<CSensitivityScalerSink>> m_scalerSink;
};
