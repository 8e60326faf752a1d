/*
 * Scans the settings in order; an empty image name matches nothing, so it cannot select a profile
 * without a program.
 */
#include "SysTray/AutoSwitch.h"

const _Profile_Setting_* FindAutoSwitchProfile(const CProfileSettingArray& settings, const CString& foregroundImage)
{
    if (foregroundImage.IsEmpty())
        return nullptr;
    for (const _Profile_Setting_& setting : settings)
        if (setting.autoSwitch && setting.programName == foregroundImage)
            return &setting;
    return nullptr;
}
