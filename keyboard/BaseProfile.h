#pragma once

#include "keyboard/KeyAssignment.h"

#include "framework/CString.h"

#include <map>

// A profile's data and the operations every kind of device shares: a name, the middleware
// identity (all-zero until the middleware has the profile), the bound program, display flags
// and one action record per key id.
class CBaseProfile
{
public:
    using KeyMap = std::map<int, KEYASSIGNMENT>;

    CBaseProfile() = default;
    explicit CBaseProfile(LPCWSTR name);
    CBaseProfile(const CBaseProfile& source);
    CBaseProfile& operator=(const CBaseProfile&) = delete;
    virtual ~CBaseProfile() = default;

    virtual LPCWSTR GetName() const;
    virtual void SetName(LPCWSTR name);
    virtual void GetGuid(GUID* id) const;
    virtual void SetGuid(GUID id);
    virtual BOOL HasFile() const;
    virtual LPCWSTR GetFilePath() const;
    virtual LPCWSTR GetAppName() const;
    virtual void SetAppName(LPCWSTR name);
    virtual LPCWSTR GetAppPath() const;
    virtual void SetAppPath(LPCWSTR path);
    virtual void SetKeyAssignment(int keyId, KEYASSIGNMENT record);
    virtual void GetKeyAssignment(KEYASSIGNMENT* record, int keyId);
    virtual BOOL IsSupportedAction(int type) const = 0;
    virtual void SetAutoSwitch(BOOL on);
    virtual BOOL GetAutoSwitch() const;
    virtual void SetLogoLed(BOOL on);
    virtual BOOL GetLogoLed() const;
    virtual void SetProfileOsd(BOOL on);
    virtual BOOL GetProfileOsd() const;
    virtual BOOL Save(CString* path, LPCWSTR folder, LPCWSTR extension);
    virtual BOOL Load(LPCWSTR name, LPCWSTR folder, LPCWSTR extension);

protected:
    const KeyMap& GetKeyMap() const { return m_keys; }

private:
    KeyMap m_keys;
    CString m_name;
    CString m_appPath;
    CString m_appName;
    CString m_filePath;
    GUID m_id = {};
    bool m_autoSwitch = false;
    bool m_profileOsd = true;
    bool m_logoLed = true;
};
