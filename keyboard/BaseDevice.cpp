/*
 * Finds a device by product id through the COM device manager and runs each short operation over a
 * connection held just for it: a CConnection on the stack connects, and its destructor
 * disconnects. Writes go another way: StartWrite probes for the device, then starts WriteThread,
 * which opens a connection of its own. The busy mark keeps the two sides apart, since Connect
 * refuses while it is set. WaitForWrite joins the thread before its handle, its parameter block or
 * this object is reused or destroyed.
 */
#include "keyboard/BaseDevice.h"

#include "keyboard/IKeyboardConfig.h"
#include "keyboard/MiddlewareHelpers.h"
#include "keyboard/ModelReader.h"
#include "keyboard/ModelWriter.h"

#include <process.h>

// The descriptor is kept by reference, so it must outlive the device object.
template <class TConfig, class TProfile>
CBaseDevice<TConfig, TProfile>::CBaseDevice(const DeviceDescriptor& descriptor) : m_descriptor(descriptor)
{}

template <class TConfig, class TProfile> CBaseDevice<TConfig, TProfile>::~CBaseDevice()
{
    WaitForWrite();
    Disconnect();
    m_connected = FALSE;
}

template <class TConfig, class TProfile> void CBaseDevice<TConfig, TProfile>::WaitForWrite()
{
    if (!m_writeThread)
        return;
    // A write that ends after 3 s is waited for 3 s and never sees the flag; one still running at
    // 7.5 s gets the flag and is then waited for without limit.
    if (WaitForSingleObject(m_writeThread, kWriteWaitMs) == WAIT_TIMEOUT) {
        m_abandonWrite = true;
        WaitForSingleObject(m_writeThread, INFINITE);
    }
    CloseHandle(m_writeThread);
    m_writeThread = nullptr;
}

template <class TConfig, class TProfile>
BOOL CBaseDevice<TConfig, TProfile>::FindDevice(ULONG productId, CComRef<IDeviceManager>& manager,
                                                CComRef<IDevice>& device)
{
    if (FAILED(CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), manager.PutVoid())))
        return FALSE;
    CComRef<IDevice> candidate;
    // Indexes are tried from 0 until GetDevice fails, which is taken as the end of the list.
    for (LONG index = 0; SUCCEEDED(manager->GetDevice(index, candidate.Put())); ++index) {
        DEVICE_INFO info = {};
        HRESULT result = candidate->GetDeviceInfo(&info);
        // Takes the returned name before the result is tested, so the string has an owner on the
        // matching, the skipped and the failed path alike.
        CTaskMem<WCHAR> name(info.name);
        if (SUCCEEDED(result) && info.productId == productId) {
            device = std::move(candidate);
            return TRUE;
        }
    }
    // No match leaves the caller without a manager, so after a search both references are held or
    // neither is.
    manager.Release();
    return FALSE;
}

// While a write runs the connection belongs to its thread: connecting fails at once.
template <class TConfig, class TProfile> BOOL CBaseDevice<TConfig, TProfile>::Connect()
{
    // Connections do not nest: an operation that holds one must not call another that connects,
    // because the inner one is refused. The refused CConnection leaves the outer connection open.
    if (m_descriptor.productId == 0 || m_device || IsBusy())
        return FALSE;
    // Disconnect does not reset this, so IsConnected tells whether the last search found the
    // device, not whether a connection is open now. A refusal above leaves the old value.
    m_connected = FindDevice(m_descriptor.productId, m_manager, m_device);
    return m_connected;
}

template <class TConfig, class TProfile> void CBaseDevice<TConfig, TProfile>::Disconnect()
{
    m_device.Release();
    m_manager.Release();
}

template <class TConfig, class TProfile> void CBaseDevice<TConfig, TProfile>::Close()
{
    // Must come first: the write thread works with m_keyList, which is cleared below.
    WaitForWrite();
    Disconnect();
    m_connected = FALSE;
    m_keyList.clear();
}

template <class TConfig, class TProfile> BOOL CBaseDevice<TConfig, TProfile>::IsBusy()
{
    return m_busy.load();
}

template <class TConfig, class TProfile> BOOL CBaseDevice<TConfig, TProfile>::IsConnected()
{
    return m_connected;
}

template <class TConfig, class TProfile> BOOL CBaseDevice<TConfig, TProfile>::ImportMacro(CString path, TConfig config)
{
    CConnection connection(*this);
    // Without a connection Device() is null, so the test has to precede the reader.
    return connection && CModelReader(Device(), config, m_descriptor, m_keyList, m_ledger).ImportMacro(path);
}

// An all-zero identity names no middleware object.
template <class TConfig, class TProfile>
BOOL CBaseDevice<TConfig, TProfile>::FindMacro(CMacro* macro, CComRef<IMacro>& target)
{
    CComRef<IMacroManager> macros;
    // The chain stops at the first failure, so the middleware is asked only about a macro that
    // exists and has an identity.
    return macro && !IsNullGuid(macro->GetGuid()) && GetDeviceFeature(macros)
        && SUCCEEDED(macros->GetMacroById(macro->GetGuid(), target.Put()));
}

template <class TConfig, class TProfile>
BOOL CBaseDevice<TConfig, TProfile>::FindProfile(TProfile profile, CComRef<IProfile>& target)
{
    if (!profile)
        return FALSE;
    GUID id;
    profile->GetGuid(&id);
    CComRef<IProfileManager> profiles;
    return !IsNullGuid(id) && GetDeviceFeature(profiles) && SUCCEEDED(profiles->GetProfileById(id, target.Put()));
}

template <class TConfig, class TProfile> BOOL CBaseDevice<TConfig, TProfile>::ExportMacro(CString path, CMacro* macro)
{
    CConnection connection(*this);
    // Declared after the connection and so destroyed before it: the macro is released while the
    // device is still held.
    CComRef<IMacro> target;
    return connection && FindMacro(macro, target) && SUCCEEDED(target->Export(path));
}

template <class TConfig, class TProfile> BOOL CBaseDevice<TConfig, TProfile>::MacroExists(CMacro* macro)
{
    CConnection connection(*this);
    CComRef<IMacro> target;
    return connection && FindMacro(macro, target);
}

template <class TConfig, class TProfile>
BOOL CBaseDevice<TConfig, TProfile>::ExportProfile(CString path, TProfile profile)
{
    CConnection connection(*this);
    CComRef<IProfile> target;
    return connection && FindProfile(profile, target) && SUCCEEDED(target->Export(path));
}

template <class TConfig, class TProfile> BOOL CBaseDevice<TConfig, TProfile>::ProfileExists(TProfile profile)
{
    CConnection connection(*this);
    CComRef<IProfile> target;
    return connection && FindProfile(profile, target);
}

template <class TConfig, class TProfile> int CBaseDevice<TConfig, TProfile>::GetDeviceProfileCount()
{
    CConnection connection(*this);
    CComRef<IProfileManager> profiles;
    if (!connection || !GetDeviceFeature(profiles))
        return 0;
    // Counts by probing: with three profiles, indexes 0 to 2 succeed, 3 fails and the count is 3.
    // A missing or busy device also gives 0.
    int count = 0;
    CComRef<IProfile> profile;
    while (SUCCEEDED(profiles->GetProfile(count, profile.Put())))
        ++count;
    return count;
}

// The keyboard must be there now; the thread connects again in its own apartment. The busy mark
// is set before the thread starts and cleared by the thread as its very last step.
template <class TConfig, class TProfile> BOOL CBaseDevice<TConfig, TProfile>::StartWrite(TConfig config, DWORD flags)
{
    // Connect also refuses during a write, so a second start cannot overwrite the parameters the
    // running thread may still read.
    if (!Connect())
        return FALSE;
    Disconnect();
    // Not busy, so an earlier write's thread has only its return left.
    WaitForWrite();
    // Only the low 16 bits of flags are kept, enough for kTransferWriteAll (0x3FF). If config is a
    // pointer, its object must live until the write ends.
    m_writeParams = {this, config, LOWORD(flags), m_notifyWindow, m_notifyMessage};
    // An earlier WaitForWrite may have raised this; left set, it would stop the new write too.
    m_abandonWrite = false;
    m_busy = true;
    m_writeThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, WriteThread, &m_writeParams, 0, nullptr));
    if (!m_writeThread) {
        // No thread exists to clear the mark, and while it stays set Connect would refuse.
        m_busy = false;
        return FALSE;
    }
    return TRUE;
}

template <class TConfig, class TProfile> unsigned __stdcall CBaseDevice<TConfig, TProfile>::WriteThread(void* param)
{
    WRITE_PARAMS* params = static_cast<WRITE_PARAMS*>(param);
    CBaseDevice* self = params->device;
    BOOL written = FALSE;
    // Stands unless a writer runs, so a failed apartment or a missing device reports that nothing
    // was written.
    DWORD undone = kWriteUndoneDevice;
    HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CComRef<IDeviceManager> manager;
        CComRef<IDevice> device;
        if (SUCCEEDED(apartment) && FindDevice(self->m_descriptor.productId, manager, device)) {
            CModelWriter writer(device.Get(), params->config, self->m_descriptor, self->m_keyList, self->m_ledger,
                                self->m_abandonWrite);
            written = writer.Write(params->flags);
            undone = writer.Undone();
            // Keeps the busy mark set a while after the last middleware call.
            Sleep(500);
        }
    }
    // Balances a successful CoInitializeEx. The scope above has already released the interfaces,
    // which must happen before the apartment closes.
    if (SUCCEEDED(apartment))
        CoUninitialize();
    // The block may be refilled as soon as the busy mark is clear.
    HWND window = params->notifyWindow;
    UINT message = params->notifyMessage;
    // The result is stored before the mark is cleared, so a poller that sees IsBusy turn FALSE
    // reads this write's outcome. The notice comes last, so its receiver finds the device free to
    // connect.
    self->m_lastWriteResult = undone;
    self->m_busy = false;
    if (window)
        PostMessageW(window, message, undone, 0);
    return written ? 1 : 0;
}

// The member bodies are in this source file, so other sources link against this instantiation;
// another pair of types would need its own line here.
template class CBaseDevice<IKeyboardConfig*, IKeyboardProfile*>;
