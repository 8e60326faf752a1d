#pragma once

#include "keyboard/KeyAssignment.h"

#include "framework/CString.h"

// The profile as the dialog and the device layer see it. Profiles are deleted by their
// configuration through the class's own destructor, never through this interface.
class IKeyboardProfile
{
public:
    virtual LPCWSTR GetName() const = 0;
    virtual void GetGuid(GUID* id) const = 0;
    virtual void RestoreDefaultKeys() = 0;
    virtual BOOL HasFile() const = 0;
    virtual void SetName(LPCWSTR name) = 0;
    virtual void SetGuid(GUID id) = 0;
    virtual LPCWSTR GetAppName() const = 0;
    virtual void SetAppName(LPCWSTR name) = 0;
    virtual LPCWSTR GetFilePath() const = 0;
    virtual LPCWSTR GetAppPath() const = 0;
    virtual void SetAppPath(LPCWSTR path) = 0;
    virtual void SetKeyAssignment(int keyId, KEYASSIGNMENT record) = 0;
    virtual void GetKeyAssignment(KEYASSIGNMENT* record, int keyId) = 0;
    virtual void SetAutoSwitch(BOOL on) = 0;
    virtual BOOL GetAutoSwitch() const = 0;
    virtual void SetProfileOsd(BOOL on) = 0;
    virtual BOOL GetProfileOsd() const = 0;
    virtual void SetDpiOsd(BOOL on) = 0;
    virtual BOOL GetDpiOsd() const = 0;
    virtual BOOL Save(CString* path, LPCWSTR folder, LPCWSTR extension) = 0;
    virtual BOOL Load(LPCWSTR name, LPCWSTR folder, LPCWSTR extension) = 0;

protected:
    ~IKeyboardProfile() = default;
};
