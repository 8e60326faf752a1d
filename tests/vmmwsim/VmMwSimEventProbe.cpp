// A second client process for the event tests: advises one recorder on every event source of
// both devices, signals that it listens, and writes down what it receives until it receives
// the application event whose path is "END" (or the time runs out).
//   VmMwSimEventProbe.exe <ready event name> <output file>
#include <windows.h>
#include <cstdio>
#include <string>
#include "EventRecorder.h"
#include "SimClient.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 || FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    int result = 1;
    {
        ComRef<IDevice> keyboard = SimClient::Device(0);
        ComRef<IDevice> mouse = SimClient::Device(1);
        auto profiles = SimClient::Feature<IProfileManager>(keyboard.Get(), IID_IProfileManager);
        auto otf = SimClient::Feature<IOTFMacroRecording>(keyboard.Get(), IID_IOTFMacroRecording);
        auto applications = SimClient::Feature<IApplicationManager>(keyboard.Get(), IID_IApplicationManager);
        auto redirector = SimClient::Feature<IKeyboardRedirector>(keyboard.Get(), IID_IKeyboardRedirector);
        auto dpi = SimClient::Feature<IDPI>(SimClient::ActiveProfile(mouse.Get()).Get(), IID_IDPI);
        ComRef<EventRecorder> recorder = ComRef<EventRecorder>::Adopt(new EventRecorder());
        DWORD cookies[] = {
            SimClient::Advise(profiles.Get(), IID__IProfileManagerEvents, recorder->Unknown()),
            SimClient::Advise(otf.Get(), IID__IOTFMacroRecordingEvents, recorder->Unknown()),
            SimClient::Advise(applications.Get(), IID__IApplicationEvent, recorder->Unknown()),
            SimClient::Advise(redirector.Get(), IID__IKeyboardRedirectorEvents, recorder->Unknown()),
            SimClient::Advise(dpi.Get(), IID__IDPIEvents2, recorder->Unknown())};
        bool advised = true;
        for (DWORD cookie : cookies)
            advised = advised && cookie != 0;
        HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]);
        if (advised && ready) {
            SetEvent(ready);
            bool ended = SimClient::PumpUntil([&] { return recorder->Has(L"application 1 END"); }, 60000);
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
        SimClient::Unadvise(profiles.Get(), IID__IProfileManagerEvents, cookies[0]);
        SimClient::Unadvise(otf.Get(), IID__IOTFMacroRecordingEvents, cookies[1]);
        SimClient::Unadvise(applications.Get(), IID__IApplicationEvent, cookies[2]);
        SimClient::Unadvise(redirector.Get(), IID__IKeyboardRedirectorEvents, cookies[3]);
        SimClient::Unadvise(dpi.Get(), IID__IDPIEvents2, cookies[4]);
    }
    CoUninitialize();
    return result;
}
