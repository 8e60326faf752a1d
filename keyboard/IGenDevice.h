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
    TRANSFER_WRITE = 0,
    TRANSFER_READ = 1,
};

// Part flags of Transfer.
enum : DWORD {
    TRANSFER_KEYS = 0x2,
    TRANSFER_LIGHTS = 0x4,
    TRANSFER_MACROS = 0x10,
    TRANSFER_LIGHTLEVELS = 0x80,
    TRANSFER_PROPERTIES = 0x100,
    TRANSFER_PROGRAMS = 0x200,
    TRANSFER_PROFILES = 0x30F,  // any of these bits runs the profile block
    TRANSFER_READ_ALL = 0x31F,  // the dialog's read at start
    TRANSFER_WRITE_ALL = 0x3FF, // the dialog's Apply
};
