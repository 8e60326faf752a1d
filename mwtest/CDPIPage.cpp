/*
 * Keeps the DPI page in step with the device through two event connections. CDpiSink passes a new
 * resolution straight to the page, while OnDPIChanged2 only posts messages, which OnDpiChanged and
 * OnStageChanged handle later in the window's own message processing. Connect needs the feature to
 * be present, and Disconnect ends both connections.
 */
#include "mwtest/CDPIPage.h"

#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

STDMETHODIMP CDpiSink::OnDPIChanged(LONG x, LONG y)
{
    if (m_handler)
        m_handler->ShowCurrentDpi(x, y);
    return S_OK;
}

CDPIPage::CDPIPage() : CStageTablePage(IDD_DPI, IID_IDPI) {}

CDPIPage::~CDPIPage()
{
    Leave();
}

STDMETHODIMP CDPIPage::QueryInterface(REFIID riid, void** object)
{
    return QueryEventInterface<_IDPIEvents2>(this, riid, object);
}

STDMETHODIMP_(ULONG) CDPIPage::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_dpiEvents2Refs));
}

STDMETHODIMP_(ULONG) CDPIPage::Release()
{
    return static_cast<ULONG>(InterlockedDecrement(&m_dpiEvents2Refs));
}

STDMETHODIMP CDPIPage::OnDPIChanged2(LONG flags, LONG value)
{
    // The flags are bits and may come together: 9 is 8 + 1 and posts both messages.
    if (flags & kFlagCurrent)
        PostMessage(kDpiChangedMessage, static_cast<WPARAM>(flags), value);
    if (flags & kFlagStage)
        PostMessage(kStageChangedMessage, static_cast<WPARAM>(flags), value);
    return S_OK;
}

void CDPIPage::Connect()
{
    if (!m_feature)
        return;
    // Ended first, because the assignment below would otherwise set up the new connection before
    // dropping the old one.
    m_dpiEvents2Connection.reset();
    m_dpiEvents2Connection
        = std::make_unique<CEventConnection>(m_feature.Get(), IID__IDPIEvents2, static_cast<_IDPIEvents2*>(this));
    // A sink whose advice fails is still kept, so that disconnecting releases it.
    if (!m_dpiSink)
        m_dpiSink = std::make_unique<CSinkConnection<CDpiSink>>(m_feature.Get(), this);
}

void CDPIPage::Disconnect()
{
    m_dpiEvents2Connection.reset();
    m_dpiSink.reset();
}

LRESULT CDPIPage::OnDpiChanged(WPARAM flags, LPARAM)
{
    // The posted value is not used; both axes are read from the feature when the message is
    // handled.
    DPI_XY current{};
    if ((flags & kFlagCurrent) && m_feature && SUCCEEDED(m_feature->GetCurrentDPI(&current)))
        ShowCurrentDpi(current.x, current.y);
    return 0;
}

LRESULT CDPIPage::OnStageChanged(WPARAM flags, LPARAM value)
{
    // A value that is the stage alone, and names an entry, moves the marker; anything else is
    // read afresh from the device.
    const int entries = static_cast<int>(SendDlgItemMessageW(m_hWnd, IDC_STAGE_LIST, LB_GETCOUNT, 0, 0));
    // With flags 1 and value 3 in a list of five, the marker moves to row 2. Flags 9 or a value of
    // 0 fail this test and refill the list.
    if (flags == static_cast<WPARAM>(kFlagStage) && value >= 1 && value <= entries) {
        MoveActiveMarker(static_cast<int>(value) - 1);
        ShowStage(static_cast<ULONG>(value));
    } else if (flags & kFlagStage) {
        FillStageList();
    }
    return 0;
}

const MessageMap* CDPIPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(kDpiChangedMessage, &CDPIPage::OnDpiChanged),
        MapMessage(kStageChangedMessage, &CDPIPage::OnStageChanged),
    };
    static const MessageMap map = MakeMessageMap(CStageTablePage::GetMessageMap(), entries);
    return &map;
}
