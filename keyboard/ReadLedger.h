#pragma once

#include <windows.h>

#include <set>

// Which middleware objects the model has taken in (read, imported or created by a write), and
// whose key assignments it holds. A write deletes a middleware object only when the model once
// held it and the user has since removed it: what the model failed to read is never deleted, nor
// are the keys of a profile whose assignments could not be read overwritten with empty ones.
class CReadLedger
{
public:
    void NoteProfile(const GUID& id) { m_profiles.insert(id); }
    void NoteProfileKeys(const GUID& id) { m_profileKeys.insert(id); }
    void NoteMacro(const GUID& id) { m_macros.insert(id); }
    void NoteApp(const GUID& id) { m_apps.insert(id); }
    void ForgetProfiles()
    {
        m_profiles.clear();
        m_profileKeys.clear();
    }

    bool HeldProfile(const GUID& id) const { return m_profiles.count(id) != 0; }
    bool HoldsKeysOf(const GUID& id) const { return m_profileKeys.count(id) != 0; }
    bool HeldMacro(const GUID& id) const { return m_macros.count(id) != 0; }
    bool HeldApp(const GUID& id) const { return m_apps.count(id) != 0; }

private:
    struct GuidLess
    {
        bool operator()(const GUID& a, const GUID& b) const { return memcmp(&a, &b, sizeof(GUID)) < 0; }
    };
    using GuidSet = std::set<GUID, GuidLess>;

    GuidSet m_profiles;
    GuidSet m_profileKeys;
    GuidSet m_macros;
    GuidSet m_apps;
};
