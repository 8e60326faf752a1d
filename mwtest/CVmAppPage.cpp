/*
 * Fills a report list with the applications that the current device's application manager hands
 * out, and shows the path of the latest event in a status control. Activating the tab fetches the
 * manager, fills the list and connects the event sink; leaving the tab or destroying the window
 * undoes this, sink first. Each row owns a reference to its object, so the list is emptied through
 * ReleaseRows. Menu commands that change the applications end by reloading the whole list.
 */
#include "mwtest/CVmAppPage.h"

#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

#include "framework/AfxMessageBox.h"
#include "framework/CFileDialog.h"

namespace {

const wchar_t kAppFilter[] = L"Velmo VmApp Files (*.vmm)|*.vmm|All Files (*.*)|*.*||";

} // namespace

STDMETHODIMP CApplicationSink::OnApplicationEvent(LONG, LPCWSTR path)
{
    // A null path clears the status text.
    if (m_handler)
        SetDlgItemTextW(m_handler->GetSafeHwnd(), IDC_APP_STATUS, path ? path : L"");
    return S_OK;
}

CVmAppPage::CVmAppPage() : CPropertyPage(IDD_VMAPP) {}

const MessageMap* CVmAppPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapNotify(IDC_APP_LIST, NM_RCLICK, &CVmAppPage::OnRightClick),
        MapMessage(WM_DESTROY, &CVmAppPage::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

void CVmAppPage::DoDataExchange()
{
    DDX_Control(IDC_APP_LIST, m_list);
}

BOOL CVmAppPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    static const ListColumn columns[] = {{L"Index", 90, LVCFMT_LEFT}, {L"Application", 280, LVCFMT_LEFT}};
    PrepareReportList(m_list, columns);
    return result;
}

BOOL CVmAppPage::OnSetActive()
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    // Looked up on every activation, since the current device may have changed while another tab
    // was shown.
    m_manager = GetFeature<IApplicationManager>(device.Get(), IID_IApplicationManager);
    if (m_manager) {
        FillAppList(m_manager.Get());
        ConnectAppSink();
    }
    return CPropertyPage::OnSetActive();
}

BOOL CVmAppPage::OnKillActive()
{
    DisconnectAppSink();
    ReleaseRows<IApplication>(m_list);
    m_manager.Release();
    return CPropertyPage::OnKillActive();
}

LRESULT CVmAppPage::OnDestroy(WPARAM, LPARAM)
{
    // The window can be destroyed with this tab still active, when OnKillActive may not have run.
    // After OnKillActive these calls find nothing left to release.
    DisconnectAppSink();
    ReleaseRows<IApplication>(m_list);
    m_manager.Release();
    return Default();
}

void CVmAppPage::ConnectAppSink()
{
    // An existing connection is kept, so a second call does not connect twice.
    if (m_manager && !m_sink)
        m_sink = std::make_unique<CSinkConnection<CApplicationSink>>(m_manager.Get(), this);
}

void CVmAppPage::DisconnectAppSink()
{
    m_sink.reset();
}

void CVmAppPage::FillAppList(IApplicationManager* manager)
{
    // Drops the rows' references before the refill; with a null manager the list just stays empty.
    ReleaseRows<IApplication>(m_list);
    if (manager)
        FillNamedRows<IApplication>(
            m_list, [manager](LONG index, IApplication** entry) { return manager->GetApplication(index, entry); });
}

LRESULT CVmAppPage::OnRightClick(WPARAM, LPARAM l)
{
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(l);
    RunMenuCommand(TrackContextMenu(*this, IDR_VMAPP_MENU), click->iItem);
    return 0;
}

void CVmAppPage::RunMenuCommand(UINT command, int row)
{
    // Borrowed from the row, without a reference of its own: FillAppList releases the rows, so the
    // pointer must not be used after a refill. Null when no row was clicked.
    IApplication* application = RowObject<IApplication>(m_list, row);
    // New, Delete and Import work on a manager fetched afresh for the command.
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IApplicationManager> manager = GetFeature<IApplicationManager>(device.Get(), IID_IApplicationManager);
    switch (command) {
    case ID_MENU_NEW: {
        if (!manager)
            break;
        CComRef<IApplication> created;
        // Named before the refill, which reads the names.
        if (SUCCEEDED(manager->CreateApplication(created.Put())) && created)
            created->SetName(L"New");
        FillAppList(manager.Get());
        break;
    }
    case ID_MENU_EDIT: AfxMessageBox(L"Edit your head ah! Not done yet!!!", MB_OK); break;
    case ID_MENU_DELETE:
        if (manager && application) {
            manager->DeleteApplication(application);
            FillAppList(manager.Get());
        }
        break;
    case ID_MENU_IMPORT: {
        if (!manager)
            break;
        CFileDialog dialog(TRUE, L"vmm", L"*.vmm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kAppFilter, this);
        if (dialog.DoModal() != IDOK)
            break;
        CComRef<IApplication> imported;
        manager->ImportApplication(dialog.GetPathName(), imported.Put());
        FillAppList(manager.Get());
        break;
    }
    case ID_MENU_EXPORT:
        // The row's object does the export itself, so no manager is needed and the list stays as
        // it is.
        if (application) {
            CFileDialog dialog(FALSE, L"vmm", L"*.vmm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kAppFilter, this);
            if (dialog.DoModal() == IDOK)
                application->Export(dialog.GetPathName());
        }
        break;
    }
}
