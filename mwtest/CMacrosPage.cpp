/*
 * Shows the macros of the current device in a report list and runs the commands on them.
 * FillMacroList puts one reference per macro into the rows when the page becomes active and after
 * a menu command that may change the set; leaving the page, refilling the list or destroying the
 * window releases them. The handlers ask for the device and its macro manager afresh each time,
 * and do without when there is no manager.
 */
#include "mwtest/CMacrosPage.h"

#include "mwtest/CMacroDlg.h"
#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

#include "framework/AfxMessageBox.h"
#include "framework/CFileDialog.h"

namespace {

// Pairs of a description and a pattern, split by single bars and closed by a double one.
const wchar_t kMacroFilter[] = L"Velmo Macro Files (*.vmm)|*.vmm|All Files (*.*)|*.*||";

} // namespace

CMacrosPage::CMacrosPage() : CPropertyPage(IDD_MACROS) {}

const MessageMap* CMacrosPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapNotify(IDC_MACRO_LIST, NM_DBLCLK, &CMacrosPage::OnDoubleClick),
        MapNotify(IDC_MACRO_LIST, NM_RCLICK, &CMacrosPage::OnRightClick),
        MapMessage(WM_DESTROY, &CMacrosPage::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

void CMacrosPage::DoDataExchange()
{
    DDX_Control(IDC_MACRO_LIST, m_list);
}

BOOL CMacrosPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    static const ListColumn columns[] = {{L"Macro", 50, LVCFMT_LEFT}, {L"Macro Name", 200, LVCFMT_LEFT}};
    PrepareReportList(m_list, columns);
    return result;
}

BOOL CMacrosPage::OnSetActive()
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IMacroManager> manager = GetFeature<IMacroManager>(device.Get(), IID_IMacroManager);
    FillMacroList(manager.Get());
    return CPropertyPage::OnSetActive();
}

BOOL CMacrosPage::OnKillActive()
{
    ReleaseRows<IMacro>(m_list);
    return CPropertyPage::OnKillActive();
}

LRESULT CMacrosPage::OnDestroy(WPARAM, LPARAM)
{
    // Cancel closes the sheet without leaving the page: the rows let go here at the latest.
    ReleaseRows<IMacro>(m_list);
    return Default();
}

void CMacrosPage::FillMacroList(IMacroManager* manager)
{
    // The old rows must give up their references before new ones are added. With a NULL manager
    // the list just ends up empty.
    ReleaseRows<IMacro>(m_list);
    if (manager)
        FillNamedRows<IMacro>(m_list,
                              [manager](LONG index, IMacro** macro) { return manager->GetMacro(index, macro); });
}

LRESULT CMacrosPage::OnDoubleClick(WPARAM, LPARAM l)
{
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(l);
    CComRef<IMacro> macro;
    if (click->iItem >= 0) {
        // The row only lends its pointer, so a reference of our own is taken: the macro has to
        // outlive the row, which is released below while the variable is still in scope.
        macro = AddRefed(RowObject<IMacro>(m_list, click->iItem));
    } else {
        // Below the rows: a new macro, which stays even when the dialog changes nothing.
        CComRef<IDevice> device = CurrentDeviceOf(this);
        CComRef<IMacroManager> manager = GetFeature<IMacroManager>(device.Get(), IID_IMacroManager);
        // A failed call must leave the pointer empty, since the test below is what stops the
        // dialog from opening.
        if (manager && FAILED(manager->CreateMacro(macro.Put())))
            macro.Release();
    }
    if (!macro)
        return 0;
    CMacroDlg dialog(this, macro.Get());
    dialog.DoModal();
    // The page is not really left here: the two calls release the rows and read the list again, so
    // that a name set in the dialog or a new macro shows up.
    OnKillActive();
    OnSetActive();
    return 0;
}

LRESULT CMacrosPage::OnRightClick(WPARAM, LPARAM l)
{
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(l);
    RunMenuCommand(TrackContextMenu(*this, IDR_MACRO_MENU), click->iItem);
    return 0;
}

void CMacrosPage::RunMenuCommand(UINT command, int row)
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    CComRef<IMacroManager> manager = GetFeature<IMacroManager>(device.Get(), IID_IMacroManager);
    // Borrowed from the row without a reference: once FillMacroList has emptied the list, this
    // pointer must not be used again.
    IMacro* rowMacro = RowObject<IMacro>(m_list, row);
    switch (command) {
    case ID_MENU_NEW: {
        if (!manager)
            break;
        CComRef<IMacro> macro;
        if (SUCCEEDED(manager->CreateMacro(macro.Put())) && macro)
            macro->SetName(L"Added by test application");
        FillMacroList(manager.Get());
        break;
    }
    case ID_MENU_EDIT: AfxMessageBox(L"Edit your head ah! Not done yet!!!", MB_OK); break;
    case ID_MENU_DELETE:
        if (manager && rowMacro) {
            manager->DeleteMacro(rowMacro);
            FillMacroList(manager.Get());
        }
        break;
    case ID_MENU_IMPORT: {
        if (!manager)
            break;
        CFileDialog dialog(TRUE, L"vmm", L"*.vmm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kMacroFilter, this);
        if (dialog.DoModal() != IDOK)
            break;
        CComRef<IMacro> imported;
        // The result is not looked at: the list is read again either way, and the reference to the
        // imported macro ends with this block.
        manager->ImportMacro(dialog.GetPathName(), imported.Put());
        FillMacroList(manager.Get());
        break;
    }
    case ID_MENU_EXPORT:
        // Exporting leaves the set of macros as it is, so the list is not refilled.
        if (rowMacro) {
            CFileDialog dialog(FALSE, L"vmm", L"*.vmm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kMacroFilter, this);
            if (dialog.DoModal() == IDOK)
                rowMacro->Export(dialog.GetPathName());
        }
        break;
    }
}
