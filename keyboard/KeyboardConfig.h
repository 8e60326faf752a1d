#pragma once

#include "keyboard/BaseConfig.h"

// A keyboard's configuration: holds up to 1024 profiles.
template <class TProfile> class CKeyboardConfig : public CBaseConfig<TProfile>
{
public:
    int GetMaxProfileCount() override { return 1024; }
};
