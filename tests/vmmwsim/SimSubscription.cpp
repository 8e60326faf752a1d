/*
 * Connects one sink to five event sources and keeps each source with its cookie, so that the
 * destructor can undo exactly what the constructor did. A source that is missing or refuses leaves
 * a zero cookie, which Complete reports. Listen combines this with a recorder and a wait to act as
 * a whole subscriber.
 */
#include "tests/vmmwsim/SimSubscription.h"

#include "tests/gui/GuiWait.h"

CSimSubscription::CSimSubscription(IUnknown* sink)
{
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    CComRef<IDevice> mouse = CSimClient::Device(1);
    CComRef<IProfile> mouseProfile = ActiveProfileOf(mouse.Get());
    // Each source is paired with the event interface to advise on it; the DPI source hangs on the
    // mouse's active profile, not on the device.
    const std::pair<CComRef<IUnknown>, IID> sources[]
        = {{FeatureOf<IUnknown>(keyboard.Get(), IID_IProfileManager), IID__IProfileManagerEvents},
           {FeatureOf<IUnknown>(keyboard.Get(), IID_IOTFMacroRecording), IID__IOTFMacroRecordingEvents},
           {FeatureOf<IUnknown>(keyboard.Get(), IID_IApplicationManager), IID__IApplicationEvent},
           {FeatureOf<IUnknown>(keyboard.Get(), IID_IKeyboardRedirector), IID__IKeyboardRedirectorEvents},
           {FeatureOf<IUnknown>(mouseProfile.Get(), IID_IDPI), IID__IDPIEvents2}};
    for (const auto& source : sources)
        m_connections.push_back(
            {source.first, source.second, CSimClient::Advise(source.first.Get(), source.second, sink)});
}

CSimSubscription::~CSimSubscription()
{
    for (const Connection& connection : m_connections)
        CSimClient::Unadvise(connection.source.Get(), connection.iid, connection.cookie);
}

bool CSimSubscription::Complete() const
{
    for (const Connection& connection : m_connections)
        if (connection.cookie == 0)
            return false;
    return true;
}

std::vector<std::wstring> CSimSubscription::Listen(HANDLE ready, DWORD stallMs)
{
    CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
    // Declared after the recorder, so it is destroyed first and unadvises while the recorder is
    // still held.
    CSimSubscription subscription(recorder->Unknown());
    if (!subscription.Complete())
        return {};
    SetEvent(ready);
    // Sleep handles no messages, so calls into a single-threaded apartment have to wait until it
    // ends.
    Sleep(stallMs);
    WaitFor([&] { return recorder->Has(L"application 1 END"); }, 60000);
    std::vector<std::wstring> events = recorder->Events();
    events.push_back(recorder->AllOnOwnThread() ? L"own thread" : L"other thread");
    return events;
}
