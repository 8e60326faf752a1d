#pragma once

#include "middleware/ComRef.h"
#include "keyboard/DeviceDescriptor.h"
#include "keyboard/IKeyboardConfig.h"
#include "keyboard/ReadLedger.h"

#include "VmMwApi.h"

#include <atomic>
#include <vector>

// Writes the whole model back to a connected middleware device, block by block: profiles with
// their properties, keys and lights, then macros, then programs, then lighting levels, then the
// active profile. The first failing block ends the write; nothing is retried. Undone tells what
// the write left undone (WRITE_UNDONE_* of IGenDevice.h).
class CModelWriter
{
public:
    // The write stops before its next middleware call once abandon is set.
    CModelWriter(IDevice* device, IKeyboardConfig* config, const DeviceDescriptor& descriptor,
                 const std::vector<ULONG>& keyList, CReadLedger& ledger, const std::atomic<bool>& abandon);

    BOOL Write(DWORD flags);
    DWORD Undone() const { return m_undone; }

private:
    bool Abandoned() const { return m_abandon.load(); }
    // The feature managers, fetched on first use.
    IProfileManager* Profiles();
    IMacroManager* Macros();
    IApplicationManager* Programs();
    IAPMManager* LightLevels();
    void LeftUndone(BOOL done, DWORD part);

    BOOL WriteProfiles(DWORD flags);
    BOOL DeleteRemovedProfiles();
    BOOL EnsureProfile(IKeyboardProfile* profile, CComRef<IProfile>& target);
    void KeepOutsideRename(IKeyboardProfile* profile, const CString& name);
    void KeepOutsideProperties(IProfileProperties* properties, IKeyboardProfile* profile, const PropertiesSeen& seen);
    BOOL WriteProperties(IProfile* target, IKeyboardProfile* profile);
    BOOL WriteKeys(IProfile* target, IKeyboardProfile* profile);
    BOOL WriteLights(IProfile* target, IKeyboardProfile* profile);
    void ResolvePending(IKeyboardProfile* profile);
    BOOL CreateMiddlewareProfile(IKeyboardProfile* profile, CComRef<IProfile>& target);
    BOOL CreateMiddlewareMacro(CMacro* macro);
    BOOL CreateMiddlewareApp(CVmApp* app);
    // madeOutside gets the macros the keyboard holds that neither the model nor a read or write met.
    BOOL DeleteRemovedMacros(std::vector<GUID>* madeOutside);
    BOOL DeleteRemovedApps();
    BOOL WriteMacros();
    void TakeOutsideMacros(const std::vector<GUID>& madeOutside);
    void KeepOutsideMacroChanges(CMacro* macro, const CString& name, const MacroEventVector& events);
    BOOL WritePrograms();
    BOOL WriteLightLevels();
    // The profile the keyboard has active as the write starts, when it can be read.
    bool ReadKeyboardActive(GUID* id);
    BOOL Activate(const GUID* keyboardActive);

    IDevice* m_device;
    IKeyboardConfig* m_config;
    const DeviceDescriptor& m_descriptor;
    const std::vector<ULONG>& m_keyList;
    CReadLedger& m_ledger;
    const std::atomic<bool>& m_abandon;
    CComRef<IProfileManager> m_profiles;
    CComRef<IMacroManager> m_macros;
    CComRef<IApplicationManager> m_programs;
    CComRef<IAPMManager> m_lightLevels;
    DWORD m_undone = 0;
};
