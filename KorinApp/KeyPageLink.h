#pragma once

#include "keyboard/IKeyboardConfig.h"

// What the profile and macro pages ask of the key page when they change the model under it.
class IKeyPageLink
{
public:
    virtual ~IKeyPageLink() = default;

    // The key marks afresh from the active profile.
    virtual void RefreshKeyItems() = 0;
    // The selected key's assignment shown again, after the active profile or the model changed.
    virtual void ShowSelectedKeyAgain() = 0;
    // Before a delete: keys that point at the object go back to their default, in every profile.
    virtual void ResetAssignmentsToMacro(CMacro* macro) = 0;
    virtual void ResetAssignmentsToProfile(IKeyboardProfile* profile) = 0;
};
