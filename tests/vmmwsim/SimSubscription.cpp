#include "SimSubscription.h"

SimSubscription::SimSubscription(IUnknown* sink)
{
    ComRef<IDevice> keyboard = SimClient::Device(0);
    ComRef<IDevice> mouse = SimClient::Device(1);
    ComRef<IProfile> mouseProfile = SimClient::ActiveProfile(mouse.Get());
    const std::pair<ComRef<IUnknown>, IID> sources[]
        = {{SimClient::Feature<IUnknown>(keyboard.Get(), IID_IProfileManager), IID__IProfileManagerEvents},
           {SimClient::Feature<IUnknown>(keyboard.Get(), IID_IOTFMacroRecording), IID__IOTFMacroRecordingEvents},
           {SimClient::Feature<IUnknown>(keyboard.Get(), IID_IApplicationManager), IID__IApplicationEvent},
           {SimClient::Feature<IUnknown>(keyboard.Get(), IID_IKeyboardRedirector), IID__IKeyboardRedirectorEvents},
           {SimClient::Feature<IUnknown>(mouseProfile.Get(), IID_IDPI), IID__IDPIEvents2}};
    for (const auto& source : sources)
        connections_.push_back(
            {source.first, source.second, SimClient::Advise(source.first.Get(), source.second, sink)});
}

SimSubscription::~SimSubscription()
{
    for (const Connection& connection : connections_)
        SimClient::Unadvise(connection.source.Get(), connection.iid, connection.cookie);
}

bool SimSubscription::Complete() const
{
    for (const Connection& connection : connections_)
        if (connection.cookie == 0)
            return false;
    return true;
}
