#pragma once

#include "keyboard/BaseDevice.h"
#include "keyboard/IKeyboardConfig.h"

// The configurator's one door to the keyboard: fills the model from the middleware at start-up,
// reads it at once, writes it back on the worker thread, imports and exports profile and macro
// files through the middleware, and switches the keyboard's device mode.
class CKeyboard : public IKeyboardDevice, public CBaseDevice<IKeyboardConfig*, IKeyboardProfile*>
{
public:
    // Another descriptor serves devices with other features (lights, lighting levels).
    explicit CKeyboard(const DeviceDescriptor& descriptor = kKeyboardDescriptor);

    BOOL LoadConfig(IKeyboardConfig* config) override;
    void Close() override { CBaseDevice::Close(); }
    BOOL IsBusy() override { return CBaseDevice::IsBusy(); }
    BOOL ImportMacro(CString path, IKeyboardConfig* config) override { return CBaseDevice::ImportMacro(path, config); }
    BOOL ExportMacro(CString path, CMacro* macro) override { return CBaseDevice::ExportMacro(path, macro); }
    BOOL MacroExists(CMacro* macro) override { return CBaseDevice::MacroExists(macro); }
    BOOL ImportProfile(CString path, IKeyboardConfig* config) override;
    BOOL ExportProfile(CString path, IKeyboardProfile* profile) override
    {
        return CBaseDevice::ExportProfile(path, profile);
    }
    BOOL ProfileExists(IKeyboardProfile* profile) override { return CBaseDevice::ProfileExists(profile); }
    BOOL EnterRecordMode() override;
    BOOL LeaveRecordMode() override;
    BOOL GetKeyboardLayout(int* layout) override;
    BOOL Transfer(IKeyboardConfig* config, int direction, DWORD flags) override;
    BOOL IsConnected() override { return CBaseDevice::IsConnected(); }
    BOOL GetFirmwareVersion(CString* version) override;
    BOOL GetDriverVersion(CString* version) override;
    int GetProductId() override;
    int GetDeviceProfileCount() override { return CBaseDevice::GetDeviceProfileCount(); }
    DWORD GetLastWriteResult() override { return CBaseDevice::GetLastWriteResult(); }
    void SetWriteNotify(HWND window, UINT message) override { CBaseDevice::SetWriteNotify(window, message); }

private:
    BOOL SetDeviceMode(LONG mode);
    BOOL LoadProfileList(IKeyboardConfig* config);
    BOOL LoadKeyList();
};
