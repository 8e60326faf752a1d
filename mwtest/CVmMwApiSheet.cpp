/*
 * Creates the middleware's device manager when the sheet opens and hands pages counted references
 * to it and to the current device. A page finds its sheet through its parent window, so
 * CurrentDeviceOf gives an empty reference for a page without one.
 */
#include "mwtest/CVmMwApiSheet.h"

#include "mwtest/FeatureAccess.h"

CVmMwApiSheet::CVmMwApiSheet() : CPropertySheet(L"Velmo Middleware Test Application") {}

CVmMwApiSheet* CVmMwApiSheet::FromPage(const CWnd* page)
{
    if (!page || !page->GetSafeHwnd())
        return nullptr;
    // Null too when the parent is a window of another class.
    return dynamic_cast<CVmMwApiSheet*>(CWnd::FromHandle(page->GetParent()));
}

CComRef<IDeviceManager> CVmMwApiSheet::GetDeviceManager() const
{
    return AddRefed(m_deviceManager.Get());
}

CComRef<IDevice> CVmMwApiSheet::GetCurrentDevice() const
{
    return AddRefed(m_currentDevice.Get());
}

void CVmMwApiSheet::SetCurrentDevice(IDevice* device)
{
    // Choosing the same device again keeps the reference already held.
    if (device != m_currentDevice.Get())
        m_currentDevice = AddRefed(device);
}

void CVmMwApiSheet::ReleaseMiddleware()
{
    m_currentDevice.Release();
    m_deviceManager.Release();
}

BOOL CVmMwApiSheet::OnInitDialog()
{
    // A missing middleware is not reported: the Devices list then stays empty.
    if (FAILED(
            CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, IID_IDeviceManager, m_deviceManager.PutVoid())))
        m_deviceManager.Release();
    return CPropertySheet::OnInitDialog();
}

CComRef<IDevice> CurrentDeviceOf(const CWnd* page)
{
    CVmMwApiSheet* sheet = CVmMwApiSheet::FromPage(page);
    return sheet ? sheet->GetCurrentDevice() : CComRef<IDevice>();
}
