/*
 * Shows the version numbers of the current device each time the tab is selected. With no device
 * the labels keep their earlier text.
 */
#include "mwtest/CDeviceInfoPage.h"

#include "mwtest/CVmMwApiSheet.h"
#include "mwtest/FeatureAccess.h"
#include "resources/VmMwTestAppRes.h"

CDeviceInfoPage::CDeviceInfoPage() : CPropertyPage(IDD_DEVICE_INFO) {}

BOOL CDeviceInfoPage::OnSetActive()
{
    CComRef<IDevice> device = CurrentDeviceOf(this);
    if (!device)
        return CPropertyPage::OnSetActive();

    DEVICE_INFO info{};
    if (SUCCEEDED(device->GetDeviceInfo(&info))) {
        // The name is not shown here, but the string comes with the structure and is taken over so
        // that it gets freed.
        CTaskMem<WCHAR> name(info.name);
        CString text;
        // The minor number is padded to two digits: 1 and 5 give "1.05".
        text.Format(L"Firmware version: %d.%02d", static_cast<int>(info.firmwareMajor),
                    static_cast<int>(info.firmwareMinor));
        SetDlgItemTextW(m_hWnd, IDC_FIRMWARE_VERSION, text);
        text.Format(L"Driver version: %d.%02d", static_cast<int>(info.driverMajor), static_cast<int>(info.driverMinor));
        SetDlgItemTextW(m_hWnd, IDC_DRIVER_VERSION, text);
    }

    // A device without the four-part version shows 0.00.00.0.
    BYTE parts[4] = {};
    if (CComRef<ILongFirmwareVersion> version
        = QueryFeature<ILongFirmwareVersion>(device.Get(), IID_ILongFirmwareVersion))
        version->GetLongFirmwareVersion(&parts[0], &parts[1], &parts[2], &parts[3]);
    CString text;
    text.Format(L"Long Firmware version: %d.%02d.%02d.%d", parts[0], parts[1], parts[2], parts[3]);
    SetDlgItemTextW(m_hWnd, IDC_LONG_FIRMWARE_VERSION, text);
    return CPropertyPage::OnSetActive();
}
