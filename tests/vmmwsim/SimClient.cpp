#include "SimClient.h"
#include <ocidl.h>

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

bool SimClient::RegisterServer()
{
    std::wstring folder = SimFolder();
    std::wstring command = L"\"" + folder + L"\\VmMwSim.exe\" /RegServer";
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != 0)
        return false;
    HMODULE proxy = LoadLibraryW((folder + L"\\VmMwApiPS.dll").c_str());
    if (!proxy)
        return false;
    using Register = HRESULT(STDAPICALLTYPE*)();
    Register reg = reinterpret_cast<Register>(reinterpret_cast<void*>(GetProcAddress(proxy, "DllRegisterServer")));
    bool ok = reg && SUCCEEDED(reg());
    FreeLibrary(proxy);
    return ok;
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
    CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, IID_IDeviceManager, reinterpret_cast<void**>(manager.Out()));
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
    if (source && SUCCEEDED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.Out()))) &&
        SUCCEEDED(container->FindConnectionPoint(iid, point.Out())))
        point->Advise(sink, &cookie);
    return cookie;
}

void SimClient::Unadvise(IUnknown* source, REFIID iid, DWORD cookie)
{
    ComRef<IConnectionPointContainer> container;
    ComRef<IConnectionPoint> point;
    if (source && SUCCEEDED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.Out()))) &&
        SUCCEEDED(container->FindConnectionPoint(iid, point.Out())))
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
