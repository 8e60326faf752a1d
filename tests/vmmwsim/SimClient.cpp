#include "SimClient.h"
#include <ocidl.h>
#include <tlhelp32.h>

std::wstring SimClient::SimFolder()
{
    // The build gives the Unix path; Wine shows the Unix root as drive Z:.
    std::string unixPath = VMMWSIM_DIR;
    std::wstring path = L"Z:";
    for (char c : unixPath)
        path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

std::wstring SimClient::TempPath(const std::wstring& name)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"vmmwsim-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

namespace {
// Starts the built server with arguments; the caller closes the handles.
bool LaunchServer(const std::wstring& arguments, PROCESS_INFORMATION& process)
{
    std::wstring command = L"\"" + SimClient::SimFolder() + L"\\VmMwSim.exe\"" + arguments;
    STARTUPINFOW startup = {sizeof(startup)};
    return CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)
        != FALSE;
}
} // namespace

bool SimClient::RegisterServer()
{
    PROCESS_INFORMATION process = {};
    if (!LaunchServer(L" /RegServer", process))
        return false;
    WaitForSingleObject(process.hProcess, 60000);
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
    Register reg = reinterpret_cast<Register>(reinterpret_cast<void*>(GetProcAddress(proxy, "DllRegisterServer")));
    bool ok = reg && SUCCEEDED(reg());
    FreeLibrary(proxy);
    return ok;
}

bool SimClient::StartServer()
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

bool SimClient::StopServer()
{
    {
        ComRef<IVmMwSimControl> control = Control();
        if (!control || FAILED(control->Shutdown()))
            return false;
    }
    // Every server of this prefix, should one that COM started still be ending too.
    std::vector<HANDLE> servers;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry = {sizeof(entry)};
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        HANDLE server = _wcsicmp(entry.szExeFile, L"VmMwSim.exe") == 0
            ? OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)
            : nullptr;
        if (server)
            servers.push_back(server);
    }
    CloseHandle(snapshot);
    bool ended = true;
    for (HANDLE server : servers) {
        ended = WaitForSingleObject(server, 10000) == WAIT_OBJECT_0 && ended;
        CloseHandle(server);
    }
    return ended;
}

ComRef<IVmMwSimControl> SimClient::Control()
{
    ComRef<IVmMwSimControl> control;
    CoCreateInstance(CLSID_SimControl, nullptr, CLSCTX_LOCAL_SERVER, IID_IVmMwSimControl,
                     reinterpret_cast<void**>(control.Out()));
    return control;
}

ComRef<IDeviceManager> SimClient::Manager()
{
    ComRef<IDeviceManager> manager;
    CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, IID_IDeviceManager,
                     reinterpret_cast<void**>(manager.Out()));
    return manager;
}

ComRef<IDevice> SimClient::Device(LONG index)
{
    ComRef<IDevice> device;
    ComRef<IDeviceManager> manager = Manager();
    if (manager)
        manager->GetDevice(index, device.Out());
    return device;
}

ComRef<IProfile> SimClient::ActiveProfile(IDevice* device)
{
    ComRef<IProfile> profile;
    ComRef<IProfileManager> profiles = Feature<IProfileManager>(device, IID_IProfileManager);
    if (profiles)
        profiles->GetActiveProfile(profile.Out());
    return profile;
}

std::wstring SimClient::Name(IProfile* profile)
{
    LPWSTR name = nullptr;
    if (!profile || FAILED(profile->GetName(&name)) || !name)
        return L"(none)";
    std::wstring text = name;
    CoTaskMemFree(name);
    return text;
}

DWORD SimClient::Advise(IUnknown* source, REFIID iid, IUnknown* sink)
{
    ComRef<IConnectionPointContainer> container;
    ComRef<IConnectionPoint> point;
    DWORD cookie = 0;
    if (source
        && SUCCEEDED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.Out())))
        && SUCCEEDED(container->FindConnectionPoint(iid, point.Out())))
        point->Advise(sink, &cookie);
    return cookie;
}

void SimClient::Unadvise(IUnknown* source, REFIID iid, DWORD cookie)
{
    ComRef<IConnectionPointContainer> container;
    ComRef<IConnectionPoint> point;
    if (source
        && SUCCEEDED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.Out())))
        && SUCCEEDED(container->FindConnectionPoint(iid, point.Out())))
        point->Unadvise(cookie);
}

bool SimClient::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!done()) {
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return done();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}
