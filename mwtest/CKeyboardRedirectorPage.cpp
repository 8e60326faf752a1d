/*
 * Turns the current device's keyboard redirection on and off and plays the redirected keys into an
 * edit box. Enable starts the feature and connects a sink, which posts the key messages it
 * receives to the edit control. Disable, leaving the tab and the window's destruction all end in
 * the same stop routine.
 */
#include "mwtest/CKeyboardRedirectorPage.h"

#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

// Posts rather than sends, so the middleware's call returns without waiting for the edit box to
// handle the key.
STDMETHODIMP CKeyboardRedirectorSink::OnKeyboardMessage(UINT message, WPARAM w, LPARAM l)
{
    // Keyboard messages only: anything else posted from outside could make the edit box act on
    // parameters that mean nothing in this process.
    if (m_handler && message >= WM_KEYFIRST && message <= WM_KEYLAST)
        ::PostMessageW(m_handler->GetDlgItem(IDC_REDIRECT_EDIT), message, w, l);
    return S_OK;
}

CKeyboardRedirectorPage::CKeyboardRedirectorPage() : CPropertyPage(IDD_KEYBOARD_REDIRECTOR) {}

const MessageMap* CKeyboardRedirectorPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_REDIRECT_ENABLE, BN_CLICKED, &CKeyboardRedirectorPage::OnEnable),
        MapCommand(IDC_REDIRECT_DISABLE, BN_CLICKED, &CKeyboardRedirectorPage::OnDisable),
        MapMessage(WM_DESTROY, &CKeyboardRedirectorPage::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

void CKeyboardRedirectorPage::ShowRunning(bool running)
{
    const HWND enable = GetDlgItem(IDC_REDIRECT_ENABLE);
    const HWND disable = GetDlgItem(IDC_REDIRECT_DISABLE);
    if (running)
        EnableInsteadOf(m_hWnd, disable, enable);
    else
        EnableInsteadOf(m_hWnd, enable, disable);
}

// Asks the device whether redirection is active instead of trusting the page's own members, which
// know only of a start made here.
BOOL CKeyboardRedirectorPage::OnSetActive()
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IKeyboardRedirector> redirector = GetFeature<IKeyboardRedirector>(device.Get(), IID_IKeyboardRedirector);
    LONG active = 0;
    if (redirector && SUCCEEDED(redirector->IsActive(&active)))
        ShowRunning(active != 0);
    return CPropertyPage::OnSetActive();
}

BOOL CKeyboardRedirectorPage::OnKillActive()
{
    StopRedirection();
    return CPropertyPage::OnKillActive();
}

LRESULT CKeyboardRedirectorPage::OnDestroy(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    StopRedirection();
    return result;
}

LRESULT CKeyboardRedirectorPage::OnEnable(WPARAM, LPARAM)
{
    StartRedirection();
    return 0;
}

LRESULT CKeyboardRedirectorPage::OnDisable(WPARAM, LPARAM)
{
    StopRedirection();
    return 0;
}

void CKeyboardRedirectorPage::StartRedirection()
{
    ShowRunning(true);
    // The held redirector doubles as the running flag, so a second Enable starts nothing more.
    if (m_redirector)
        return;
    CComRef<IDevice> device = CurrentDeviceOf(this);
    m_redirector = GetFeature<IKeyboardRedirector>(device.Get(), IID_IKeyboardRedirector);
    if (!m_redirector)
        return;
    m_redirector->Start();
    m_sink = std::make_unique<CSinkConnection<CKeyboardRedirectorSink>>(m_redirector.Get(), this);
}

void CKeyboardRedirectorPage::StopRedirection()
{
    if (m_hWnd)
        ShowRunning(false);
    // The sink is disconnected while the page still holds its source. A second call, as when
    // OnDestroy follows OnKillActive, finds both members empty and does not stop the device again.
    m_sink.reset();
    if (m_redirector) {
        m_redirector->Stop();
        m_redirector.Release();
    }
}
