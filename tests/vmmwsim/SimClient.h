// A test's view of the simulated middleware: registers, starts and stops the built server in the
// current Wine prefix, and opens devices, features and connections through real cross-process COM.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "middleware/ComRef.h"
#include "tests/vmmwsim/EventRecorder.h"
#include "VmMwApi.h"
#include "VmMwSimControl.h"

class CSimClient
{
public:
    // Registers VmMwSim.exe and both proxy DLLs of the build; true when all three worked.
    static bool RegisterServer();
    // Starts the registered server by hand, so that it serves test after test until StopServer
    // rather than ending with its last client; true once it answers.
    static bool StartServer();
    // Shuts the server down and waits until it has ended.
    static bool StopServer();
    // The folder the server was built into, as a Windows path.
    static std::wstring SimFolder();
    static std::wstring TempPath(const std::wstring& name);

    static CComRef<IVmMwSimControl> Control();
    static CComRef<IDeviceManager> Manager();
    static CComRef<IDevice> Device(LONG index);
    // A device's feature, or a profile's.
    template <class T> static CComRef<T> Feature(IDevice* device, REFIID riid)
    {
        CComRef<T> feature;
        if (device)
            device->GetFeature(riid, feature.PutVoid());
        return feature;
    }
    template <class T> static CComRef<T> Feature(IProfile* profile, REFIID riid)
    {
        CComRef<T> feature;
        if (profile)
            profile->GetFeature(riid, feature.PutVoid());
        return feature;
    }
    static CComRef<IProfile> ActiveProfile(IDevice* device);
    static std::wstring Name(IProfile* profile);

    // Advise sink on source's connection point for iid; the cookie, or 0.
    static DWORD Advise(IUnknown* source, REFIID iid, IUnknown* sink);
    static void Unadvise(IUnknown* source, REFIID iid, DWORD cookie);

    // Dispatches messages until done() or the time runs out; done()'s last answer.
    static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
};
