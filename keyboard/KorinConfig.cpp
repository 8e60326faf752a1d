/*
 * Holds profiles, macros and programs in memory, passing list work to the base class and to the
 * macro and program lists. ToProfile maps an interface pointer back to the owned object for
 * selection, renaming, deletion and key access. A null profile means the active one in key and
 * logo calls, but all profiles in SaveProfile. The paths are shared by all instances and filled by
 * the constructor, so the static folder getters need a configuration to have been built first.
 */
#include "keyboard/KorinConfig.h"

#include "skin/ProgramFolder.h"

#include <memory>

namespace {
// Filled by the configuration's constructor from the program folder; growable, so a deep
// installation folder cannot overflow them.
CString s_settingsFile;
CString s_profileFolder;
CString s_macroFolder;

const WCHAR kSettingsSection[] = L"SETTINGS";
const WCHAR kActiveProfileKey[] = L"ActiveProfileName";
} // namespace

CKorinConfig::CKorinConfig()
{
    const CString saveFolder = GetProgramFolder() + L"save\\";
    s_settingsFile = saveFolder + L"Korin.vmc";
    s_profileFolder = saveFolder;
    s_macroFolder = saveFolder;
}

CKorinConfig::~CKorinConfig()
{
    ClearProfiles();
}

const CString& CKorinConfig::GetProfileFolder()
{
    return s_profileFolder;
}

const CString& CKorinConfig::GetMacroFolder()
{
    return s_macroFolder;
}

LPCWSTR CKorinConfig::GetProfileExtension()
{
    // Without the dot, which ScanProfiles puts into its pattern itself.
    return L"vmp";
}

// Finds the owned profile behind an interface pointer by comparing addresses. The argument is
// never dereferenced, and a pointer from outside the list gives null.
CKorinProfile* CKorinConfig::ToProfile(IKeyboardProfile* profile) const
{
    if (!profile)
        return nullptr;
    for (UINT i = 0; i < ProfileCount(); ++i) {
        CKorinProfile* own = ProfileAt(i);
        // The cast matters because the interface is a second base, whose address within the object
        // can differ from the object's own.
        if (static_cast<IKeyboardProfile*>(own) == profile)
            return own;
    }
    return nullptr;
}

// Only null selects the active profile; a pointer that is not in the list gives null rather than
// falling back.
CKorinProfile* CKorinConfig::ProfileOrActive(IKeyboardProfile* profile) const
{
    return profile ? ToProfile(profile) : m_active;
}

void CKorinConfig::ClearProfiles()
{
    // Reset before the deletion so that m_active never points to a deleted profile.
    m_active = nullptr;
    DeleteAllProfiles();
}

void CKorinConfig::SetDevice(IKeyboardDevice* device)
{
    // Null is ignored and leaves the earlier device in place.
    if (device)
        m_device = device;
}

int CKorinConfig::GetMaxProfileCount()
{
    // The qualified name runs the base's version; an unqualified call would recurse.
    return CKeyboardConfig<CKorinProfile>::GetMaxProfileCount();
}

UINT CKorinConfig::GetProfileCount()
{
    return ProfileCount();
}

UINT CKorinConfig::GetMacroCount()
{
    return m_macros.GetCount();
}

// The on-screen display option is one setting for the user: a new profile takes the active
// profile's, and with no active profile every profile has it off.
void CKorinConfig::RestoreProfileDefaults(CKorinProfile* profile)
{
    if (profile)
        profile->RestoreDefaultKeys();
    SetProfileOsdAll(m_active ? m_active->GetProfileOsd() : FALSE);
}

IKeyboardProfile* CKorinConfig::CreateProfile(LPCWSTR name)
{
    CKorinProfile* profile = AppendProfile(std::make_unique<CKorinProfile>(name));
    // Must follow the append: the display option is set by walking the list, which has to contain
    // the new profile already.
    RestoreProfileDefaults(profile);
    return profile;
}

IKeyboardProfile* CKorinConfig::AddProfileCopy(IKeyboardProfile* source)
{
    if (!source)
        return nullptr;
    // The downcast is unchecked, so source must be a CKorinProfile. It need not belong to this
    // configuration.
    return AppendProfile(std::make_unique<CKorinProfile>(*static_cast<CKorinProfile*>(source)));
}

IKeyboardProfile* CKorinConfig::FindProfileByGuid(GUID id)
{
    for (UINT i = 0; i < ProfileCount(); ++i) {
        GUID profileId;
        ProfileAt(i)->GetGuid(&profileId);
        if (IsEqualGUID(profileId, id))
            return ProfileAt(i);
    }
    return nullptr;
}

IKeyboardProfile* CKorinConfig::FindProfileByName(LPCWSTR name)
{
    for (UINT i = 0; i < ProfileCount(); ++i) {
        // Case is ignored, so "Work" finds a profile named "WORK"; the first match in list order
        // wins.
        if (CString(ProfileAt(i)->GetName()).CompareNoCase(name) == 0)
            return ProfileAt(i);
    }
    return nullptr;
}

IKeyboardProfile* CKorinConfig::GetProfile(UINT index)
{
    return ProfileAt(index);
}

IKeyboardProfile* CKorinConfig::GetActiveProfile()
{
    return m_active;
}

void CKorinConfig::SetActiveProfile(IKeyboardProfile* profile)
{
    // Null or a profile outside the list leaves no profile active.
    m_active = ToProfile(profile);
}

// The renamed profile is replaced by a copy in the same place; the old pointer dies.
IKeyboardProfile* CKorinConfig::RenameProfile(IKeyboardProfile* profile, LPCWSTR newName)
{
    if (!profile || CString(profile->GetName()).Compare(newName) == 0)
        return nullptr;
    // Set before the copy is made, so that the copy takes over the new name.
    profile->SetName(newName);
    CKorinProfile* old = ToProfile(profile);
    if (!old)
        return nullptr;
    auto renamed = std::make_unique<CKorinProfile>(*old);
    CKorinProfile* copy = renamed.get();
    // Holding the replaced object until the method returns keeps old valid for the file path and
    // the comparison with m_active below.
    std::unique_ptr<CKorinProfile> replaced = ReplaceProfile(IndexOfProfile(old), std::move(renamed));
    if (old->HasFile()) {
        SaveProfile(copy);
        DeleteFileW(old->GetFilePath());
    }
    // Moves the active selection to the copy, since old is destroyed on return.
    if (m_active == old)
        m_active = copy;
    return copy;
}

IKeyboardProfile* CKorinConfig::DuplicateProfile(IKeyboardProfile* source, LPCWSTR newName)
{
    if (!source || CString(source->GetName()).Compare(newName) == 0)
        return nullptr;
    IKeyboardProfile* copy = AddProfileCopy(source);
    copy->SetName(newName);
    // Drops the source's identity, so that looking up the source by GUID cannot return the copy.
    copy->SetGuid(GUID());
    return copy;
}

// Removes the profile and its file. Deleting the active profile leaves none active; no successor
// is chosen.
void CKorinConfig::DeleteProfile(IKeyboardProfile* profile)
{
    CKorinProfile* own = ToProfile(profile);
    if (!own)
        return;
    if (m_active == own)
        m_active = nullptr;
    // The file has to go first, as its path is read from the profile that RemoveProfile takes
    // away.
    if (own->HasFile())
        DeleteFileW(own->GetFilePath());
    RemoveProfile(IndexOfProfile(own));
}

CMacro* CKorinConfig::AddMacro(LPCWSTR name)
{
    return m_macros.AddIfAbsent(name);
}

void CKorinConfig::DeleteMacro(CMacro* macro)
{
    m_macros.Remove(macro);
}

CMacro* CKorinConfig::FindMacroByGuid(GUID id)
{
    return m_macros.FindByGuid(id);
}

CMacro* CKorinConfig::FindMacroByName(LPCWSTR name)
{
    return m_macros.FindByKey(name);
}

CMacro* CKorinConfig::GetMacro(UINT index)
{
    return m_macros.Get(index);
}

// Delay options are not kept: both setters do nothing and both getters answer FALSE.
void CKorinConfig::SetUseDefaultDelay(BOOL) {}

BOOL CKorinConfig::GetUseDefaultDelay()
{
    return FALSE;
}

void CKorinConfig::SetIgnoreDelays(BOOL) {}

BOOL CKorinConfig::GetIgnoreDelays()
{
    return FALSE;
}

UINT CKorinConfig::GetAppCount()
{
    return m_apps.GetCount();
}

CVmApp* CKorinConfig::AddApp(LPCWSTR path)
{
    return m_apps.AddIfAbsent(path);
}

void CKorinConfig::RemoveApp(CVmApp* app)
{
    m_apps.Remove(app);
}

CVmApp* CKorinConfig::FindAppByGuid(GUID id)
{
    return m_apps.FindByGuid(id);
}

CVmApp* CKorinConfig::FindAppByPath(LPCWSTR path)
{
    return m_apps.FindByKey(path);
}

CVmApp* CKorinConfig::GetApp(UINT index)
{
    return m_apps.Get(index);
}

// The file form of the configuration: profiles of this configurator never load from files, so a
// scan appends nothing.
int CKorinConfig::ScanProfiles()
{
    CString pattern;
    pattern.Format(L"%s*.%s", s_profileFolder.GetString(), GetProfileExtension());
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    // Reached only when a file matches; with no match the current list and active profile stay as
    // they were.
    ClearProfiles();
    int appended = 0;
    do {
        auto profile = std::make_unique<CKorinProfile>();
        if (profile->Load(found.cFileName, s_profileFolder, GetProfileExtension())) {
            // Ownership moves to the list only after a successful load; otherwise the unique_ptr
            // frees the profile at the end of the pass.
            AppendProfile(std::move(profile));
            ++appended;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return appended;
}

BOOL CKorinConfig::LoadAll()
{
    if (ScanProfiles() <= 0)
        return FALSE;
    CString activeName;
    GetPrivateProfileStringW(kSettingsSection, kActiveProfileKey, L"", activeName.GetBuffer(4096), 4096,
                             s_settingsFile);
    // The API wrote straight into the buffer, so the string has to take its length from the
    // terminator before it is used.
    activeName.ReleaseBuffer();
    IKeyboardProfile* active = FindProfileByName(activeName);
    // A stored name that matches no profile falls back on the first one.
    SetActiveProfile(active ? active : GetProfile(0));
    return TRUE;
}

BOOL CKorinConfig::SaveProfile(IKeyboardProfile* profile)
{
    CString path;
    // The path that Save hands back is not passed on to the caller.
    if (profile)
        return profile->Save(&path, s_profileFolder, GetProfileExtension());
    BOOL saved = TRUE;
    for (UINT i = 0; i < ProfileCount(); ++i)
        saved = ProfileAt(i)->Save(&path, s_profileFolder, GetProfileExtension()) && saved;
    return saved;
}

BOOL CKorinConfig::SaveAll()
{
    BOOL saved = SaveProfile(nullptr);
    // Without an active profile the name stored earlier stays in the settings file. The result
    // reflects the profiles only, not this write.
    if (m_active)
        WritePrivateProfileStringW(kSettingsSection, kActiveProfileKey, m_active->GetName(), s_settingsFile);
    return saved;
}

void CKorinConfig::SetKeyAssignment(int keyId, KEYASSIGNMENT record, IKeyboardProfile* profile)
{
    if (CKorinProfile* target = ProfileOrActive(profile))
        target->SetKeyAssignment(keyId, record);
}

// With no matching profile the record comes back untouched, so the caller should fill it
// beforehand.
KEYASSIGNMENT* CKorinConfig::GetKeyAssignment(KEYASSIGNMENT* record, int keyId, IKeyboardProfile* profile)
{
    if (CKorinProfile* target = ProfileOrActive(profile))
        target->GetKeyAssignment(record, keyId);
    return record;
}

// Disabling keys is not stored; they are reported as enabled for whatever profile is passed.
void CKorinConfig::SetKeysEnabled(BOOL, IKeyboardProfile*) {}

BOOL CKorinConfig::GetKeysEnabled(IKeyboardProfile*)
{
    return TRUE;
}

void CKorinConfig::SetScrollWheelLed(BOOL, IKeyboardProfile*) {}

BOOL CKorinConfig::GetScrollWheelLed(IKeyboardProfile*)
{
    return FALSE;
}

void CKorinConfig::SetLogoLed(BOOL on, IKeyboardProfile* profile)
{
    if (CKorinProfile* target = ProfileOrActive(profile))
        target->SetLogoLed(on);
}

BOOL CKorinConfig::GetLogoLed(IKeyboardProfile* profile)
{
    CKorinProfile* target = ProfileOrActive(profile);
    return target ? target->GetLogoLed() : FALSE;
}

void CKorinConfig::SetProfileOsdAll(BOOL on)
{
    for (UINT i = 0; i < ProfileCount(); ++i)
        ProfileAt(i)->SetProfileOsd(on);
}

// There are no colour levels: the count is 0, and the queries below return FALSE without writing
// their output arguments.
int CKorinConfig::GetColorLevelCount()
{
    return 0;
}

BOOL CKorinConfig::GetColorLevelColor(int, COLORREF*)
{
    return FALSE;
}

BOOL CKorinConfig::GetColorLevelRange(int, int*, int*)
{
    return FALSE;
}

BOOL CKorinConfig::AddColorLevel(COLORREF, int, int)
{
    return FALSE;
}

void CKorinConfig::ClearColorLevels() {}
