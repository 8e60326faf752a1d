/*
 * Holds one profile's data as plain values and reaches neither the middleware nor the disk; Save
 * and Load fail unless a derived class overrides them. The derived class also decides, through
 * IsSupportedAction, which records SetKeyAssignment accepts. Text getters point into the profile's
 * own strings, so a caller that needs a text beyond the next change or the profile's life must
 * copy it.
 */
#include "keyboard/BaseProfile.h"

CBaseProfile::CBaseProfile(LPCWSTR name) : m_name(name) {}

// A copy keeps everything but the logo light, which starts on.
CBaseProfile::CBaseProfile(const CBaseProfile& source)
    : m_keys(source.m_keys),
      m_name(source.m_name),
      m_appPath(source.m_appPath),
      m_appName(source.m_appName),
      m_filePath(source.m_filePath),
      m_id(source.m_id),
      m_autoSwitch(source.m_autoSwitch),
      m_profileOsd(source.m_profileOsd)
{}

LPCWSTR CBaseProfile::GetName() const
{
    return m_name;
}

void CBaseProfile::SetName(LPCWSTR name)
{
    m_name = name;
}

void CBaseProfile::GetGuid(GUID* id) const
{
    *id = m_id;
}

void CBaseProfile::SetGuid(GUID id)
{
    m_id = id;
}

BOOL CBaseProfile::HasFile() const
{
    return !m_filePath.IsEmpty();
}

LPCWSTR CBaseProfile::GetFilePath() const
{
    return m_filePath;
}

LPCWSTR CBaseProfile::GetAppName() const
{
    return m_appName;
}

void CBaseProfile::SetAppName(LPCWSTR name)
{
    m_appName = name;
}

LPCWSTR CBaseProfile::GetAppPath() const
{
    return m_appPath;
}

// The middleware stores the program's file name with its extension: what follows the last folder
// separator or drive colon; a path without a folder is its own file name.
void CBaseProfile::SetAppPath(LPCWSTR path)
{
    m_appPath = path;
    // For C:\Games\play.exe the last separator is at index 8, so start becomes 9 and the name is
    // play.exe; C:play.exe gives start 2 and the same name.
    int start = 0;
    for (int i = 0; i < m_appPath.GetLength(); ++i) {
        WCHAR ch = m_appPath.GetAt(i);
        if (ch == L'\\' || ch == L'/' || ch == L':')
            start = i + 1;
    }
    // Replaces a name given earlier through SetAppName, so a differing name must be set after the
    // path.
    m_appName = m_appPath.Mid(start);
}

void CBaseProfile::SetKeyAssignment(int keyId, KEYASSIGNMENT record)
{
    // An unsupported action is dropped without notice and the key keeps its previous record.
    if (IsSupportedAction(GetAssignmentType(record)))
        m_keys[keyId] = record;
}

void CBaseProfile::GetKeyAssignment(KEYASSIGNMENT* record, int keyId)
{
    auto it = m_keys.find(keyId);
    // Reading a key with no record stores an empty action for it, so a read can grow the map and
    // this method cannot be const.
    if (it == m_keys.end())
        it = m_keys.emplace(keyId, MakeKeyAssignment(kActionNone)).first;
    *record = it->second;
}

void CBaseProfile::SetAutoSwitch(BOOL on)
{
    m_autoSwitch = on != FALSE;
}

BOOL CBaseProfile::GetAutoSwitch() const
{
    return m_autoSwitch;
}

void CBaseProfile::SetLogoLed(BOOL on)
{
    m_logoLed = on != FALSE;
}

BOOL CBaseProfile::GetLogoLed() const
{
    return m_logoLed;
}

void CBaseProfile::SetProfileOsd(BOOL on)
{
    m_profileOsd = on != FALSE;
}

BOOL CBaseProfile::GetProfileOsd() const
{
    return m_profileOsd;
}

BOOL CBaseProfile::Save(CString*, LPCWSTR, LPCWSTR)
{
    return FALSE;
}

BOOL CBaseProfile::Load(LPCWSTR, LPCWSTR, LPCWSTR)
{
    return FALSE;
}
