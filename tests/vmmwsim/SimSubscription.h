// One sink advised on every event source the programs listen to: the keyboard's profiles,
// on-the-fly recording, program list and redirection, and the mouse's active DPI. Unadvised
// again when the subscription ends.
#pragma once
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

private:
    struct Connection
    {
        CComRef<IUnknown> source;
        IID iid;
        DWORD cookie;
    };
    std::vector<Connection> m_connections;
};
