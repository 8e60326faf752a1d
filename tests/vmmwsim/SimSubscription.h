// One sink advised on every event source the programs listen to: the keyboard's profiles,
// on-the-fly recording, program list and redirection, and the mouse's active DPI. Unadvised
// again when the subscription ends.
#pragma once
#include <string>
#include <vector>
#include "tests/vmmwsim/SimClient.h"

class CSimSubscription
{
public:
    explicit CSimSubscription(IUnknown* sink);
    ~CSimSubscription();
    CSimSubscription(const CSimSubscription&) = delete;
    CSimSubscription& operator=(const CSimSubscription&) = delete;

    // Every source took the sink.
    bool Complete() const;

    // A subscriber on this thread's apartment: subscribes a recorder, sets ready, takes no call
    // for stallMs (INFINITE: never again), then records until the application event "END"
    // (or the time runs out). The events, then "own thread" or "other thread"; empty when it
    // could not subscribe.
    static std::vector<std::wstring> Listen(HANDLE ready, DWORD stallMs);

private:
    struct Connection
    {
        CComRef<IUnknown> source;
        IID iid;
        DWORD cookie;
    };
    std::vector<Connection> m_connections;
};
