#pragma once

#include "SysTray/DpiEventConnection.h"
#include "SysTray/LaunchAppEventConnection.h"
#include "SysTray/MacroEventConnection.h"
#include "SysTray/MacroLedScheme.h"
#include "SysTray/ProfileEventConnection.h"
#include "SysTray/ProfileSetting.h"

#include "framework/CString.h"
#include "middleware/ComRef.h"

#include "VmMwApi.h"

#include <memory>
#include <vector>

using CMacroEventArray = std::vector<MACRO_EVENT>;

// The base name of macros recorded on the fly: "New Macro1", "New Macro2", ...
extern const wchar_t kNewMacroBaseName[];

// The tray's one client of the middleware, made for one action and deleted after it: it connects
// and picks the keyboard (product id 0x10E) when it is made, so the tray always reads the
// middleware afresh. Without the middleware or the keyboard every operation fails.
class CDeviceManager
{
public:
    static constexpr LONG kKeyboardProductId = 0x10E;
    // Device modes: normal, and the mode in which the keyboard sends its keys' plain codes.
    static constexpr LONG kModeNormal = 1;
    static constexpr LONG kModeRecord = 2;

    CDeviceManager();
    // A client of the profiles alone, over a profile manager the caller already holds: it answers
    // the profile operations without connecting anew, and has no device.
    explicit CDeviceManager(IProfileManager* profiles);
    virtual ~CDeviceManager() = default;
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;

    // Profiles in the middleware's order; TRUE when the array is not empty.
    virtual BOOL GetProfileSettings(CProfileSettingArray& settings);
    virtual BOOL GetProfileNames(CStringArray& names);
    // The first profile of exactly that name; TRUE when both its properties could be read.
    virtual BOOL GetProfileSetting(const CString& name, _Profile_Setting_* setting);
    virtual BOOL GetActiveProfileName(CString* name);
    virtual BOOL GetActiveProfileId(GUID* id);
    // The active profile's place in GetProfileNames' list, -1 when it has none there.
    virtual BOOL GetActiveProfileIndex(int* index);
    // The active profile's name, and its flags read from that profile itself, so that an earlier
    // profile of the same name does not decide; TRUE when both were read. Four middleware calls,
    // where looking the profile up by its name takes two more per profile before it.
    virtual BOOL GetActiveProfileFlags(CString* name, _Profile_Setting_* setting);
    // The first profile of exactly that name becomes active.
    virtual BOOL ActivateProfile(const CString& name);
    // The profile of that identity becomes active, whatever its name.
    virtual BOOL ActivateProfileById(const GUID& id);
    // The profile at that place of GetProfileNames' list becomes active, when it still has that
    // name (profiles may share one); when the list has changed since, the first of that name.
    virtual BOOL ActivateProfileAt(int index, const CString& name);
    // "New Macro" with one more than the highest number of the macros so named.
    virtual void MakeUniqueMacroName(CString* name);
    // A new middleware macro with that name and events; its identity in *id.
    virtual BOOL CreateMacro(const CString& name, const CMacroEventArray& events, GUID* id);
    // Assigns the macro to the key in the active profile, then activates that profile again.
    virtual BOOL AssignMacroToKey(const GUID* macro, int type, int key);
    // The same in the first profile of that name, any case, without activating it.
    virtual BOOL AssignMacroToProfileKey(const CString& name, const GUID* macro, int type, int key);
    virtual BOOL BeginRecording();
    virtual BOOL ShowRecordingEnded();
    virtual BOOL CancelRecording();
    // Saves the recorder's events as a new macro on the key, once the record light is off.
    virtual BOOL FinishRecording(int type, int key);
    virtual BOOL SetRecordLedOff();
    // New connections; none unless the sink is advised on its source.
    virtual std::unique_ptr<CDpiEventConnection> ConnectDpiEvents(IDpiEventHandler* handler);
    virtual std::unique_ptr<CProfileEventConnection> ConnectProfileEvents(IProfileEventHandler* handler);
    virtual std::unique_ptr<CMacroEventConnection> ConnectMacroEvents(IMacroEventHandler* handler);
    virtual std::unique_ptr<CLaunchAppEventConnection> ConnectLaunchAppEvents(ILaunchAppEventHandler* handler);
    // A file name longer than the keyboard keeps is not written: FALSE.
    virtual BOOL SetProfileAppName(const CString& name, const CString& fileName);
    virtual BOOL SetProfileFlag(const CString& name, BOOL autoSwitch);
    virtual BOOL SetProfileFlags(const CString& name, BOOL autoSwitch, BOOL dpiOsd, BOOL profileOsd);
    virtual BOOL IsDevicePresent() { return m_device ? TRUE : FALSE; }

protected:
    // Sets the record light as the macro scheme has it for that state: in the profile whose light
    // the recording turned on, whichever is active now; without one, in the active profile.
    virtual BOOL ApplyRecordLedState(CMacroLedScheme::State state);
    virtual BOOL ApplyProfileLedState(IProfile* profile, const CLed* state);
    virtual BOOL EnterRecordMode() { return SetDeviceMode(kModeRecord); }
    virtual BOOL LeaveRecordMode() { return SetDeviceMode(kModeNormal); }
    virtual BOOL SetDeviceMode(int mode);

private:
    bool IsConnected() const { return m_device || m_profileManager; }
    template <class T> CComRef<T> DeviceFeature() const;
    // Calls visit(profile, name) for each profile whose name can be read, in index order, until
    // it returns true; that profile is the result.
    template <class F> CComRef<IProfile> FindProfile(F visit) const;
    BOOL FindProfileByName(const CString& name, IProfile** out);
    CComRef<IProfile> ActiveProfile() const;
    // The profile whose record light is on, else the active one.
    CComRef<IProfile> RecordLightProfile() const;
    BOOL WriteMacroAssignment(IProfile* profile, const GUID* macro, int key);
    // Writes a property of the first profile of that name that has properties: write(properties)
    // gives the write's result.
    template <class F> BOOL WriteProfileProperty(const CString& name, F write);
    // Sets or clears one flag bit of the first profile of that name.
    BOOL WriteProfileFlag(const CString& name, WORD mask, BOOL set);

    LONG m_productId = 0;
    CComRef<IDeviceManager> m_deviceManager;
    CComRef<IDevice> m_device;
    CComRef<IProfileManager> m_profileManager;
};

// Reads one profile's bound program and flags into setting (its name excepted); TRUE when both
// reads succeeded. The flags stay FALSE when the flag word cannot be read.
BOOL ReadProfileSetting(IProfileProperties* properties, _Profile_Setting_* setting);
// The number a macro name adds to the base name, 0 when it has none (see MakeUniqueMacroName).
int MacroNameNumber(const CString& name);
// The one-record assignment of a macro with repeat, run once.
ASSIGNMENT_RECORD MakeMacroAssignment(const GUID& macro, int key);
