#pragma once

#include "keyboard/ProfileList.h"

#include <windows.h>

// A device configuration over its profile list.
template <class TProfile> class CBaseConfig : public CProfileList<TProfile>
{
public:
    virtual ~CBaseConfig() = default;
    virtual int GetMaxProfileCount() = 0;
    virtual LPCWSTR GetProfileExtension() = 0;
};
