/*
 * Declares the model that the dialog and the device layer share through IKeyboardConfig. Profiles
 * live in the list inherited from the base template, while macros and programs have lists of their
 * own. Pointers handed out stay owned by the configuration, so they end with deletion, renaming or
 * clearing of the profiles.
 */
#pragma once

#include "keyboard/IKeyboardConfig.h"
#include "keyboard/KeyboardConfig.h"
#include "keyboard/KorinProfile.h"
#include "keyboard/MacroList.h"
#include "keyboard/VmAppList.h"

// The configurator's whole in-memory copy of the keyboard: profiles with the active one, macros
// and the program list.
class CKorinConfig : public CKeyboardConfig<CKorinProfile>, public IKeyboardConfig
{
public:
    CKorinConfig();
    // Clears the active pointer and deletes the profiles.
    ~CKorinConfig() override;

    LPCWSTR GetProfileExtension() override;

    void ClearProfiles() override;
    void SetDevice(IKeyboardDevice* device) override;
    // Overrides the method of both bases, so either view of the object gives the same answer.
    int GetMaxProfileCount() override;
    UINT GetProfileCount() override;
    UINT GetMacroCount() override;
    IKeyboardProfile* CreateProfile(LPCWSTR name) override;
    IKeyboardProfile* AddProfileCopy(IKeyboardProfile* source) override;
    IKeyboardProfile* FindProfileByGuid(GUID id) override;
    IKeyboardProfile* FindProfileByName(LPCWSTR name) override;
    IKeyboardProfile* GetProfile(UINT index) override;
    IKeyboardProfile* GetActiveProfile() override;
    void SetActiveProfile(IKeyboardProfile* profile) override;
    // Callers must continue with the returned pointer. Null means that nothing was replaced, for
    // instance because the name is unchanged.
    IKeyboardProfile* RenameProfile(IKeyboardProfile* profile, LPCWSTR newName) override;
    IKeyboardProfile* DuplicateProfile(IKeyboardProfile* source, LPCWSTR newName) override;
    void DeleteProfile(IKeyboardProfile* profile) override;
    CMacro* AddMacro(LPCWSTR name) override;
    void DeleteMacro(CMacro* macro) override;
    CMacro* FindMacroByGuid(GUID id) override;
    CMacro* FindMacroByName(LPCWSTR name) override;
    CMacro* GetMacro(UINT index) override;
    void SetUseDefaultDelay(BOOL on) override;
    BOOL GetUseDefaultDelay() override;
    void SetIgnoreDelays(BOOL on) override;
    BOOL GetIgnoreDelays() override;
    UINT GetAppCount() override;
    CVmApp* AddApp(LPCWSTR path) override;
    void RemoveApp(CVmApp* app) override;
    CVmApp* FindAppByGuid(GUID id) override;
    CVmApp* FindAppByPath(LPCWSTR path) override;
    CVmApp* GetApp(UINT index) override;
    // Scans the profile files, then selects the active profile by its stored name; FALSE when no
    // profile was loaded.
    BOOL LoadAll() override;
    BOOL SaveAll() override;
    int ScanProfiles() override;
    // Null saves every profile, and one failure makes the result FALSE.
    BOOL SaveProfile(IKeyboardProfile* profile) override;
    // Here null addresses the active profile; with none active the call has no effect.
    void SetKeyAssignment(int keyId, KEYASSIGNMENT record, IKeyboardProfile* profile) override;
    KEYASSIGNMENT* GetKeyAssignment(KEYASSIGNMENT* record, int keyId, IKeyboardProfile* profile) override;
    void SetKeysEnabled(BOOL on, IKeyboardProfile* profile) override;
    BOOL GetKeysEnabled(IKeyboardProfile* profile) override;
    void SetScrollWheelLed(BOOL on, IKeyboardProfile* profile) override;
    BOOL GetScrollWheelLed(IKeyboardProfile* profile) override;
    void SetLogoLed(BOOL on, IKeyboardProfile* profile) override;
    BOOL GetLogoLed(IKeyboardProfile* profile) override;
    void SetProfileOsdAll(BOOL on) override;
    int GetColorLevelCount() override;
    BOOL GetColorLevelColor(int index, COLORREF* color) override;
    BOOL GetColorLevelRange(int index, int* low, int* high) override;
    BOOL AddColorLevel(COLORREF color, int low, int high) override;
    void ClearColorLevels() override;

    // The folders the dialog's file dialogs start in ("save\" below the program folder).
    static const CString& GetProfileFolder();
    static const CString& GetMacroFolder();

private:
    CKorinProfile* ToProfile(IKeyboardProfile* profile) const;
    // Shared by the key and logo accessors to resolve their optional profile.
    CKorinProfile* ProfileOrActive(IKeyboardProfile* profile) const;
    void RestoreProfileDefaults(CKorinProfile* profile);

    // Null or a profile in the inherited list, which owns it. Code that removes or replaces
    // profiles must update this pointer first or before the old object dies.
    CKorinProfile* m_active = nullptr;
    CMacroList m_macros;
    CVmAppList m_apps;
    IKeyboardDevice* m_device = nullptr;
};
