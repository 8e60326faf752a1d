#include "mwtest/CSensitivityScalerPage.h"

#include "resources/VmMwTestAppRes.h"

STDMETHODIMP CSensitivityScalerSink::OnScaleChanged(LONG x, LONG y)
{
    if (m_page)
        m_page->ShowCurrentDpi(x, y);
    return S_OK;
}

CSensitivityScalerPage::CSensitivityScalerPage() : CStageTablePage(IDD_SENSITIVITY_SCALER, IID_ISensitivityScaler) {}

CSensitivityScalerPage::~CSensitivityScalerPage()
{
    Leave();
}

void CSensitivityScalerPage::Connect()
{
    if (!m_feature || m_scalerSink)
        return;
    m_scalerSink = new CSensitivityScalerSink(this);
    m_scalerSinkConnection.Connect(m_feature.Get(), IID__ISensitivityScalerEvents, m_scalerSink);
}

void CSensitivityScalerPage::Disconnect()
{
    m_scalerSinkConnection.Disconnect();
    if (m_scalerSink) {
        m_scalerSink->DetachPage();
        m_scalerSink->Release();
        m_scalerSink = nullptr;
    }
}
