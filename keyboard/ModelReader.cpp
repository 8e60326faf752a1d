#include "keyboard/ModelReader.h"

#include "middleware/ComRef.h"
#include "keyboard/IGenDevice.h"
#include "keyboard/MiddlewareHelpers.h"
#include "keyboard/RecordConversion.h"

#include "skin/KeyboardDef.h"

#include "middleware/ProfileProperties.h"

CModelReader::CModelReader(IDevice* device, IKeyboardConfig* config, const DeviceDescriptor& descriptor,
                           const std::vector<ULONG>& keyList, CReadLedger& ledger)
    : m_device(device), m_config(config), m_descriptor(descriptor), m_keyList(keyList), m_ledger(ledger)
{}

// Each block after the profiles runs only when everything before it succeeded.
BOOL CModelReader::Read(DWORD flags)
{
    BOOL result = FALSE;
    if (!m_device)
        return FALSE;

    CComRef<IProfileManager> profiles;
    if (m_descriptor.Supports(kFeatureProfiles) && (flags & kTransferProfiles)
        && SUCCEEDED(m_device->GetFeature(__uuidof(IProfileManager), profiles.PutVoid()))) {
        GUID activeId = {};
        CComRef<IProfile> active;
        if (FAILED(profiles->GetActiveProfile(active.Put())) || !active || FAILED(active->GetId(&activeId)))
            activeId = GUID();
        else
            m_ledger.NoteActiveProfile(activeId);

        CComRef<IProfile> source;
        for (LONG index = 0; SUCCEEDED(profiles->GetProfile(index, source.Put())); ++index) {
            GUID id;
            result = SUCCEEDED(source->GetId(&id));
            if (!result)
                continue;
            IKeyboardProfile* profile = m_config->FindProfileByGuid(id);
            if (!profile)
                continue;
            if (!IsNullGuid(id) && IsEqualGUID(id, activeId))
                m_config->SetActiveProfile(profile);
            if (m_descriptor.Supports(kFeatureProperties) && (flags & kTransferProperties))
                result = ReadProperties(source.Get(), profile);
            if (m_descriptor.Supports(kFeatureKeys) && (flags & kTransferKeys))
                result = result && ReadKeys(source.Get(), profile);
            if (m_descriptor.Supports(kFeatureLights) && (flags & kTransferLights))
                result = result && ReadLights(source.Get(), profile);
        }
    }
    if (m_descriptor.Supports(kFeatureProfiles) && m_descriptor.Supports(kFeatureProperties)
        && (flags & kTransferProperties))
        NoteUnreadProperties();
    if (m_descriptor.Supports(kFeatureMacros) && (flags & kTransferMacros))
        result = result && ReadMacros();
    if (m_descriptor.Supports(kFeaturePrograms) && (flags & kTransferPrograms))
        result = result && ReadPrograms();
    if (m_descriptor.Supports(kFeatureLightLevels) && (flags & kTransferLightLevels))
        result = result && ReadLightLevels();
    return result;
}

// What the model holds of a profile's properties as the read leaves it, and whether all of it came
// from the middleware: a later write sends only what was read or what the user has changed since.
void CModelReader::NoteProperties(IKeyboardProfile* profile, bool read)
{
    GUID id;
    profile->GetGuid(&id);
    PropertiesSeen seen;
    seen.read = read;
    seen.name = profile->GetName();
    seen.appName = profile->GetAppName();
    seen.autoSwitch = profile->GetAutoSwitch();
    seen.profileOsd = profile->GetProfileOsd();
    m_ledger.NoteProperties(id, seen);
}

// Profiles the read did not reach keep the values they had, as not read.
void CModelReader::NoteUnreadProperties()
{
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i) {
        IKeyboardProfile* profile = m_config->GetProfile(i);
        GUID id;
        profile->GetGuid(&id);
        if (!IsNullGuid(id) && !m_ledger.PropertiesOf(id))
            NoteProperties(profile, false);
    }
}

BOOL CModelReader::ReadProperties(IProfile* source, IKeyboardProfile* profile)
{
    CString name;
    if (ReadMiddlewareName(source, &name))
        profile->SetName(name);
    GUID id;
    if (SUCCEEDED(source->GetId(&id)))
        profile->SetGuid(id);

    CComRef<IProfileProperties> properties;
    if (FAILED(source->GetFeature(__uuidof(IProfileProperties), properties.PutVoid()))) {
        NoteProperties(profile, false);
        return TRUE;
    }
    PropertiesSeen values;
    values.appName = profile->GetAppName();
    values.autoSwitch = profile->GetAutoSwitch();
    values.profileOsd = profile->GetProfileOsd();
    bool all = ReadPropertyValues(properties.Get(), &values);
    profile->SetAppName(values.appName);
    profile->SetAutoSwitch(values.autoSwitch);
    profile->SetProfileOsd(values.profileOsd);
    NoteProperties(profile, all);
    return TRUE;
}

// Light 1 is the scroll wheel's, light 4 the logo's; the model keeps no other.
BOOL CModelReader::ReadLights(IProfile* source, IKeyboardProfile* profile)
{
    return ForEachLight(source, [this, profile](ILED* light, LONG id) {
        LONG on;
        if (FAILED(light->GetState(&on)))
            return false;
        if (id == kLightScrollWheel)
            m_config->SetScrollWheelLed(on != 0, profile);
        else if (id == kLightLogo)
            m_config->SetLogoLed(on != 0, profile);
        return true;
    });
}

// Level i of the middleware covers the range from the threshold of level i - 1 (0 for the first)
// to its own. The model's levels are replaced only once every level has been read.
BOOL CModelReader::ReadLightLevels()
{
    CComRef<IAPMManager> manager;
    if (FAILED(m_device->GetFeature(__uuidof(IAPMManager), manager.PutVoid())))
        return FALSE;
    struct LEVEL
    {
        COLORREF color;
        LONG threshold;
    };
    std::vector<LEVEL> levels;
    CComRef<IAPMLevel> level;
    for (LONG index = 0; SUCCEEDED(manager->GetLevel(index, level.Put())); ++index) {
        LEVEL read;
        if (FAILED(level->GetColor(&read.color)) || FAILED(level->GetThreshold(&read.threshold)))
            return FALSE;
        levels.push_back(read);
    }
    m_config->ClearColorLevels();
    LONG low = 0;
    for (const LEVEL& read : levels) {
        m_config->AddColorLevel(read.color, low, read.threshold);
        low = read.threshold;
    }
    return TRUE;
}

bool ReadPropertyValues(IProfileProperties* properties, PropertiesSeen* values)
{
    PROFILE_APP_NAME appName;
    const HRESULT nameRead = GetAppNameProperty(properties, &appName);
    bool switchAnswered = true;
    WORD flags;
    if (nameRead == S_OK) {
        values->appName = appName.text;
        const HRESULT switchRead = GetFlagsProperty(properties, &flags);
        switchAnswered = SUCCEEDED(switchRead);
        if (switchRead == S_OK)
            values->autoSwitch = (flags & kProfileFlagAutoSwitch) != 0;
    }
    const HRESULT flagsRead = GetFlagsProperty(properties, &flags);
    if (flagsRead == S_OK)
        values->profileOsd = (flags & kProfileFlagProfileOsd) != 0;
    return SUCCEEDED(nameRead) && switchAnswered && SUCCEEDED(flagsRead);
}

// A single key that sends the key's own default code is the default action. Any non-zero default
// flag counts as extended, as it does when defaults are restored, so Pause (an E1 key that the
// middleware marks extended) reads back as its default too.
void TakeKeyRecord(IKeyboardConfig* config, CReadLedger& ledger, IKeyboardProfile* profile,
                   const ASSIGNMENT_RECORD& record)
{
    const CKeyboardDef& keyboard = GetKeyboardDef();
    int keyId = keyboard.GetKeyId(ToKeyDefCode(record.key));
    KEYASSIGNMENT assignment = ToKeyAssignment(record);
    if (record.type == kRecordSingleKey) {
        KeyCode defaultCode = keyboard.GetDefaultCode(keyId);
        WORD makeCode = LOWORD(assignment.words[kKaCode]);
        bool extended = (GetRecordField(record, kRecordKeyFlags) & kRecordFlagExtended) != 0;
        bool isDefault = makeCode == static_cast<WORD>(defaultCode.code) && extended == (defaultCode.flag != 0);
        assignment.words[kKaType] = isDefault ? kActionDefaultKey : kActionSingleKey;
    }
    config->SetKeyAssignment(keyId, assignment, profile);
    GUID id;
    profile->GetGuid(&id);
    ledger.NoteKeyRecord(id, {record, ToAssignmentRecord(assignment, record.key)});
}

BOOL CModelReader::ReadKeys(IProfile* source, IKeyboardProfile* profile)
{
    ULONG count = static_cast<ULONG>(m_keyList.size());
    if (count == 0)
        return FALSE;
    auto records = CTaskMem<ASSIGNMENT_RECORD>::Allocate(count * sizeof(ASSIGNMENT_RECORD));
    CComRef<IKeyAssignments> keys;
    if (!records || FAILED(source->GetFeature(__uuidof(IKeyAssignments), keys.PutVoid()))
        || FAILED(keys->GetAssignments(&count, records.Get())))
        return FALSE;

    for (ULONG i = 0; i < count && i < m_keyList.size(); ++i)
        TakeKeyRecord(m_config, m_ledger, profile, records.Get()[i]);
    GUID id;
    profile->GetGuid(&id);
    m_ledger.NoteProfileKeys(id);
    return TRUE;
}

BOOL CModelReader::ReadMacroEvents(IMacro* source, CMacro* macro)
{
    CTaskMem<MACRO_EVENTS> block;
    if (FAILED(source->GetEvents(block.Put())) || !block)
        return FALSE;
    MacroEventVector events;
    if (FromMacroEvents(block.Get(), events))
        macro->GetEvents() = events;
    return TRUE;
}

// A name the model already has is skipped: the model keeps names unique ignoring case.
BOOL CModelReader::ReadMacros()
{
    CComRef<IMacroManager> macros;
    if (FAILED(m_device->GetFeature(__uuidof(IMacroManager), macros.PutVoid())))
        return FALSE;
    BOOL result = TRUE;
    CComRef<IMacro> source;
    for (LONG index = 0; SUCCEEDED(macros->GetMacro(index, source.Put())); ++index) {
        CString name;
        if (!ReadMiddlewareName(source.Get(), &name))
            continue;
        CMacro* macro = m_config->AddMacro(name);
        if (!macro)
            continue;
        GUID id;
        if (FAILED(source->GetId(&id))) {
            m_config->DeleteMacro(macro);
            continue;
        }
        macro->SetGuid(id);
        if (!ReadMacroEvents(source.Get(), macro)) {
            m_config->DeleteMacro(macro);
            result = FALSE;
            continue;
        }
        m_ledger.NoteMacro(id);
        m_ledger.NoteMacroSeen(id, {macro->GetName(), macro->GetEvents()});
    }
    return result;
}

BOOL CModelReader::ReadPrograms()
{
    CComRef<IApplicationManager> programs;
    if (FAILED(m_device->GetFeature(__uuidof(IApplicationManager), programs.PutVoid())))
        return FALSE;
    CComRef<IApplication> source;
    for (LONG index = 0; SUCCEEDED(programs->GetApplication(index, source.Put())); ++index) {
        CString path;
        if (!ReadMiddlewareName(source.Get(), &path))
            continue;
        CVmApp* app = m_config->AddApp(path);
        if (!app)
            continue;
        GUID id;
        if (FAILED(source->GetId(&id))) {
            m_config->RemoveApp(app);
            continue;
        }
        app->SetGuid(id);
        m_ledger.NoteApp(id);
    }
    return TRUE;
}

// A profile whose identity cannot be read is not taken in: without it, the next write would
// create a second copy of the imported profile.
// A profile whose name the model already has is refused, as a new or renamed one is, and so is one
// whose name or identity cannot be read; the middleware's copy of a refused import is deleted at
// once, so that the user is not told of an import the keyboard keeps.
BOOL CModelReader::ImportProfile(LPCWSTR path)
{
    CComRef<IProfileManager> profiles;
    CComRef<IProfile> source;
    if (!m_descriptor.Supports(kFeatureProfiles)
        || FAILED(m_device->GetFeature(__uuidof(IProfileManager), profiles.PutVoid()))
        || FAILED(profiles->ImportProfile(path, source.Put())) || !source)
        return FALSE;

    CString name;
    GUID id;
    const bool hasId = SUCCEEDED(source->GetId(&id));
    if (hasId && ReadMiddlewareName(source.Get(), &name) && !HasProfileNamed(m_config, name)) {
        IKeyboardProfile* profile = m_config->CreateProfile(name);
        profile->SetGuid(id);
        m_ledger.NoteProfile(id);
        BOOL result = TRUE;
        if (m_descriptor.Supports(kFeatureProperties))
            result = ReadProperties(source.Get(), profile);
        if (m_descriptor.Supports(kFeatureKeys))
            result = ReadKeys(source.Get(), profile) && result;
        return result;
    }
    // Should the delete fail, the next write deletes it, as the model does not have it.
    if (FAILED(profiles->DeleteProfile(source.Get())) && hasId)
        m_ledger.NoteProfile(id);
    return FALSE;
}

// A macro whose name the model already has is refused, as is one the model cannot fully read; the
// middleware's copy of a refused import is deleted at once, so that the user is not told of an
// import the keyboard keeps.
BOOL CModelReader::ImportMacro(LPCWSTR path)
{
    CComRef<IMacroManager> macros;
    CComRef<IMacro> source;
    if (FAILED(m_device->GetFeature(__uuidof(IMacroManager), macros.PutVoid()))
        || FAILED(macros->ImportMacro(path, source.Put())) || !source)
        return FALSE;

    CString name;
    GUID id;
    const bool hasId = SUCCEEDED(source->GetId(&id));
    CMacro* macro = nullptr;
    if (hasId && ReadMiddlewareName(source.Get(), &name) && (macro = m_config->AddMacro(name)) != nullptr) {
        macro->SetFilePath(path);
        if (ReadMacroEvents(source.Get(), macro)) {
            macro->SetGuid(id);
            m_ledger.NoteMacro(id);
            m_ledger.NoteMacroSeen(id, {macro->GetName(), macro->GetEvents()});
            return TRUE;
        }
        m_config->DeleteMacro(macro);
    }
    // Should the delete fail, the next write deletes it, as the model does not have it.
    if (FAILED(macros->DeleteMacro(source.Get())) && hasId)
        m_ledger.NoteMacro(id);
    return FALSE;
}
