/*
 * Offers the connected devices by name and makes the chosen one current for the whole sheet.
 * OnInitDialog fills the list from the sheet's device manager; OnDeviceChosen opens the device by
 * the entry's text and hands it to the sheet, where the other pages find it.
 */
#include "mwtest/CDevicePage.h"

#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

CDevicePage::CDevicePage() : CPropertyPage(IDD_DEVICES) {}

const MessageMap* CDevicePage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_DEVICE_LIST, CBN_SELENDOK, &CDevicePage::OnDeviceChosen),
        MapCommand(IDC_DEVICE_LIST, CBN_DROPDOWN, &CDevicePage::OnDropDown),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}

BOOL CDevicePage::OnInitDialog()
{
    // Filled once: a device plugged in later is listed at the next start.
    CVmMwApiSheet* sheet = CVmMwApiSheet::FromPage(this);
    CComRef<IDeviceManager> manager = sheet ? sheet->GetDeviceManager() : CComRef<IDeviceManager>();
    HWND list = GetDlgItem(IDC_DEVICE_LIST);
    if (manager && list) {
        CComRef<IDevice> device;
        // The first failing index ends the list. A null device or one without information is only
        // skipped.
        for (LONG index = 0; SUCCEEDED(manager->GetDevice(index, device.Put())); ++index) {
            DEVICE_INFO info{};
            if (device && SUCCEEDED(device->GetDeviceInfo(&info))) {
                CTaskMem<WCHAR> name(info.name);
                CString text;
                // A device without a name string still gets an entry, an empty one.
                text.Format(L"%s", name.Get() ? name.Get() : L"");
                ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
            }
        }
    }
    return CPropertyPage::OnInitDialog();
}

LRESULT CDevicePage::OnDeviceChosen(WPARAM, LPARAM)
{
    HWND list = GetDlgItem(IDC_DEVICE_LIST);
    const int chosen = GetComboSelection(list);
    CVmMwApiSheet* sheet = CVmMwApiSheet::FromPage(this);
    if (chosen < 0 || !sheet)
        return 0;
    // The text identifies the device, not the position, which can differ from the manager's index
    // once a device was skipped.
    const CString name = GetComboText(list, chosen);
    CComRef<IDeviceManager> manager = sheet->GetDeviceManager();
    CComRef<IDevice> device;
    // If opening fails, the sheet keeps the device it had.
    if (manager && SUCCEEDED(manager->OpenDevice(name, device.Put())) && device)
        sheet->SetCurrentDevice(device.Get());
    return 0;
}

LRESULT CDevicePage::OnDropDown(WPARAM, LPARAM)
{
    FitComboDroppedWidth(GetDlgItem(IDC_DEVICE_LIST));
    return 0;
}
