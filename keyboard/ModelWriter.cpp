#include "keyboard/ModelWriter.h"

#include "keyboard/IGenDevice.h"
#include "keyboard/MiddlewareHelpers.h"
#include "keyboard/ProfileProperties.h"
#include "keyboard/RecordConversion.h"

#include "skin/KeyboardDef.h"

namespace {
bool IsPending(int type)
{
    return type == kActionMacroByName || type == kActionProfileByName || type == kActionLaunchProgramByPath;
}

// Deletes the middleware objects the user removed from the model. An object is removed when the
// model once held it and holds it no more; one whose identity cannot be read is kept. Deleting
// moves the following objects down one index. False when a delete failed.
template <class TObject, class GetAt, class Removed, class Delete>
bool DeleteRemoved(GetAt getAt, Removed removed, Delete remove, const std::atomic<bool>& abandon)
{
    bool deletedAll = true;
    CComRef<TObject> object;
    LONG index = 0;
    while (!abandon.load() && SUCCEEDED(getAt(index, object.Put()))) {
        GUID id;
        if (SUCCEEDED(object->GetId(&id)) && removed(id)) {
            if (SUCCEEDED(remove(object.Get())))
                continue;
            deletedAll = false;
        }
        ++index;
    }
    return deletedAll;
}
} // namespace

CModelWriter::CModelWriter(IDevice* device, IKeyboardConfig* config, const DeviceDescriptor& descriptor,
                           const std::vector<ULONG>& keyList, CReadLedger& ledger, const std::atomic<bool>& abandon)
    : m_device(device),
      m_config(config),
      m_descriptor(descriptor),
      m_keyList(keyList),
      m_ledger(ledger),
      m_abandon(abandon)
{}

IProfileManager* CModelWriter::Profiles()
{
    if (!m_profiles)
        m_device->GetFeature(__uuidof(IProfileManager), m_profiles.PutVoid());
    return m_profiles.Get();
}

IMacroManager* CModelWriter::Macros()
{
    if (!m_macros)
        m_device->GetFeature(__uuidof(IMacroManager), m_macros.PutVoid());
    return m_macros.Get();
}

IApplicationManager* CModelWriter::Programs()
{
    if (!m_programs)
        m_device->GetFeature(__uuidof(IApplicationManager), m_programs.PutVoid());
    return m_programs.Get();
}

BOOL CModelWriter::Write(DWORD flags)
{
    bool profileBlock = m_descriptor.Supports(kFeatureProfiles) && (flags & kTransferProfiles);
    BOOL ok = TRUE;
    if (profileBlock)
        ok = WriteProfiles(flags);
    if (m_descriptor.Supports(kFeatureMacros) && (flags & kTransferMacros)) {
        ok = Macros() && ok && DeleteRemovedMacros();
        if (ok)
            WriteMacros();
    }
    if (m_descriptor.Supports(kFeaturePrograms) && (flags & kTransferPrograms)) {
        ok = Programs() && ok && DeleteRemovedApps();
        if (ok)
            WritePrograms();
    }
    if (profileBlock && ok)
        ok = Activate();
    return ok && !Abandoned();
}

BOOL CModelWriter::WriteProfiles(DWORD flags)
{
    if (!Profiles())
        return FALSE;
    DeleteRemovedProfiles();
    bool properties = m_descriptor.Supports(kFeatureProperties) && (flags & kTransferProperties);
    bool keys = m_descriptor.Supports(kFeatureKeys) && (flags & kTransferKeys);
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i) {
        IKeyboardProfile* profile = m_config->GetProfile(i);
        CComRef<IProfile> target;
        if (Abandoned() || !EnsureProfile(profile, target))
            return FALSE;
        if (properties && !WriteProperties(target.Get(), profile))
            return FALSE;
        if (keys && !WriteKeys(target.Get(), profile))
            return FALSE;
    }
    return TRUE;
}

void CModelWriter::DeleteRemovedProfiles()
{
    IProfileManager* profiles = Profiles();
    DeleteRemoved<IProfile>(
        [profiles](LONG index, IProfile** profile) { return profiles->GetProfile(index, profile); },
        [this](const GUID& id) { return !m_config->FindProfileByGuid(id) && m_ledger.HeldProfile(id); },
        [profiles](IProfile* profile) { return profiles->DeleteProfile(profile); }, m_abandon);
}

// A profile new to the middleware is created; a known one is renamed when its name differs
// other than in letter case. The middleware profile is kept for the profile's other steps.
BOOL CModelWriter::EnsureProfile(IKeyboardProfile* profile, CComRef<IProfile>& target)
{
    GUID id;
    profile->GetGuid(&id);
    if (IsNullGuid(id))
        return CreateMiddlewareProfile(profile, target);
    if (FAILED(Profiles()->GetProfileById(id, target.Put())))
        return FALSE;
    CString name;
    if (ReadMiddlewareName(target.Get(), &name) && name.CompareNoCase(profile->GetName()) == 0)
        return TRUE;
    return SUCCEEDED(target->SetName(profile->GetName()));
}

BOOL CModelWriter::CreateMiddlewareProfile(IKeyboardProfile* profile, CComRef<IProfile>& target)
{
    GUID id;
    if (FAILED(Profiles()->CreateProfile(target.Put())) || FAILED(target->GetId(&id)))
        return FALSE;
    profile->SetGuid(id);
    m_ledger.NoteProfile(id);
    m_ledger.NoteProfileKeys(id);
    return SUCCEEDED(target->SetName(profile->GetName()));
}

// The name is written here in every case, so a rename that only changes letter case reaches the
// middleware too.
BOOL CModelWriter::WriteProperties(IProfile* target, IKeyboardProfile* profile)
{
    target->SetName(profile->GetName());
    CComRef<IProfileProperties> properties;
    if (FAILED(target->GetFeature(__uuidof(IProfileProperties), properties.PutVoid())))
        return FALSE;
    CString appName = profile->GetAppName();
    if (appName.GetLength() > kAppNameMaxChars)
        return FALSE;
    BOOL ok = TRUE;
    if (WriteAppNameProperty(properties.Get(), appName))
        ok = WriteFlagProperty(properties.Get(), kProfileFlagAutoSwitch,
                               !appName.IsEmpty() && profile->GetAutoSwitch());
    ok = ok && WriteFlagProperty(properties.Get(), kProfileFlagDpiOsd, profile->GetDpiOsd());
    ok = ok && WriteFlagProperty(properties.Get(), kProfileFlagProfileOsd, profile->GetProfileOsd());
    return ok;
}

// One record per call, every key even after a failure. A key whose pending target could not be
// resolved has no identity to write and keeps its middleware record; so does a key the model has
// no record for in a profile whose assignments it could not read.
BOOL CModelWriter::WriteKeys(IProfile* target, IKeyboardProfile* profile)
{
    if (m_keyList.empty())
        return FALSE;
    ResolvePending(profile);
    CComRef<IKeyAssignments> keys;
    if (FAILED(target->GetFeature(__uuidof(IKeyAssignments), keys.PutVoid())))
        return FALSE;
    GUID id;
    profile->GetGuid(&id);
    bool keysHeld = m_ledger.HoldsKeysOf(id);
    const CKeyboardDef& keyboard = GetKeyboardDef();
    BOOL ok = TRUE;
    for (ULONG code : m_keyList) {
        if (Abandoned())
            return FALSE;
        KEYASSIGNMENT assignment;
        m_config->GetKeyAssignment(&assignment, keyboard.GetKeyId(ToKeyDefCode(code)), profile);
        int type = GetAssignmentType(assignment);
        if (IsPending(type) || (type == kActionNone && !keysHeld))
            continue;
        ASSIGNMENT_RECORD record = ToAssignmentRecord(assignment, code);
        if (FAILED(keys->SetAssignments(1, &record)))
            ok = FALSE;
    }
    return ok;
}

// Pending records name their target; the target is created in the middleware when it is new, and
// the record becomes its identity form. A target that cannot be found or created leaves the
// record pending.
void CModelWriter::ResolvePending(IKeyboardProfile* profile)
{
    const CKeyboardDef& keyboard = GetKeyboardDef();
    for (ULONG code : m_keyList) {
        int keyId = keyboard.GetKeyId(ToKeyDefCode(code));
        KEYASSIGNMENT assignment;
        m_config->GetKeyAssignment(&assignment, keyId, profile);
        LPCWSTR text = GetAssignmentText(assignment);
        GUID id = {};
        KEYASSIGNMENT resolved;
        switch (GetAssignmentType(assignment)) {
        case kActionProfileByName:
            if (IKeyboardProfile* target = m_config->FindProfileByName(text)) {
                target->GetGuid(&id);
                CComRef<IProfile> created;
                if (IsNullGuid(id) && CreateMiddlewareProfile(target, created))
                    target->GetGuid(&id);
            }
            resolved = MakeKeyAssignment(kActionProfile);
            break;
        case kActionMacroByName:
            if (CMacro* macro = m_config->FindMacroByName(text)) {
                if (IsNullGuid(macro->GetGuid()) && Macros())
                    CreateMiddlewareMacro(macro);
                id = macro->GetGuid();
            }
            resolved = MakeKeyAssignment(kActionMacro);
            resolved.words[kKaPlayMode] = assignment.words[kKaPlayMode];
            resolved.words[kKaRepeat] = assignment.words[kKaRepeat];
            break;
        case kActionLaunchProgramByPath:
            if (CVmApp* app = m_config->FindAppByPath(text)) {
                if (IsNullGuid(app->GetGuid()) && Programs())
                    CreateMiddlewareApp(app);
                id = app->GetGuid();
            }
            resolved = MakeKeyAssignment(kActionLaunchProgram);
            break;
        default: continue;
        }
        if (IsNullGuid(id))
            continue;
        SetAssignmentGuid(resolved, id);
        m_config->SetKeyAssignment(keyId, resolved, profile);
    }
}

BOOL CModelWriter::CreateMiddlewareMacro(CMacro* macro)
{
    CComRef<IMacro> target;
    GUID id;
    if (FAILED(Macros()->CreateMacro(target.Put())) || FAILED(target->GetId(&id)))
        return FALSE;
    macro->SetGuid(id);
    m_ledger.NoteMacro(id);
    CTaskMem<MACRO_EVENTS> block = ToMacroEvents(macro->GetEvents());
    return block && SUCCEEDED(target->SetEvents(block.Get())) && SUCCEEDED(target->SetName(macro->GetName()));
}

BOOL CModelWriter::CreateMiddlewareApp(CVmApp* app)
{
    CComRef<IApplication> target;
    GUID id;
    if (FAILED(Programs()->CreateApplication(target.Put())) || FAILED(target->GetId(&id)))
        return FALSE;
    app->SetGuid(id);
    m_ledger.NoteApp(id);
    return SUCCEEDED(target->SetName(app->GetPath()));
}

BOOL CModelWriter::DeleteRemovedMacros()
{
    IMacroManager* macros = Macros();
    return DeleteRemoved<IMacro>(
        [macros](LONG index, IMacro** macro) { return macros->GetMacro(index, macro); },
        [this](const GUID& id) { return !m_config->FindMacroByGuid(id) && m_ledger.HeldMacro(id); },
        [macros](IMacro* macro) { return macros->DeleteMacro(macro); }, m_abandon);
}

BOOL CModelWriter::DeleteRemovedApps()
{
    IApplicationManager* programs = Programs();
    return DeleteRemoved<IApplication>(
        [programs](LONG index, IApplication** app) { return programs->GetApplication(index, app); },
        [this](const GUID& id) { return !m_config->FindAppByGuid(id) && m_ledger.HeldApp(id); },
        [programs](IApplication* app) { return programs->DeleteApplication(app); }, m_abandon);
}

// A macro the middleware lacks is created; a known one is rewritten only when it differs. One
// whose current state cannot be read is rewritten rather than created a second time.
void CModelWriter::WriteMacros()
{
    for (UINT i = 0; i < m_config->GetMacroCount() && !Abandoned(); ++i) {
        CMacro* macro = m_config->GetMacro(i);
        CComRef<IMacro> target;
        if (IsNullGuid(macro->GetGuid()) || FAILED(Macros()->GetMacroById(macro->GetGuid(), target.Put()))) {
            CreateMiddlewareMacro(macro);
            continue;
        }
        CMacro current;
        GUID id;
        CString name;
        CTaskMem<MACRO_EVENTS> block;
        bool nameRead = ReadMiddlewareName(target.Get(), &name);
        if (SUCCEEDED(target->GetId(&id)) && nameRead && SUCCEEDED(target->GetEvents(block.Put())) && block) {
            current.SetGuid(id);
            current.SetName(name);
            FromMacroEvents(block.Get(), current.GetEvents());
            if (current == *macro)
                continue;
        }
        if (!nameRead || CString(current.GetName()).CompareNoCase(macro->GetName()) != 0)
            target->SetName(macro->GetName());
        CTaskMem<MACRO_EVENTS> events = ToMacroEvents(macro->GetEvents());
        if (events)
            target->SetEvents(events.Get());
    }
}

// Paths that differ only in letter case name the same program and are not rewritten.
void CModelWriter::WritePrograms()
{
    for (UINT i = 0; i < m_config->GetAppCount() && !Abandoned(); ++i) {
        CVmApp* app = m_config->GetApp(i);
        CComRef<IApplication> target;
        if (IsNullGuid(app->GetGuid()) || FAILED(Programs()->GetApplicationById(app->GetGuid(), target.Put()))) {
            CreateMiddlewareApp(app);
            continue;
        }
        CString path;
        if (!ReadMiddlewareName(target.Get(), &path) || path.CompareNoCase(app->GetPath()) != 0)
            target->SetName(app->GetPath());
    }
}

BOOL CModelWriter::Activate()
{
    IKeyboardProfile* active = m_config->GetActiveProfile();
    if (!active)
        return FALSE;
    GUID id;
    active->GetGuid(&id);
    CComRef<IProfile> target;
    return SUCCEEDED(Profiles()->GetProfileById(id, target.Put()))
        && SUCCEEDED(Profiles()->SetActiveProfile(target.Get()));
}
