// A test's view of the simulated middleware: registers, starts and stops the built server in the
// current Wine prefix, and opens devices, features and connections through real cross-process COM.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "middleware/ComRef.h"
#include "tests/vmmwsim/EventRecorder.h"
#include "tests/gui/MiddlewareView.h"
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

    static CComRef<IVmMwSimControl> Control();
    static CComRef<IDeviceManager> Manager();
    static CComRef<IDevice> Device(LONG index);

    // Advise sink on source's connection point for iid; the cookie, or 0.
    static DWORD Advise(IUnknown* source, REFIID iid, IUnknown* sink);
    static void Unadvise(IUnknown* source, REFIID iid, DWORD cookie);
};
