#pragma once

#include "keyboard/BaseProfile.h"

// A keyboard's profile: keeps no action types of its own (the concrete profile names them) and
// stores no DPI display flag.
class CKeyboardProfile : public CBaseProfile
{
public:
    using CBaseProfile::CBaseProfile;

    BOOL IsSupportedAction(int type) const override;
    virtual void SetDpiOsd(BOOL on);
    virtual BOOL GetDpiOsd() const;

    // Type 0 with the code and extended flag the keyboard definition gives the key by default;
    // any non-zero flag counts as extended.
    static KEYASSIGNMENT MakeDefaultRecord(int keyId);
};
