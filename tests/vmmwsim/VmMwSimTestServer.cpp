// One simulated middleware for a whole test run, so that each test neither registers it nor
// waits for COM to start it:
//   VmMwSimTestServer.exe start   registers the built server and its proxies, and starts it
//   VmMwSimTestServer.exe stop    shuts it down and waits until it has ended
#include <windows.h>
#include <string>
#include "tests/vmmwsim/SimClient.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 || FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    std::wstring command = argv[1];
    bool ok = false;
    if (command == L"start")
        ok = CSimClient::RegisterServer() && CSimClient::StartServer();
    else if (command == L"stop")
        ok = CSimClient::StopServer();
    CoUninitialize();
    return ok ? 0 : 1;
}
