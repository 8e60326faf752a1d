// The simulated middleware's server.
//   VmMwSim.exe /RegServer     registers it (and its control proxy) in the registry
//   VmMwSim.exe /UnregServer   removes that
//   VmMwSim.exe -Embedding     as COM starts it: quits when its last client has gone
//   VmMwSim.exe                by hand: runs until vmmwctl shutdown
#include <windows.h>
#include <string>
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimClassFactory.h"
#include "vmmwsim/SimModule.h"
#include "vmmwsim/SimRegistration.h"
#include "VmMwApi.h"
#include "VmMwSimControl.h"

namespace {
// Registers or unregisters the server and exits, or else serves COM clients from a single-threaded
// apartment. To serve, it starts the simulator first, then registers the class objects, then pumps
// messages until the loop ends. The simulator is stopped before COM is shut down. Each startup
// step that fails has its own exit code, 2 to 4; a failed registration gives 1.
bool HasSwitch(const std::wstring& commandLine, const wchar_t* name)
{
    std::wstring line = commandLine;
    for (wchar_t& c : line)
        c = static_cast<wchar_t>(towlower(c));
    std::wstring lower = name;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(towlower(c));
    // The prefix is part of the search, so "/UnregServer" does not match RegServer. Text after the
    // name is ignored: "-EmbeddingX" matches Embedding.
    return line.find(L"/" + lower) != std::wstring::npos || line.find(L"-" + lower) != std::wstring::npos;
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    std::wstring line = commandLine ? commandLine : L"";
    bool unregister = HasSwitch(line, L"UnregServer");
    if (unregister || HasSwitch(line, L"RegServer")) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        HRESULT hr = unregister ? CSimRegistration::Unregister() : CSimRegistration::Register();
        CoUninitialize();
        return SUCCEEDED(hr) ? 0 : 1;
    }

    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    CSim& sim = CSim::Get();
    if (!sim.Start()) {
        CoUninitialize();
        return 3;
    }
    // Static, so the factories outlive the message loop and this function's locals.
    static CSimClassFactory managerFactory(CSimClassFactory::Kind::DeviceManager);
    static CSimClassFactory controlFactory(CSimClassFactory::Kind::Control);
    if (FAILED(CSimModule::RegisterClassObjects(&managerFactory, &controlFactory))) {
        sim.Log().Write(L"cannot register the class objects");
        CSimModule::RequestQuit();
        CoUninitialize();
        return 4;
    }
    sim.Log().Write(L"server started, state file " + sim.StateFile());
    CSimModule::SetQuitWhenIdle(HasSwitch(line, L"Embedding"));

    MSG message;
    // COM delivers calls to this apartment through the loop. Testing for > 0 ends it on WM_QUIT
    // (0) and on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    sim.Stop();
    sim.Log().Write(L"server stopped");
    CoUninitialize();
    return 0;
}
