/*
 * Fills a list with the rates in Hz that the current device supports, selects the one it runs at
 * and sends a newly chosen one back. The list entries carry Hz in their item data while GetRate
 * and SetRate deal in codes, so both selecting and sending go through CodeOfRate. No feature is
 * kept between calls: each step asks the sheet's current device again.
 */
#include "mwtest/CPollingRatePage.h"

#include "VmMwApi.h"
#include "middleware/TaskMem.h"
#include "mwtest/CVmMwApiSheet.h"
#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

namespace {

const LONG kMillisecondHz = 1000;

CComRef<IPollingRate> GetPollingRate(const CWnd& page)
{
    CComRef<IPollingRate> rate;
    if (CComRef<IDevice> device = CurrentDeviceOf(&page))
        device->GetFeature(__uuidof(IPollingRate), rate.PutVoid());
    return rate;
}

} // namespace

CPollingRatePage::CPollingRatePage() : CPropertyPage(IDD_POLLING_RATE) {}

LONG CPollingRatePage::CodeOfRate(LONG hz)
{
    // The test for zero and below must come first, or the remainder would divide by zero. 500 Hz
    // gives 2; 300 Hz leaves a remainder of 100 and gives 0, as does 2000 Hz, whose interval would
    // be under one millisecond.
    if (hz <= 0 || hz > kMillisecondHz || kMillisecondHz % hz != 0)
        return 0;
    return kMillisecondHz / hz;
}

void CPollingRatePage::FillRates()
{
    CComRef<IPollingRate> rate = GetPollingRate(*this);
    if (!rate)
        return;
    ULONG count = 0;
    CTaskMem<LONG> rates;
    if (FAILED(rate->GetSupportedRates(&count, rates.Put())) || !rates)
        return;
    const HWND list = GetDlgItem(IDC_POLLING_RATES);
    for (ULONG i = 0; i < count; ++i) {
        CString text;
        text.Format(L"%dHz", static_cast<int>(rates.Get()[i]));
        // CB_ADDSTRING returns the position the entry took, which in a sorted list need not be i,
        // so the rate is attached to that position.
        const LRESULT entry = ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        ::SendMessageW(list, CB_SETITEMDATA, entry, rates.Get()[i]);
    }
}

void CPollingRatePage::SelectCurrentRate()
{
    CComRef<IPollingRate> rate = GetPollingRate(*this);
    LONG code = 0;
    if (!rate || FAILED(rate->GetRate(&code)))
        return;
    const HWND list = GetDlgItem(IDC_POLLING_RATES);
    const int count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
    // Stays -1 when nothing matches, and CB_SETCURSEL with -1 clears the selection. A code of 0 is
    // kept out of the comparison, or it would match the first rate that has no code.
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i)
        if (code != 0 && CodeOfRate(static_cast<LONG>(::SendMessageW(list, CB_GETITEMDATA, i, 0))) == code)
            found = i;
    ::SendMessageW(list, CB_SETCURSEL, found, 0);
}

BOOL CPollingRatePage::OnInitDialog()
{
    FillRates();
    return CPropertyPage::OnInitDialog();
}

BOOL CPollingRatePage::OnSetActive()
{
    // The list may still hold the entries of OnInitDialog or of an earlier activation; without the
    // reset FillRates would append the rates a second time.
    SendDlgItemMessageW(m_hWnd, IDC_POLLING_RATES, CB_RESETCONTENT, 0, 0);
    FillRates();
    SelectCurrentRate();
    return CPropertyPage::OnSetActive();
}

LRESULT CPollingRatePage::OnRateChosen(WPARAM, LPARAM)
{
    const HWND list = GetDlgItem(IDC_POLLING_RATES);
    const LRESULT selected = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR)
        return 0;
    const LONG code = CodeOfRate(static_cast<LONG>(::SendMessageW(list, CB_GETITEMDATA, selected, 0)));
    CComRef<IPollingRate> rate = GetPollingRate(*this);
    // A rate without a code is not sent; the list goes back to the rate the device runs at.
    if (rate && code != 0)
        rate->SetRate(code);
    else
        SelectCurrentRate();
    return 0;
}

const MessageMap* CPollingRatePage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_POLLING_RATES, CBN_SELENDOK, &CPollingRatePage::OnRateChosen),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}
