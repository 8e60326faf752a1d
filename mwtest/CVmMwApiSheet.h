#pragma once

#include "framework/CPropertySheet.h"
#include "middleware/ComRef.h"

#include "VmMwApi.h"

// The program's window: a property sheet that owns the middleware's root object and the device
// chosen on the Devices page, which every other page works on.
class CVmMwApiSheet : public CPropertySheet
{
public:
    CVmMwApiSheet();

    // The sheet a page belongs to: the page window's parent. NULL without one.
    static CVmMwApiSheet* FromPage(const CWnd* page);

    // A reference of the caller's own, or empty.
    CComRef<IDeviceManager> GetDeviceManager() const;
    CComRef<IDevice> GetCurrentDevice() const;
    // The Devices page's choice; the sheet keeps its own reference.
    void SetCurrentDevice(IDevice* device);
    IDevice* PeekCurrentDevice() const { return m_currentDevice.Get(); }
    // Releases the current device, then the root object.
    void ReleaseMiddleware();

protected:
    BOOL OnInitDialog() override;

private:
    CComRef<IDeviceManager> m_deviceManager;
    CComRef<IDevice> m_currentDevice;
};

// The current device of the sheet that page belongs to, with a reference of the caller's own.
CComRef<IDevice> CurrentDeviceOf(const CWnd* page);
