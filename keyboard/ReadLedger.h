#pragma once

#include "framework/CString.h"
#include "skin/widgets/MacroEvent.h"

#include "VmMwApi.h"

#include <map>
#include <optional>
#include <set>

// What the middleware gave the model for a profile's name and properties at the last read (or
// took from the last write), and whether it gave all of the properties.
struct PropertiesSeen
{
    bool read = false;
    CString name;
    CString appName;
    BOOL autoSwitch = FALSE;
    BOOL profileOsd = FALSE;
};

// A key's record as the middleware gave it, and the record the model's assignment of it
// converts back to: while the model still converts to the second, the first is what to keep.
struct KeyRecordSeen
{
    ASSIGNMENT_RECORD read;
    ASSIGNMENT_RECORD asModel;
};

// A macro's name and events as the model read them from the middleware (or as the last write left
// them there).
struct MacroSeen
{
    CString name;
    MacroEventVector events;
};

// Which middleware objects the model has taken in (read, imported or created by a write), whose
// key assignments and properties it holds, and what it read of them. A write deletes a middleware
// object only when the model once held it and the user has since removed it: what the model failed
// to read is never deleted, nor are the keys or properties of a profile that could not be read
// overwritten with empty ones, nor are bytes the model cannot hold rewritten unless the user
// changed that key.
class CReadLedger
{
public:
    void NoteProfile(const GUID& id) { m_profiles.insert(id); }
    void NoteProfileKeys(const GUID& id) { m_profileKeys.insert(id); }
    void NoteKeyRecord(const GUID& profile, const KeyRecordSeen& seen) { m_keyRecords[profile][seen.read.key] = seen; }
    void NoteProperties(const GUID& profile, const PropertiesSeen& seen) { m_properties[profile] = seen; }
    void NoteMacro(const GUID& id) { m_macros.insert(id); }
    void NoteMacroSeen(const GUID& id, const MacroSeen& seen) { m_macroSeen[id] = seen; }
    void NoteApp(const GUID& id) { m_apps.insert(id); }
    // The profile the keyboard had active when last read or written.
    void NoteActiveProfile(const GUID& id) { m_activeProfile = id; }
    void ForgetProfiles()
    {
        m_profiles.clear();
        m_profileKeys.clear();
        m_keyRecords.clear();
        m_properties.clear();
        m_activeProfile.reset();
    }

    bool HeldProfile(const GUID& id) const { return m_profiles.count(id) != 0; }
    bool HoldsKeysOf(const GUID& id) const { return m_profileKeys.count(id) != 0; }
    bool HeldMacro(const GUID& id) const { return m_macros.count(id) != 0; }
    bool HeldApp(const GUID& id) const { return m_apps.count(id) != 0; }
    // NULL when no read or write has seen which profile the keyboard has active.
    const GUID* ActiveProfileSeen() const { return m_activeProfile ? &*m_activeProfile : nullptr; }
    // NULL when no read or write has met the macro.
    const MacroSeen* MacroSeenOf(const GUID& id) const
    {
        auto seen = m_macroSeen.find(id);
        return seen == m_macroSeen.end() ? nullptr : &seen->second;
    }
    // NULL when that key of that profile was not read.
    const KeyRecordSeen* KeyRecordOf(const GUID& profile, ULONG key) const
    {
        auto records = m_keyRecords.find(profile);
        if (records == m_keyRecords.end())
            return nullptr;
        auto seen = records->second.find(key);
        return seen == records->second.end() ? nullptr : &seen->second;
    }
    // NULL when no read has met the profile: its properties are then the model's own (a profile
    // the write created).
    const PropertiesSeen* PropertiesOf(const GUID& profile) const
    {
        auto seen = m_properties.find(profile);
        return seen == m_properties.end() ? nullptr : &seen->second;
    }

private:
    struct GuidLess
    {
        bool operator()(const GUID& a, const GUID& b) const { return memcmp(&a, &b, sizeof(GUID)) < 0; }
    };
    using GuidSet = std::set<GUID, GuidLess>;

    GuidSet m_profiles;
    GuidSet m_profileKeys;
    std::map<GUID, std::map<ULONG, KeyRecordSeen>, GuidLess> m_keyRecords;
    std::map<GUID, PropertiesSeen, GuidLess> m_properties;
    GuidSet m_macros;
    std::map<GUID, MacroSeen, GuidLess> m_macroSeen;
    GuidSet m_apps;
    std::optional<GUID> m_activeProfile;
};
