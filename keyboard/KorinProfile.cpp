#include "keyboard/KorinProfile.h"

#include <vector>

BOOL CKorinProfile::IsSupportedAction(int type) const
{
    static const int accepted[]
        = {kActionDefaultKey, kActionSingleKey, kActionMacro, kActionProfile, kActionLaunchProgram};
    for (int entry : accepted) {
        if (type == entry)
            return TRUE;
    }
    // The pending forms are accepted through their identity forms.
    return type == kActionMacroByName || type == kActionProfileByName || type == kActionLaunchProgramByPath;
}

// Only keys already in the map are restored: a new profile has none, so it stays as it is.
void CKorinProfile::RestoreDefaultKeys()
{
    std::vector<int> keyIds;
    for (const auto& entry : GetKeyMap())
        keyIds.push_back(entry.first);
    for (int keyId : keyIds)
        SetKeyAssignment(keyId, MakeDefaultRecord(keyId));
}
