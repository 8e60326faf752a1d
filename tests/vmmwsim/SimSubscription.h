// One sink advised on every event source the programs listen to: the keyboard's profiles,
// on-the-fly recording, program list and redirection, and the mouse's active DPI. Unadvised
// again when the subscription ends.
#pragma once
#include <vector>
#include "SimClient.h"

class SimSubscription
{
public:
    explicit SimSubscription(IUnknown* sink);
    ~SimSubscription();
    SimSubscription(const SimSubscription&) = delete;
    SimSubscription& operator=(const SimSubscription&) = delete;

    // Every source took the sink.
    bool Complete() const;

private:
    struct Connection
    {
        ComRef<IUnknown> source;
        IID iid;
        DWORD cookie;
    };
    std::vector<Connection> connections_;
};
