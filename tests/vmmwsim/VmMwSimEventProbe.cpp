// A second client process for the event tests: advises one recorder on every event source of
// both devices, signals that it listens, takes no call for the stall time if one is given (0 by
// default, "forever" to hang for good), and writes down what it receives until it receives the
// application event whose path is "END" (or the time runs out).
//   VmMwSimEventProbe.exe <ready event name> <output file> [stall ms|forever]
#include <windows.h>
#include <cstdio>
#include <string>
#include "tests/vmmwsim/SimSubscription.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3 || argc > 4 || FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    DWORD stallMs = 0;
    if (argc == 4)
        stallMs = std::wstring(argv[3]) == L"forever" ? INFINITE : static_cast<DWORD>(_wtoi(argv[3]));
    int result = 1;
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (ready) {
        std::vector<std::wstring> events = CSimSubscription::Listen(ready, stallMs);
        FILE* out = events.empty() ? nullptr : _wfopen(argv[2], L"w, ccs=UTF-8");
        if (out) {
            for (const std::wstring& event : events)
                fwprintf(out, L"%ls\n", event.c_str());
            fclose(out);
            result = events.size() >= 2 && events[events.size() - 2] == L"application 1 END" ? 0 : 3;
        }
        CloseHandle(ready);
    }
    CoUninitialize();
    return result;
}
