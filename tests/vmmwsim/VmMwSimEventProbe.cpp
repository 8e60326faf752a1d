// A second client process for the event tests: advises one recorder on every event source of
// both devices, signals that it listens, and writes down what it receives until it receives
// the application event whose path is "END" (or the time runs out).
//   VmMwSimEventProbe.exe <ready event name> <output file>
#include <windows.h>
#include <cstdio>
#include <string>
#include "tests/vmmwsim/EventRecorder.h"
#include "tests/vmmwsim/SimSubscription.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 || FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    int result = 1;
    {
        CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
        CSimSubscription subscription(recorder->Unknown());
        HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]);
        if (subscription.Complete() && ready) {
            SetEvent(ready);
            bool ended = CSimClient::PumpUntil([&] { return recorder->Has(L"application 1 END"); }, 60000);
            FILE* out = _wfopen(argv[2], L"w, ccs=UTF-8");
            if (out) {
                for (const std::wstring& event : recorder->Events())
                    fwprintf(out, L"%ls\n", event.c_str());
                fwprintf(out, L"%ls\n", recorder->AllOnOwnThread() ? L"own thread" : L"other thread");
                fclose(out);
                result = ended ? 0 : 3;
            }
        }
        if (ready)
            CloseHandle(ready);
    }
    CoUninitialize();
    return result;
}
