#pragma once

#include "framework/CString.h"

#include <vector>

// One profile's settings as the tray reads them: the bound program and the three flags of the
// profile's flag word.
struct _Profile_Setting_
{
    CString name;
    GUID id = GUID_NULL;     // the profile's identity, which tells namesakes apart
    CString programName;     // file name of the bound program, empty when none
    BOOL autoSwitch = FALSE; // bit 0: switch to this profile while its program is in front
    BOOL dpiOsd = FALSE;     // bit 1: show DPI changes on screen
    BOOL profileOsd = FALSE; // bit 2: show the name on screen when the profile becomes active
};

using CProfileSettingArray = std::vector<_Profile_Setting_>;
