#pragma once

#include "middleware/ComRef.h"
#include "keyboard/DeviceDescriptor.h"
#include "keyboard/ReadLedger.h"

#include "framework/CString.h"

#include "VmMwApi.h"

#include <atomic>
#include <vector>

class CMacro;

// The connection to the middleware and the operations every device shares. Each operation
// connects, works and disconnects. A write runs on a worker thread of its own, in its own COM
// apartment with its own connection; while it runs every other connecting operation fails at
// once. Its end is learnt by polling IsBusy or by a posted notice (SetWriteNotify), its outcome
// from GetLastWriteResult.
template <class TConfig, class TProfile> class CBaseDevice
{
public:
    explicit CBaseDevice(const DeviceDescriptor& descriptor);
    CBaseDevice(const CBaseDevice&) = delete;
    CBaseDevice& operator=(const CBaseDevice&) = delete;
    // Waits for a running write (see WaitForWrite) before anything it uses goes.
    virtual ~CBaseDevice();

    virtual void Close();
    virtual BOOL ImportMacro(CString path, TConfig config);
    virtual BOOL ExportMacro(CString path, CMacro* macro);
    virtual BOOL MacroExists(CMacro* macro);
    virtual BOOL ExportProfile(CString path, TProfile profile);
    virtual BOOL ProfileExists(TProfile profile);
    virtual int GetDeviceProfileCount();
    virtual BOOL IsBusy();
    virtual BOOL IsConnected();
    DWORD GetLastWriteResult() const { return m_lastWriteResult.load(); }
    void SetWriteNotify(HWND window, UINT message)
    {
        m_notifyWindow = window;
        m_notifyMessage = message;
    }

    // How long the destructor and Close let a running write go on before asking it to stop.
    static constexpr DWORD kWriteWaitMs = 7500;

protected:
    // Holds a connection for one operation.
    class CConnection
    {
    public:
        explicit CConnection(CBaseDevice& owner) : m_owner(owner), m_ok(owner.Connect()) {}
        ~CConnection()
        {
            if (m_ok)
                m_owner.Disconnect();
        }
        explicit operator bool() const { return m_ok; }

    private:
        CBaseDevice& m_owner;
        BOOL m_ok;
    };

    BOOL Connect();
    void Disconnect();
    IDevice* Device() const { return m_device.Get(); }
    BOOL StartWrite(TConfig config, DWORD flags);
    template <class T> BOOL GetDeviceFeature(CComRef<T>& feature) const
    {
        return SUCCEEDED(m_device->GetFeature(__uuidof(T), feature.PutVoid()));
    }

    const DeviceDescriptor& m_descriptor;
    BOOL m_connected = FALSE;
    CString m_firmwareVersion;
    CString m_driverVersion;
    std::vector<ULONG> m_keyList; // the middleware's key codes, in its order
    CReadLedger m_ledger;

private:
    struct WRITE_PARAMS
    {
        CBaseDevice* device;
        TConfig config;
        WORD flags;
        HWND notifyWindow;
        UINT notifyMessage;
    };

    // The middleware object of a model object's identity; the device must be held.
    BOOL FindMacro(CMacro* macro, CComRef<IMacro>& target);
    BOOL FindProfile(TProfile profile, CComRef<IProfile>& target);
    static BOOL FindDevice(ULONG productId, CComRef<IDeviceManager>& manager, CComRef<IDevice>& device);
    static unsigned __stdcall WriteThread(void* param);
    // Waits kWriteWaitMs for a running write; then asks it to stop before its next middleware call
    // and waits for that, so the model and this object never go while the thread uses them.
    void WaitForWrite();

    CComRef<IDeviceManager> m_manager;
    CComRef<IDevice> m_device;
    HANDLE m_writeThread = nullptr;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_abandonWrite{false};
    std::atomic<DWORD> m_lastWriteResult{0};
    HWND m_notifyWindow = nullptr;
    UINT m_notifyMessage = 0;
    WRITE_PARAMS m_writeParams = {};
};
