/*
 * Joins the stored profile state of CKeyboardProfile with the IKeyboardProfile interface. Both
 * bases declare methods of the same names, so each forwarder implements the interface's method and
 * passes the call to the keyboard base, which does the work. Only the accepted action types and
 * the restoring of default keys are decided by this class.
 */
#pragma once

#include "keyboard/IKeyboardProfile.h"
#include "keyboard/KeyboardProfile.h"

// The configurator's profile: keeps default, single-key, macro, profile-switch and
// launch-program records, each also in its pending form, and serves IKeyboardProfile.
class CKorinProfile : public CKeyboardProfile, public IKeyboardProfile
{
public:
    using CKeyboardProfile::CKeyboardProfile;

    // Replaces the base's answer, which refuses every type.
    BOOL IsSupportedAction(int type) const override;
    void RestoreDefaultKeys() override;

    // The base has to be named in this and the following forwarders: an unqualified call would
    // find the forwarder itself and recurse without end.
    LPCWSTR GetName() const override { return CKeyboardProfile::GetName(); }
    void GetGuid(GUID* id) const override { CKeyboardProfile::GetGuid(id); }
    BOOL HasFile() const override { return CKeyboardProfile::HasFile(); }
    void SetName(LPCWSTR name) override { CKeyboardProfile::SetName(name); }
    void SetGuid(GUID id) override { CKeyboardProfile::SetGuid(id); }
    LPCWSTR GetAppName() const override { return CKeyboardProfile::GetAppName(); }
    void SetAppName(LPCWSTR name) override { CKeyboardProfile::SetAppName(name); }
    LPCWSTR GetFilePath() const override { return CKeyboardProfile::GetFilePath(); }
    LPCWSTR GetAppPath() const override { return CKeyboardProfile::GetAppPath(); }
    void SetAppPath(LPCWSTR path) override { CKeyboardProfile::SetAppPath(path); }
    // The record arrives as a copy of 532 bytes, so later changes to the caller's record do not
    // reach this call.
    void SetKeyAssignment(int keyId, KEYASSIGNMENT record) override
    {
        CKeyboardProfile::SetKeyAssignment(keyId, record);
    }
    void GetKeyAssignment(KEYASSIGNMENT* record, int keyId) override
    {
        CKeyboardProfile::GetKeyAssignment(record, keyId);
    }
    void SetAutoSwitch(BOOL on) override { CKeyboardProfile::SetAutoSwitch(on); }
    BOOL GetAutoSwitch() const override { return CKeyboardProfile::GetAutoSwitch(); }
    void SetProfileOsd(BOOL on) override { CKeyboardProfile::SetProfileOsd(on); }
    BOOL GetProfileOsd() const override { return CKeyboardProfile::GetProfileOsd(); }
    // The base discards the value, so GetDpiOsd answers FALSE even after this was called with
    // TRUE.
    void SetDpiOsd(BOOL on) override { CKeyboardProfile::SetDpiOsd(on); }
    BOOL GetDpiOsd() const override { return CKeyboardProfile::GetDpiOsd(); }
    BOOL Save(CString* path, LPCWSTR folder, LPCWSTR extension) override
    {
        return CKeyboardProfile::Save(path, folder, extension);
    }
    BOOL Load(LPCWSTR name, LPCWSTR folder, LPCWSTR extension) override
    {
        return CKeyboardProfile::Load(name, folder, extension);
    }
};
