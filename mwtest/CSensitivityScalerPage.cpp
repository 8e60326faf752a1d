/*
 * Adds live updates to the stage table page: while the scaler feature is held, the sink passes
 * each reported scale on to ShowCurrentDpi.
 */
#include "mwtest/CSensitivityScalerPage.h"

#include "resources/VmMwTestAppRes.h"

STDMETHODIMP CSensitivityScalerSink::OnScaleChanged(LONG x, LONG y)
{
    if (m_handler)
        m_handler->ShowCurrentDpi(x, y);
    return S_OK;
}

CSensitivityScalerPage::CSensitivityScalerPage() : CStageTablePage(IDD_SENSITIVITY_SCALER, IID_ISensitivityScaler) {}

CSensitivityScalerPage::~CSensitivityScalerPage()
{
    // Leave calls the virtual Disconnect, which reaches this class's override only while this
    // destructor runs; from the base destructor it would not.
    Leave();
}

void CSensitivityScalerPage::Connect()
{
    if (!m_feature || m_scalerSink)
        return;
    m_scalerSink = std::make_unique<CSinkConnection<CSensitivityScalerSink>>(m_feature.Get(), this);
}

void CSensitivityScalerPage::Disconnect()
{
    m_scalerSink.reset();
}
