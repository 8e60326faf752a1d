#include "keyboard/ModelWriter.h"

#include "keyboard/IGenDevice.h"
#include "keyboard/KeyboardProfile.h"
#include "keyboard/Macro.h"
#include "keyboard/MiddlewareHelpers.h"
#include "keyboard/ModelReader.h"
#include "keyboard/RecordConversion.h"

#include "skin/KeyboardDef.h"

#include "middleware/ProfileProperties.h"
#include "middleware/TaskMem.h"

#include <map>

namespace {
enum class Lookup { Found, Missing, Failed };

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

// Finds the middleware object of an identity (an all-zero one names none). When the lookup fails,
// the objects are walked by index to tell a missing object from a failed call: only an identity
// that is not among them is missing, and only a missing object may be created again.
template <class TManager, class TObject>
Lookup Find(TManager* manager, HRESULT (STDMETHODCALLTYPE TManager::*getById)(GUID, TObject**),
            HRESULT (STDMETHODCALLTYPE TManager::*getAt)(LONG, TObject**), const GUID& id, CComRef<TObject>& target)
{
    if (IsNullGuid(id))
        return Lookup::Missing;
    if (SUCCEEDED((manager->*getById)(id, target.Put())))
        return Lookup::Found;
    CComRef<TObject> object;
    for (LONG index = 0; SUCCEEDED((manager->*getAt)(index, object.Put())); ++index) {
        GUID other;
        if (FAILED(object->GetId(&other)) || IsEqualGUID(other, id))
            return Lookup::Failed;
    }
    return Lookup::Missing;
}

bool SameRecord(const ASSIGNMENT_RECORD& a, const ASSIGNMENT_RECORD& b)
{
    return memcmp(&a, &b, sizeof(a)) == 0;
}

// A profile's records as the keyboard holds them now, by key code; none when they cannot be read.
std::map<ULONG, ASSIGNMENT_RECORD> RecordsNow(IKeyAssignments* keys)
{
    std::map<ULONG, ASSIGNMENT_RECORD> now;
    KEY_COUNT keyCount = {};
    if (FAILED(keys->GetKeyCount(&keyCount)) || keyCount.count == 0)
        return now;
    ULONG count = keyCount.count;
    auto records = CTaskMem<ASSIGNMENT_RECORD>::Allocate(count * sizeof(ASSIGNMENT_RECORD));
    if (!records || FAILED(keys->GetAssignments(&count, records.Get())))
        return now;
    for (ULONG i = 0; i < count && i < keyCount.count; ++i)
        now[records.Get()[i].key] = records.Get()[i];
    return now;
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

IAPMManager* CModelWriter::LightLevels()
{
    if (!m_lightLevels)
        m_device->GetFeature(__uuidof(IAPMManager), m_lightLevels.PutVoid());
    return m_lightLevels.Get();
}

// Each block runs only when every block before it succeeded; one that does not run, or fails, is
// left undone.
BOOL CModelWriter::Write(DWORD flags)
{
    bool profileBlock = m_descriptor.Supports(kFeatureProfiles) && (flags & kTransferProfiles);
    BOOL ok = TRUE;
    GUID keyboardActive = {};
    const bool activeRead = profileBlock && ReadKeyboardActive(&keyboardActive);
    if (profileBlock) {
        ok = WriteProfiles(flags);
        LeftUndone(ok, kWriteUndoneProfiles);
    }
    if (m_descriptor.Supports(kFeatureMacros) && (flags & kTransferMacros)) {
        std::vector<GUID> madeOutside;
        ok = Macros() && ok && DeleteRemovedMacros(&madeOutside) && WriteMacros();
        LeftUndone(ok, kWriteUndoneMacros);
        if (ok)
            TakeOutsideMacros(madeOutside);
    }
    if (m_descriptor.Supports(kFeaturePrograms) && (flags & kTransferPrograms)) {
        ok = Programs() && ok && DeleteRemovedApps() && WritePrograms();
        LeftUndone(ok, kWriteUndonePrograms);
    }
    if (m_descriptor.Supports(kFeatureLightLevels) && (flags & kTransferLightLevels)) {
        ok = LightLevels() && ok && WriteLightLevels();
        LeftUndone(ok, kWriteUndoneLightLevels);
    }
    if (profileBlock) {
        ok = ok && Activate(activeRead ? &keyboardActive : nullptr);
        LeftUndone(ok, kWriteUndoneActivation);
    }
    LeftUndone(!Abandoned(), kWriteUndoneStopped);
    return ok && !Abandoned();
}

void CModelWriter::LeftUndone(BOOL done, DWORD part)
{
    if (!done)
        m_undone |= part;
}

BOOL CModelWriter::WriteProfiles(DWORD flags)
{
    if (!Profiles())
        return FALSE;
    // Removed profiles that stay are reported, but do not stop the rest.
    LeftUndone(DeleteRemovedProfiles(), kWriteUndoneProfiles);
    bool properties = m_descriptor.Supports(kFeatureProperties) && (flags & kTransferProperties);
    bool keys = m_descriptor.Supports(kFeatureKeys) && (flags & kTransferKeys);
    bool lights = m_descriptor.Supports(kFeatureLights) && (flags & kTransferLights);
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i) {
        IKeyboardProfile* profile = m_config->GetProfile(i);
        CComRef<IProfile> target;
        if (Abandoned() || !EnsureProfile(profile, target))
            return FALSE;
        if (properties && !WriteProperties(target.Get(), profile))
            return FALSE;
        if (keys && !WriteKeys(target.Get(), profile))
            return FALSE;
        if (lights && !WriteLights(target.Get(), profile))
            return FALSE;
    }
    return TRUE;
}

BOOL CModelWriter::DeleteRemovedProfiles()
{
    IProfileManager* profiles = Profiles();
    return DeleteRemoved<IProfile>(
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
    if (ReadMiddlewareName(target.Get(), &name)) {
        KeepOutsideRename(profile, name);
        if (name.CompareNoCase(profile->GetName()) == 0)
            return TRUE;
    }
    return SUCCEEDED(target->SetName(profile->GetName()));
}

// A name the keyboard's profile was given since the read, while the user left the model's as it
// was read, is taken into the model, unless another profile has it: the user did not ask to undo
// that rename.
void CModelWriter::KeepOutsideRename(IKeyboardProfile* profile, const CString& name)
{
    GUID id;
    profile->GetGuid(&id);
    const PropertiesSeen* seen = m_ledger.PropertiesOf(id);
    if (!seen || name.Compare(seen->name) == 0 || seen->name.Compare(profile->GetName()) != 0
        || HasProfileNamed(m_config, name))
        return;
    profile->SetName(name);
    PropertiesSeen kept = *seen;
    kept.name = name;
    m_ledger.NoteProperties(id, kept);
}

// Of a profile whose properties were all read, a property the user left as it was read while the
// keyboard's has changed since is taken into the model, so that the write sends it back unchanged.
void CModelWriter::KeepOutsideProperties(IProfileProperties* properties, IKeyboardProfile* profile,
                                         const PropertiesSeen& seen)
{
    PropertiesSeen now = seen;
    ReadPropertyValues(properties, &now);
    PropertiesSeen kept = seen;
    if (now.appName.Compare(seen.appName) != 0 && seen.appName.Compare(profile->GetAppName()) == 0) {
        profile->SetAppName(now.appName);
        kept.appName = now.appName;
    }
    if (!now.autoSwitch != !seen.autoSwitch && !seen.autoSwitch == !profile->GetAutoSwitch()) {
        profile->SetAutoSwitch(now.autoSwitch);
        kept.autoSwitch = now.autoSwitch;
    }
    if (!now.profileOsd != !seen.profileOsd && !seen.profileOsd == !profile->GetProfileOsd()) {
        profile->SetProfileOsd(now.profileOsd);
        kept.profileOsd = now.profileOsd;
    }
    GUID id;
    profile->GetGuid(&id);
    m_ledger.NoteProperties(id, kept);
}

// A created object whose identity cannot be read is deleted again: kept, it would be junk that no
// later write knows of.
BOOL CModelWriter::CreateMiddlewareProfile(IKeyboardProfile* profile, CComRef<IProfile>& target)
{
    GUID id;
    if (FAILED(Profiles()->CreateProfile(target.Put())))
        return FALSE;
    if (FAILED(target->GetId(&id))) {
        Profiles()->DeleteProfile(target.Get());
        return FALSE;
    }
    profile->SetGuid(id);
    m_ledger.NoteProfile(id);
    m_ledger.NoteProfileKeys(id);
    return SUCCEEDED(target->SetName(profile->GetName()));
}

// The name is written here in every case, so a rename that only changes letter case reaches the
// middleware too. Of a profile whose properties were not all read, only what the user has changed
// since is written: the rest stays as the middleware has it. Of one whose properties were all
// read, what the keyboard changed since and the user did not is kept.
BOOL CModelWriter::WriteProperties(IProfile* target, IKeyboardProfile* profile)
{
    target->SetName(profile->GetName());
    if (!AppNameFits(profile->GetAppName()))
        return FALSE;
    GUID id;
    profile->GetGuid(&id);
    const PropertiesSeen* seen = m_ledger.PropertiesOf(id);
    CComRef<IProfileProperties> properties;
    if (seen && seen->read) {
        if (FAILED(target->GetFeature(__uuidof(IProfileProperties), properties.PutVoid())))
            return FALSE;
        KeepOutsideProperties(properties.Get(), profile, *seen);
        seen = m_ledger.PropertiesOf(id);
    }
    CString appName = profile->GetAppName();
    bool all = !seen || seen->read;
    bool name = all || appName.Compare(seen->appName) != 0;
    bool autoSwitch = name || !profile->GetAutoSwitch() != !seen->autoSwitch;
    bool profileOsd = all || !profile->GetProfileOsd() != !seen->profileOsd;
    if (!autoSwitch && !profileOsd)
        return TRUE;
    if (!properties && FAILED(target->GetFeature(__uuidof(IProfileProperties), properties.PutVoid())))
        return FALSE;
    auto writeFlag = [&properties](WORD mask, bool on) {
        return SUCCEEDED(SetFlagProperty(properties.Get(), mask, on)) ? TRUE : FALSE;
    };
    BOOL ok = TRUE;
    if (!name && autoSwitch)
        ok = writeFlag(kProfileFlagAutoSwitch, profile->GetAutoSwitch());
    else if (name && SUCCEEDED(SetAppNameProperty(properties.Get(), appName)))
        ok = writeFlag(kProfileFlagAutoSwitch, !appName.IsEmpty() && profile->GetAutoSwitch());
    if (all)
        ok = ok && writeFlag(kProfileFlagDpiOsd, profile->GetDpiOsd());
    if (profileOsd)
        ok = ok && writeFlag(kProfileFlagProfileOsd, profile->GetProfileOsd());
    // What the keyboard holds from now on, so that a later change on either side is told apart.
    if (ok) {
        PropertiesSeen written = seen ? *seen : PropertiesSeen();
        written.read = all;
        written.name = profile->GetName();
        written.appName = appName;
        // Written whole, a profile without a program has its switch off, whatever the model says.
        written.autoSwitch = profile->GetAutoSwitch() && !(all && appName.IsEmpty());
        written.profileOsd = profile->GetProfileOsd();
        m_ledger.NoteProperties(id, written);
    }
    return ok;
}

// One record per call, every key even after a failure. A key whose pending target could not be
// resolved has no identity to write and keeps its middleware record; so does a key the model has
// no record for in a profile whose assignments it could not read. A key the user left as it was
// read is sent as the middleware gave it, with what the model cannot hold (a record type it does
// not keep, bytes its form has no room for), unless the keyboard has changed it since the read (an
// on-the-fly recording, another program): the user did not ask to undo that. Any other key without
// a record (in a new profile, a copy or an import) is the key's default, as the page shows it:
// never a dead key.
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
    const std::map<ULONG, ASSIGNMENT_RECORD> now = RecordsNow(keys.Get());
    const CKeyboardDef& keyboard = GetKeyboardDef();
    BOOL ok = TRUE;
    for (ULONG code : m_keyList) {
        if (Abandoned())
            return FALSE;
        KEYASSIGNMENT assignment;
        const int keyId = keyboard.GetKeyId(ToKeyDefCode(code));
        m_config->GetKeyAssignment(&assignment, keyId, profile);
        int type = GetAssignmentType(assignment);
        if (IsPending(type)) {
            m_undone |= kWriteUndonePending;
            continue;
        }
        ASSIGNMENT_RECORD record = ToAssignmentRecord(assignment, code);
        if (const KeyRecordSeen* seen = m_ledger.KeyRecordOf(id, code)) {
            if (type == kActionNone || SameRecord(record, seen->asModel)) {
                auto current = now.find(code);
                if (current != now.end() && !SameRecord(current->second, seen->read)) {
                    // The page is to show what the keyboard has.
                    TakeKeyRecord(m_config, m_ledger, profile, current->second);
                    continue;
                }
                record = seen->read;
            }
        } else if (type == kActionNone) {
            if (!keysHeld)
                continue;
            record = ToAssignmentRecord(CKeyboardProfile::MakeDefaultRecord(keyId), code);
        }
        if (FAILED(keys->SetAssignments(1, &record)))
            ok = FALSE;
        else // the keyboard's record from now on, so that a user's change back to the old one is sent
            m_ledger.NoteKeyRecord(id, {record, ToAssignmentRecord(assignment, code)});
    }
    return ok;
}

// Light 1 (the scroll wheel) and light 4 (the logo) as the model has them, every other light off.
BOOL CModelWriter::WriteLights(IProfile* target, IKeyboardProfile* profile)
{
    return ForEachLight(target, [this, profile](ILED* light, LONG id) {
        BOOL on = id == kLightScrollWheel ? m_config->GetScrollWheelLed(profile)
            : id == kLightLogo            ? m_config->GetLogoLed(profile)
                                          : FALSE;
        return !Abandoned() && SUCCEEDED(on ? light->TurnOn() : light->TurnOff());
    });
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
    if (FAILED(Macros()->CreateMacro(target.Put())))
        return FALSE;
    if (FAILED(target->GetId(&id))) {
        Macros()->DeleteMacro(target.Get());
        return FALSE;
    }
    macro->SetGuid(id);
    m_ledger.NoteMacro(id);
    CTaskMem<MACRO_EVENTS> block = ToMacroEvents(macro->GetEvents());
    if (!block || FAILED(target->SetEvents(block.Get())) || FAILED(target->SetName(macro->GetName())))
        return FALSE;
    m_ledger.NoteMacroSeen(id, {macro->GetName(), macro->GetEvents()});
    return TRUE;
}

BOOL CModelWriter::CreateMiddlewareApp(CVmApp* app)
{
    CComRef<IApplication> target;
    GUID id;
    if (FAILED(Programs()->CreateApplication(target.Put())))
        return FALSE;
    if (FAILED(target->GetId(&id))) {
        Programs()->DeleteApplication(target.Get());
        return FALSE;
    }
    app->SetGuid(id);
    m_ledger.NoteApp(id);
    return SUCCEEDED(target->SetName(app->GetPath()));
}

BOOL CModelWriter::DeleteRemovedMacros(std::vector<GUID>* madeOutside)
{
    IMacroManager* macros = Macros();
    return DeleteRemoved<IMacro>([macros](LONG index, IMacro** macro) { return macros->GetMacro(index, macro); },
                                 [this, madeOutside](const GUID& id) {
                                     if (m_config->FindMacroByGuid(id))
                                         return false;
                                     if (!m_ledger.HeldMacro(id))
                                         madeOutside->push_back(id);
                                     return m_ledger.HeldMacro(id);
                                 },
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

// A macro the middleware lacks is created. A known one gets the model's name when the names differ
// other than in letter case, and the model's events only when they differ from the middleware's as
// the model reads them: a rename leaves events the model cannot hold as they are. A call that
// fails fails the block; nothing is created in its place.
BOOL CModelWriter::WriteMacros()
{
    IMacroManager* macros = Macros();
    BOOL ok = TRUE;
    for (UINT i = 0; i < m_config->GetMacroCount() && !Abandoned(); ++i) {
        CMacro* macro = m_config->GetMacro(i);
        CComRef<IMacro> target;
        Lookup found = Find(macros, &IMacroManager::GetMacroById, &IMacroManager::GetMacro, macro->GetGuid(), target);
        if (found != Lookup::Found) {
            ok = found == Lookup::Missing && CreateMiddlewareMacro(macro) && ok;
            continue;
        }
        GUID id;
        CString name;
        CTaskMem<MACRO_EVENTS> block;
        if (FAILED(target->GetId(&id)) || !ReadMiddlewareName(target.Get(), &name)
            || FAILED(target->GetEvents(block.Put())) || !block) {
            ok = FALSE;
            continue;
        }
        MacroEventVector current;
        FromMacroEvents(block.Get(), current);
        // A name longer than the model holds reads as its beginning: only a name the user changed
        // is written.
        const CString currentName = CMacro(name).GetName();
        KeepOutsideMacroChanges(macro, currentName, current);
        bool written = true;
        if (currentName.CompareNoCase(macro->GetName()) != 0 && FAILED(target->SetName(macro->GetName())))
            written = false;
        if (current != macro->GetEvents()) {
            CTaskMem<MACRO_EVENTS> events = ToMacroEvents(macro->GetEvents());
            if (!events || FAILED(target->SetEvents(events.Get())))
                written = false;
        }
        if (written)
            m_ledger.NoteMacroSeen(id, {macro->GetName(), macro->GetEvents()});
        ok = ok && written;
    }
    return ok;
}

// A macro's name or events that the keyboard changed since the read (a recording made on it,
// another program), while the user left them as read, are taken into the model: the write then
// leaves them as they are. A name another macro has stays the model's.
void CModelWriter::KeepOutsideMacroChanges(CMacro* macro, const CString& name, const MacroEventVector& events)
{
    const MacroSeen* seen = m_ledger.MacroSeenOf(macro->GetGuid());
    if (!seen)
        return;
    MacroSeen kept = *seen;
    CMacro* named = m_config->FindMacroByName(name);
    if (name.Compare(seen->name) != 0 && seen->name.Compare(macro->GetName()) == 0 && (!named || named == macro)) {
        macro->SetName(name);
        kept.name = macro->GetName();
    }
    if (events != seen->events && seen->events == macro->GetEvents()) {
        macro->GetEvents() = events;
        kept.events = events;
    }
    m_ledger.NoteMacroSeen(macro->GetGuid(), kept);
}

// A macro made on the keyboard since the read (the tray's on-the-fly recording, another program)
// is taken into the model, as a key that plays it is: the pages then show it, and the user cannot
// give its name to a second one. One whose name the model has stays the keyboard's alone, as at
// the read. One that cannot be read is left to the next write.
void CModelWriter::TakeOutsideMacros(const std::vector<GUID>& madeOutside)
{
    IMacroManager* macros = Macros();
    for (const GUID& id : madeOutside) {
        CComRef<IMacro> source;
        CString name;
        if (Abandoned() || FAILED(macros->GetMacroById(id, source.Put())) || !ReadMiddlewareName(source.Get(), &name))
            continue;
        CMacro* macro = m_config->AddMacro(name);
        if (!macro)
            continue;
        macro->SetGuid(id);
        if (!CModelReader::ReadMacroEvents(source.Get(), macro)) {
            m_config->DeleteMacro(macro);
            continue;
        }
        m_ledger.NoteMacro(id);
        m_ledger.NoteMacroSeen(id, {macro->GetName(), macro->GetEvents()});
    }
}

// Paths that differ only in letter case name the same program and are not rewritten. The user
// cannot change a known entry's path: one the keyboard holds otherwise was changed there, and is
// taken into the model unless another entry has it.
BOOL CModelWriter::WritePrograms()
{
    IApplicationManager* programs = Programs();
    BOOL ok = TRUE;
    for (UINT i = 0; i < m_config->GetAppCount() && !Abandoned(); ++i) {
        CVmApp* app = m_config->GetApp(i);
        CComRef<IApplication> target;
        Lookup found = Find(programs, &IApplicationManager::GetApplicationById, &IApplicationManager::GetApplication,
                            app->GetGuid(), target);
        if (found != Lookup::Found) {
            ok = found == Lookup::Missing && CreateMiddlewareApp(app) && ok;
            continue;
        }
        CString path;
        if (!ReadMiddlewareName(target.Get(), &path)) {
            ok = FALSE;
            continue;
        }
        CVmApp* other = m_config->FindAppByPath(path);
        if (path.Compare(app->GetPath()) != 0 && (!other || other == app))
            app->SetPath(path);
        else if (path.CompareNoCase(app->GetPath()) != 0 && FAILED(target->SetName(app->GetPath())))
            ok = FALSE;
    }
    return ok;
}

// The middleware's levels are replaced by the model's: level i of the model, covering its range,
// becomes a level whose threshold is the range's upper end. The new levels are added before the
// old ones go, so a failure part way leaves the old ones in place.
BOOL CModelWriter::WriteLightLevels()
{
    IAPMManager* manager = LightLevels();
    std::vector<CComRef<IAPMLevel>> old;
    CComRef<IAPMLevel> level;
    for (LONG index = 0; SUCCEEDED(manager->GetLevel(index, level.Put())); ++index)
        old.push_back(std::move(level));
    std::vector<CComRef<IAPMLevel>> added;
    BOOL ok = TRUE;
    for (int i = 0; ok && i < m_config->GetColorLevelCount(); ++i) {
        COLORREF color;
        int low;
        int high;
        CComRef<IAPMLevel> created;
        ok = m_config->GetColorLevelColor(i, &color) && m_config->GetColorLevelRange(i, &low, &high)
            && SUCCEEDED(manager->AddLevel(high, created.Put()));
        if (created)
            added.push_back(std::move(created));
        ok = ok && SUCCEEDED(added.back()->SetColor(color));
    }
    for (CComRef<IAPMLevel>& gone : ok ? old : added)
        ok = SUCCEEDED(manager->RemoveLevel(gone.Get())) && ok;
    return ok && !Abandoned();
}

bool CModelWriter::ReadKeyboardActive(GUID* id)
{
    CComRef<IProfile> active;
    return Profiles() && SUCCEEDED(Profiles()->GetActiveProfile(active.Put())) && active
        && SUCCEEDED(active->GetId(id));
}

// A profile the keyboard made active since the read (the tray, its own profile key), while the
// user left the model's choice as read, is taken into the model: the write leaves it active.
BOOL CModelWriter::Activate(const GUID* keyboardActive)
{
    IKeyboardProfile* active = m_config->GetActiveProfile();
    if (!active)
        return FALSE;
    GUID id;
    active->GetGuid(&id);
    const GUID* seen = m_ledger.ActiveProfileSeen();
    if (seen && keyboardActive && IsEqualGUID(id, *seen) && !IsEqualGUID(*keyboardActive, *seen)) {
        if (IKeyboardProfile* switched = m_config->FindProfileByGuid(*keyboardActive)) {
            m_config->SetActiveProfile(switched);
            m_ledger.NoteActiveProfile(*keyboardActive);
            return TRUE;
        }
    }
    CComRef<IProfile> target;
    if (FAILED(Profiles()->GetProfileById(id, target.Put())) || FAILED(Profiles()->SetActiveProfile(target.Get())))
        return FALSE;
    m_ledger.NoteActiveProfile(id);
    return TRUE;
}
