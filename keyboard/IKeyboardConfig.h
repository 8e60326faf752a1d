/*
 * Defines the abstract configuration that gathers profiles, macros and bound programs, and a
 * helper that looks for an exact profile name. Callers walk a collection by pairing its count with
 * its index getter, or look up one entry by identity, name or path. Configuration and device refer
 * to each other: SetDevice takes a device, and device operations such as LoadConfig and Transfer
 * take a configuration.
 */
#pragma once

#include "keyboard/IGenDevice.h"
#include "keyboard/IKeyboardProfile.h"
#include "keyboard/Macro.h"
#include "keyboard/VmApp.h"

// Needed ahead of the class because the alias below names a pointer to it, while the class itself
// uses the alias in SetDevice.
class IKeyboardConfig;
using IKeyboardDevice = IGenDevice<IKeyboardConfig*, IKeyboardProfile*>;

// The configuration as the dialog and the device layer see it. Some operations serve lights,
// delay options and colour levels of other devices and do nothing here. "active": a NULL
// profile argument selects the active profile.
class IKeyboardConfig
{
public:
    // Virtual, so an implementation can be deleted through a pointer to this interface.
    virtual ~IKeyboardConfig() = default;

    virtual void ClearProfiles() = 0;
    virtual void SetDevice(IKeyboardDevice* device) = 0;
    virtual int GetMaxProfileCount() = 0;
    virtual UINT GetProfileCount() = 0;
    virtual UINT GetMacroCount() = 0;
    virtual IKeyboardProfile* CreateProfile(LPCWSTR name) = 0;
    virtual IKeyboardProfile* AddProfileCopy(IKeyboardProfile* source) = 0;
    // A profile's identity is all-zero until the middleware has it, so this cannot tell two new
    // profiles apart; their names can.
    virtual IKeyboardProfile* FindProfileByGuid(GUID id) = 0;
    virtual IKeyboardProfile* FindProfileByName(LPCWSTR name) = 0;
    // Valid indexes run from 0 to GetProfileCount() - 1, and HasProfileNamed uses each result
    // without a null test, so an implementation must return a profile for every one of them.
    virtual IKeyboardProfile* GetProfile(UINT index) = 0;
    virtual IKeyboardProfile* GetActiveProfile() = 0;
    virtual void SetActiveProfile(IKeyboardProfile* profile) = 0;
    virtual IKeyboardProfile* RenameProfile(IKeyboardProfile* profile, LPCWSTR newName) = 0;
    virtual IKeyboardProfile* DuplicateProfile(IKeyboardProfile* source, LPCWSTR newName) = 0;
    virtual void DeleteProfile(IKeyboardProfile* profile) = 0;
    virtual CMacro* AddMacro(LPCWSTR name) = 0;
    virtual void DeleteMacro(CMacro* macro) = 0;
    virtual CMacro* FindMacroByGuid(GUID id) = 0;
    virtual CMacro* FindMacroByName(LPCWSTR name) = 0;
    virtual CMacro* GetMacro(UINT index) = 0;
    virtual void SetUseDefaultDelay(BOOL on) = 0;
    virtual BOOL GetUseDefaultDelay() = 0;
    virtual void SetIgnoreDelays(BOOL on) = 0;
    virtual BOOL GetIgnoreDelays() = 0;
    virtual UINT GetAppCount() = 0;
    virtual CVmApp* AddApp(LPCWSTR path) = 0;
    virtual void RemoveApp(CVmApp* app) = 0;
    virtual CVmApp* FindAppByGuid(GUID id) = 0;
    virtual CVmApp* FindAppByPath(LPCWSTR path) = 0;
    virtual CVmApp* GetApp(UINT index) = 0;
    virtual BOOL LoadAll() = 0;
    virtual BOOL SaveAll() = 0;
    virtual int ScanProfiles() = 0;
    virtual BOOL SaveProfile(IKeyboardProfile* profile) = 0;
    virtual void SetKeyAssignment(int keyId, KEYASSIGNMENT record, IKeyboardProfile* profile) = 0;
    virtual KEYASSIGNMENT* GetKeyAssignment(KEYASSIGNMENT* record, int keyId, IKeyboardProfile* profile) = 0;
    virtual void SetKeysEnabled(BOOL on, IKeyboardProfile* profile) = 0;
    virtual BOOL GetKeysEnabled(IKeyboardProfile* profile) = 0;
    virtual void SetScrollWheelLed(BOOL on, IKeyboardProfile* profile) = 0;
    virtual BOOL GetScrollWheelLed(IKeyboardProfile* profile) = 0;
    virtual void SetLogoLed(BOOL on, IKeyboardProfile* profile) = 0;
    virtual BOOL GetLogoLed(IKeyboardProfile* profile) = 0;
    // Takes no profile, unlike the setters above, so the rule that NULL selects the active profile
    // has no place here.
    virtual void SetProfileOsdAll(BOOL on) = 0;
    virtual int GetColorLevelCount() = 0;
    virtual BOOL GetColorLevelColor(int index, COLORREF* color) = 0;
    virtual BOOL GetColorLevelRange(int index, int* low, int* high) = 0;
    virtual BOOL AddColorLevel(COLORREF color, int low, int high) = 0;
    virtual void ClearColorLevels() = 0;
};

// Whether a profile has exactly this name (letter case counts): no two profiles may share one.
inline bool HasProfileNamed(IKeyboardConfig* config, LPCWSTR name)
{
    // With profiles Game and Work, asking for Work matches at index 1, while work matches nothing.
    // The scan leaves no profile out, so one about to be renamed finds its own current name taken.
    for (UINT i = 0; i < config->GetProfileCount(); ++i)
        if (CString(config->GetProfile(i)->GetName()).Compare(name) == 0)
            return true;
    // Also the answer for a configuration without profiles.
    return false;
}
