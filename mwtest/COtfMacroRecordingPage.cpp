/*
 * Shows the progress of an on-the-fly macro recording as a status line. While the page is active
 * it holds the recording feature and a sink connected to it, and each callback of the sink writes
 * its text into the page through Show. Leaving the page or destroying it ends the connection first
 * and then lets the feature go.
 */
#include "mwtest/COtfMacroRecordingPage.h"

#include "mwtest/AssignmentText.h"
#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

void COtfMacroRecordingSink::Show(LPCWSTR text)
{
    if (m_handler)
        SetDlgItemTextW(m_handler->GetSafeHwnd(), IDC_OTF_STATUS, text);
}

STDMETHODIMP COtfMacroRecordingSink::OnRecordStart()
{
    Show(L"Status: Record Start");
    return S_OK;
}

STDMETHODIMP COtfMacroRecordingSink::OnRecordEnd()
{
    Show(L"Status: Record End");
    return S_OK;
}

STDMETHODIMP COtfMacroRecordingSink::OnRecordAssign(LONG type, LONG key)
{
    // The make code moves to the upper word, where a key message keeps its scan code: key 0x1E
    // becomes 0x001E0000.
    CString text = L"Status: Button Assigment";
    // A keyboard key: its name from its make code alone, in a buffer of ten characters.
    if (type == 2)
        text += L" - Key: " + KeyNameText(static_cast<LONG>((static_cast<ULONG>(key) & 0xFFFF) << 16), 10);
    Show(text);
    return S_OK;
}

STDMETHODIMP COtfMacroRecordingSink::OnRecordCancel()
{
    Show(L"Status: Record Cancel");
    return S_OK;
}

COtfMacroRecordingPage::COtfMacroRecordingPage() : CPropertyPage(IDD_OTF_MACRO) {}

const MessageMap* COtfMacroRecordingPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_DESTROY, &COtfMacroRecordingPage::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

BOOL COtfMacroRecordingPage::OnSetActive()
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    if (device) {
        m_feature = GetFeature<IOTFMacroRecording>(device.Get(), IID_IOTFMacroRecording);
        if (m_feature)
            ConnectOtfSink();
    }
    return CPropertyPage::OnSetActive();
}

BOOL COtfMacroRecordingPage::OnKillActive()
{
    DisconnectOtfSink();
    m_feature.Release();
    return CPropertyPage::OnKillActive();
}

LRESULT COtfMacroRecordingPage::OnDestroy(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The connection was made on the pointer that m_feature holds, so it ends before that
    // reference is released.
    DisconnectOtfSink();
    m_feature.Release();
    return result;
}

void COtfMacroRecordingPage::ConnectOtfSink()
{
    // An existing connection is kept, so a repeated activation does not connect a second sink.
    if (m_feature && !m_sink)
        m_sink = std::make_unique<CSinkConnection<COtfMacroRecordingSink>>(m_feature.Get(), this);
}

void COtfMacroRecordingPage::DisconnectOtfSink()
{
    // Does nothing when no sink is connected, so OnDestroy may follow OnKillActive.
    m_sink.reset();
}
