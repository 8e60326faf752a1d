#pragma once

#include "keyboard/BaseConfig.h"

// A keyboard's configuration. GetMaxProfileCount reports 1024 as its maximum, but the model enforces
// no limit and no program reads it: the configurator's profile page stops create, copy and import at
// its own, lower limit (kMaxPageProfiles, 10).
template <class TProfile> class CKeyboardConfig : public CBaseConfig<TProfile>
{
public:
    int GetMaxProfileCount() override { return 1024; }
};
