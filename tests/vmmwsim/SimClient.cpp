/*
 * Launches the built server as a process and reaches it through COM, with no state kept between
 * calls. Registration must come first, since COM finds the classes and the marshalling code
 * through it. After that, Control and Manager each create a new COM object on every call, and
 * Device goes through Manager. Failures come back as false, an empty reference or a zero cookie,
 * so callers have to check the result.
 */
#include "tests/vmmwsim/SimClient.h"
#include <ocidl.h>
#include <tlhelp32.h>

std::wstring CSimClient::SimFolder()
{
    // The build gives the Unix path; Wine shows the Unix root as drive Z:.
    std::string unixPath = VMMWSIM_DIR;
    std::wstring path = L"Z:";
    for (char c : unixPath)
        path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

namespace {
// Starts the built server with arguments; the caller closes the handles.
bool LaunchServer(const std::wstring& arguments, PROCESS_INFORMATION& process)
{
    // The path is quoted because it may contain spaces. CreateProcessW may write into the command
    // line, so it gets the string's own buffer and not a constant.
    std::wstring command = L"\"" + CSimClient::SimFolder() + L"\\VmMwSim.exe\"" + arguments;
    STARTUPINFOW startup = {sizeof(startup)};
    return CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)
        != FALSE;
}
} // namespace

bool CSimClient::RegisterServer()
{
    PROCESS_INFORMATION process = {};
    if (!LaunchServer(L" /RegServer", process))
        return false;
    WaitForSingleObject(process.hProcess, 60000);
    // Starts as a failure in case the code can't be read. A process still running after the minute
    // reports STILL_ACTIVE, 259, which is not zero and so fails as well.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != 0)
        return false;
    HMODULE proxy = LoadLibraryW((SimFolder() + L"\\VmMwApiPS.dll").c_str());
    if (!proxy)
        return false;
    using Register = HRESULT(STDAPICALLTYPE*)();
    // The step through void pointer avoids the warning about casting between unrelated function
    // types.
    Register reg = reinterpret_cast<Register>(reinterpret_cast<void*>(GetProcAddress(proxy, "DllRegisterServer")));
    bool ok = reg && SUCCEEDED(reg());
    FreeLibrary(proxy);
    return ok;
}

bool CSimClient::StartServer()
{
    PROCESS_INFORMATION process = {};
    if (!LaunchServer(L"", process))
        return false;
    // It has registered its classes once it waits for messages; asking sooner would make COM
    // start a second server.
    WaitForInputIdle(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<bool>(Control());
}

bool CSimClient::StopServer()
{
    {
        // The inner block releases the control before the wait, so this client holds no reference
        // of its own to the ending server.
        CComRef<IVmMwSimControl> control = Control();
        if (!control || FAILED(control->Shutdown()))
            return false;
    }
    // Every server of this prefix, should one that COM started still be ending too.
    std::vector<HANDLE> servers;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    // The size must be filled in, or Process32FirstW fails.
    PROCESSENTRY32W entry = {sizeof(entry)};
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // SYNCHRONIZE is all that waiting needs. A server that has ended in the meantime gives a
        // null handle and is skipped.
        HANDLE server = _wcsicmp(entry.szExeFile, L"VmMwSim.exe") == 0
            ? OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)
            : nullptr;
        if (server)
            servers.push_back(server);
    }
    CloseHandle(snapshot);
    bool ended = true;
    for (HANDLE server : servers) {
        // The wait stands before "&& ended", so every server is waited for even after one has
        // timed out.
        ended = WaitForSingleObject(server, 10000) == WAIT_OBJECT_0 && ended;
        CloseHandle(server);
    }
    return ended;
}

CComRef<IVmMwSimControl> CSimClient::Control()
{
    CComRef<IVmMwSimControl> control;
    CoCreateInstance(CLSID_SimControl, nullptr, CLSCTX_LOCAL_SERVER, IID_IVmMwSimControl, control.PutVoid());
    return control;
}

CComRef<IDeviceManager> CSimClient::Manager()
{
    CComRef<IDeviceManager> manager;
    CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, IID_IDeviceManager, manager.PutVoid());
    return manager;
}

CComRef<IDevice> CSimClient::Device(LONG index)
{
    CComRef<IDevice> device;
    CComRef<IDeviceManager> manager = Manager();
    if (manager)
        manager->GetDevice(index, device.Put());
    return device;
}

DWORD CSimClient::Advise(IUnknown* source, REFIID iid, IUnknown* sink)
{
    CComRef<IConnectionPointContainer> container;
    CComRef<IConnectionPoint> point;
    DWORD cookie = 0;
    // A null source, a source without connection points and an unknown iid all leave the cookie at
    // 0.
    if (source && SUCCEEDED(source->QueryInterface(IID_IConnectionPointContainer, container.PutVoid()))
        && SUCCEEDED(container->FindConnectionPoint(iid, point.Put())))
        point->Advise(sink, &cookie);
    return cookie;
}

void CSimClient::Unadvise(IUnknown* source, REFIID iid, DWORD cookie)
{
    // Looks up the connection point afresh, so source and iid must be those the cookie came from.
    CComRef<IConnectionPointContainer> container;
    CComRef<IConnectionPoint> point;
    if (source && SUCCEEDED(source->QueryInterface(IID_IConnectionPointContainer, container.PutVoid()))
        && SUCCEEDED(container->FindConnectionPoint(iid, point.Put())))
        point->Unadvise(cookie);
}
