#pragma once

#include "keyboard/Macro.h"

#include "framework/CString.h"

// The device object as the application and the dialog hold it. Operations that talk to the
// middleware connect for the one operation and disconnect again; all of them fail at once while
// a write runs. The last two operations tell how a write ended: Transfer only starts it.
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

    // What the last write that ended left undone: WRITE_UNDONE_* bits, 0 when it wrote everything
    // (and before the first write). While a write runs, the one before it.
    virtual DWORD GetLastWriteResult() = 0;
    // When a write ends, message is posted to window with GetLastWriteResult's value as wParam
    // (lParam 0), after IsBusy has become FALSE. A NULL window posts nothing. Taken by the next
    // write that starts.
    virtual void SetWriteNotify(HWND window, UINT message) = 0;
};

// What a write left undone. A block that fails also leaves every later block and the activation
// undone; the middleware then holds what was written before the failure.
enum : DWORD {
    kWriteUndoneDevice = 0x1,   // the write could not reach the keyboard: nothing was written
    kWriteUndoneProfiles = 0x2, // a profile's creation, name, properties, keys or lights, or a deletion
    kWriteUndoneMacros = 0x4,   // macros: deletions, creations or changes
    kWriteUndonePrograms = 0x8, // the program list
    kWriteUndoneLightLevels = 0x10,
    kWriteUndoneActivation = 0x20, // the active profile was not made active
    kWriteUndonePending = 0x40,    // keys naming a profile, macro or program that is nowhere keep their old record
    kWriteUndoneStopped = 0x80,    // stopped at exit before its end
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
