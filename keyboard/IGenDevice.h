#pragma once

#include "keyboard/Macro.h"

#include "framework/CString.h"

// The device object as the application and the dialog hold it. Operations that talk to the
// middleware connect for the one operation and disconnect again; all of them fail at once while
// a write runs.
template <class TConfig, class TProfile> class IGenDevice
{
public:
    virtual ~IGenDevice() = default;

    virtual BOOL LoadConfig(TConfig config) = 0;
    virtual void Close() = 0;
    virtual BOOL IsBusy() = 0;
    virtual BOOL ImportMacro(CString path, TConfig config) = 0;
    virtual BOOL ExportMacro(CString path, CMacro* macro) = 0;
    virtual BOOL MacroExists(CMacro* macro) = 0;
    virtual BOOL ImportProfile(CString path, TConfig config) = 0;
    virtual BOOL ExportProfile(CString path, TProfile profile) = 0;
    virtual BOOL ProfileExists(TProfile profile) = 0;
    virtual BOOL EnterRecordMode() = 0;
    virtual BOOL LeaveRecordMode() = 0;
    virtual BOOL GetKeyboardLayout(int* layout) = 0;
    // direction 0 starts a write on the worker thread, 1 reads at once.
    virtual BOOL Transfer(TConfig config, int direction, DWORD flags) = 0;
    virtual BOOL IsConnected() = 0;
    virtual BOOL GetFirmwareVersion(CString* version) = 0;
    virtual BOOL GetDriverVersion(CString* version) = 0;
    virtual int GetProductId() = 0;
    virtual int GetDeviceProfileCount() = 0;
};

enum : int {
    kTransferWrite = 0,
    kTransferRead = 1,
};

// Part flags of Transfer.
enum : DWORD {
    kTransferKeys = 0x2,
    kTransferLights = 0x4,
    kTransferMacros = 0x10,
    kTransferLightLevels = 0x80,
    kTransferProperties = 0x100,
    kTransferPrograms = 0x200,
    kTransferProfiles = 0x30F, // any of these bits runs the profile block
    kTransferReadAll = 0x31F,  // the dialog's read at start
    kTransferWriteAll = 0x3FF, // the dialog's Apply
};
