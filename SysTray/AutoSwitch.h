#pragma once

#include "SysTray/ProfileSetting.h"

// The profile that automatic switching chooses while the program foregroundImage (an image file
// name, no folder) is in front: the first, in the middleware's order, whose switch flag is set and
// whose program name equals it exactly; NULL when none.
const _Profile_Setting_* FindAutoSwitchProfile(const CProfileSettingArray& settings, const CString& foregroundImage);
