/*
 * Drives the keyboard through the middleware's COM objects. Construction picks the device and its
 * profile manager, and the methods then work on these two references. Profile lookups by name or
 * position walk the manager's list anew through FindProfile, so nothing about the list is cached
 * between calls. A recording starts in BeginRecording and ends in FinishRecording or
 * CancelRecording; the shared macro recorder supplies the events and remembers which profile's
 * light is on. FinishRecording turns those events into a macro and binds it to a key of the active
 * profile.
 */
#include "SysTray/DeviceManager.h"

#include "SysTray/OtfMacroRecorder.h"

#include "middleware/AssignmentRecord.h"
#include "middleware/ProfileProperties.h"
#include "middleware/TaskMem.h"

#include <algorithm>
#include <climits>
#include <cstring>

const wchar_t kNewMacroBaseName[] = L"New Macro";

namespace {

// Answers whether the object has a readable name and hands it out; name keeps its old value when
// the answer is false.
template <class TObject> bool HasName(TObject* object, CString* name)
{
    CTaskMem<WCHAR> text;
    if (FAILED(object->GetName(text.Put())) || !text)
        return false;
    *name = text.Get();
    return true;
}

// The result of GetFeature is not passed on, so callers must test the returned reference: it is
// empty for a null profile or when no feature was handed out.
template <class T> CComRef<T> ProfileFeature(IProfile* profile)
{
    CComRef<T> feature;
    if (profile)
        profile->GetFeature(__uuidof(T), feature.PutVoid());
    return feature;
}

template <class T> CComRef<T> Query(IUnknown* object)
{
    CComRef<T> result;
    if (object)
        object->QueryInterface(__uuidof(T), result.PutVoid());
    return result;
}

// The connection when its sink is advised; otherwise none, so that the caller tries again.
template <class TConnection> std::unique_ptr<TConnection> AdvisedOrNone(std::unique_ptr<TConnection> connection)
{
    if (!connection->IsAdvised())
        connection.reset();
    return connection;
}

// The flag word into the setting's three flags, which stay as they are when the word cannot be
// read; the read's result.
HRESULT ReadProfileFlags(IProfileProperties* properties, _Profile_Setting_* setting)
{
    WORD flags = 0;
    const HRESULT read = GetFlagsProperty(properties, &flags);
    // Only S_OK delivers a flag word. Another success code leaves the three flags alone, yet
    // callers that test with SUCCEEDED still count it as a good read.
    if (read == S_OK) {
        setting->autoSwitch = (flags & kProfileFlagAutoSwitch) ? TRUE : FALSE;
        setting->dpiOsd = (flags & kProfileFlagDpiOsd) ? TRUE : FALSE;
        setting->profileOsd = (flags & kProfileFlagProfileOsd) ? TRUE : FALSE;
    }
    return read;
}

} // namespace

// Reads the program name and the flags independently: a failure of the first does not stop the
// second, so setting can be partly filled when the answer is FALSE. A success code other than S_OK
// leaves the field's earlier value, which is why callers should pass a setting that is already
// initialised.
BOOL ReadProfileSetting(IProfileProperties* properties, _Profile_Setting_* setting)
{
    PROFILE_APP_NAME program;
    const HRESULT programRead = GetAppNameProperty(properties, &program);
    if (programRead == S_OK)
        setting->programName = program.text;
    const HRESULT flagsRead = ReadProfileFlags(properties, setting);
    return SUCCEEDED(programRead) && SUCCEEDED(flagsRead);
}

// Gives the number behind the base name, so "New Macro7" yields 7, and "New Macro" alone yields 0
// just like a name without the base. Reading stops at the first character that is not a digit:
// "New Macro12b" yields 12.
int MacroNameNumber(const CString& name)
{
    if (name.Find(kNewMacroBaseName) < 0)
        return 0;
    CString rest = name;
    rest.TrimLeft(kNewMacroBaseName);
    long long number = 0;
    for (int i = 0; i < rest.GetLength() && rest.GetAt(i) >= L'0' && rest.GetAt(i) <= L'9'; ++i) {
        // Saturates below INT_MAX, so that one more still fits.
        number = std::min<long long>(number * 10 + (rest.GetAt(i) - L'0'), INT_MAX - 1);
    }
    return int(number);
}

// Builds the record that makes key play the macro once. The record starts zeroed, so fields not
// set here are 0; the macro's identity and the repeat mode go in through SetRecordField at their
// own places.
ASSIGNMENT_RECORD MakeMacroAssignment(const GUID& macro, int key)
{
    ASSIGNMENT_RECORD record = {};
    record.key = ULONG(key);
    record.type = kRecordMacroRepeat;
    SetRecordField(record, kRecordId, macro);
    SetRecordField(record, kRecordRepeatMode, kRecordRepeatOnce);
    return record;
}

// Takes the first device whose product id matches. When the manager cannot be created or no device
// matches, both m_device and m_profileManager stay empty, and the other methods test for that
// instead of the constructor reporting it.
CDeviceManager::CDeviceManager()
{
    if (FAILED(CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager),
                                m_deviceManager.PutVoid())))
        return;
    m_productId = kKeyboardProductId;
    CComRef<IDevice> device;
    for (LONG i = 0; SUCCEEDED(m_deviceManager->GetDevice(i, device.Put())) && device; ++i) {
        CComRef<IDeviceIds> ids = Query<IDeviceIds>(device.Get());
        ULONG vendorId = 0, productId = 0;
        if (ids && SUCCEEDED(ids->GetIds(&vendorId, &productId)) && productId == ULONG(m_productId)) {
            m_device = std::move(device);
            m_device->GetFeature(__uuidof(IProfileManager), m_profileManager.PutVoid());
            return;
        }
    }
}

// Works on a given profile manager without a device. Profile lookup and activation work, while
// whatever needs m_device, such as macros and device features, answers with failure or an empty
// reference.
CDeviceManager::CDeviceManager(IProfileManager* profiles)
{
    if (profiles) {
        // The member holds a reference of its own, so one is added before the raw pointer is
        // stored; the caller keeps its own.
        profiles->AddRef();
        *m_profileManager.Put() = profiles;
    }
}

template <class T> CComRef<T> CDeviceManager::DeviceFeature() const
{
    CComRef<T> feature;
    if (m_device)
        m_device->GetFeature(__uuidof(T), feature.PutVoid());
    return feature;
}

// The common walk over the profiles. visit gets each profile with its name and returns true to
// stop, which makes that profile the result; a visitor that always returns false simply sees the
// whole list. Profiles whose name cannot be read are skipped without a visit, so positions counted
// in visitors count named profiles only.
template <class F> CComRef<IProfile> CDeviceManager::FindProfile(F visit) const
{
    CComRef<IProfile> profile;
    if (!m_profileManager)
        return profile;
    // The list has no count: it ends at the first index that fails or gives no profile.
    for (LONG i = 0; SUCCEEDED(m_profileManager->GetProfile(i, profile.Put())) && profile; ++i) {
        CString name;
        if (HasName(profile.Get(), &name) && visit(profile.Get(), name))
            return profile;
    }
    // Makes sure that a walk without a match returns an empty reference, whatever the last call
    // left behind.
    profile.Release();
    return profile;
}

BOOL CDeviceManager::FindProfileByName(const CString& name, IProfile** out)
{
    CComRef<IProfile> profile = FindProfile([&](IProfile*, const CString& each) { return each == name; });
    if (!profile)
        return FALSE;
    // The local reference ends with this function, so the caller gets one of its own and must
    // release it. On FALSE, out is not written.
    profile->AddRef();
    *out = profile.Get();
    return TRUE;
}

// Collects the settings of the named profiles that offer properties. The result of
// ReadProfileSetting is not tested, so a profile with unreadable properties is still listed, with
// the fields that could be filled. An empty list answers FALSE, the same as no connection.
BOOL CDeviceManager::GetProfileSettings(CProfileSettingArray& settings)
{
    settings.clear();
    if (!IsConnected())
        return FALSE;
    FindProfile([&](IProfile* profile, const CString& name) {
        if (CComRef<IProfileProperties> properties = ProfileFeature<IProfileProperties>(profile)) {
            _Profile_Setting_ setting;
            setting.name = name;
            profile->GetId(&setting.id);
            ReadProfileSetting(properties.Get(), &setting);
            settings.push_back(setting);
        }
        return false;
    });
    return settings.empty() ? FALSE : TRUE;
}

BOOL CDeviceManager::GetProfileNames(CStringArray& names)
{
    names.clear();
    if (!IsConnected())
        return FALSE;
    FindProfile([&](IProfile*, const CString& name) {
        names.push_back(name);
        return false;
    });
    return names.empty() ? FALSE : TRUE;
}

// Stops at the first profile of that name that also has properties; one without them is passed
// over and the search goes on. FALSE can mean not found or not fully read, and in the second case
// setting already holds the name and whatever was read.
BOOL CDeviceManager::GetProfileSetting(const CString& name, _Profile_Setting_* setting)
{
    if (!IsConnected() || !setting)
        return FALSE;
    BOOL read = FALSE;
    CComRef<IProfile> found = FindProfile([&](IProfile* profile, const CString& each) {
        if (each != name)
            return false;
        CComRef<IProfileProperties> properties = ProfileFeature<IProfileProperties>(profile);
        // Returning false continues the walk, so a later profile with the same name can still
        // answer.
        if (!properties)
            return false;
        setting->name = name;
        profile->GetId(&setting->id);
        read = ReadProfileSetting(properties.Get(), setting);
        return true;
    });
    return found ? read : FALSE;
}

BOOL CDeviceManager::GetActiveProfileName(CString* name)
{
    if (!m_profileManager || !name)
        return FALSE;
    CComRef<IProfile> profile;
    if (FAILED(m_profileManager->GetActiveProfile(profile.Put())) || !profile)
        return FALSE;
    return HasName(profile.Get(), name) ? TRUE : FALSE;
}

CComRef<IProfile> CDeviceManager::ActiveProfile() const
{
    CComRef<IProfile> profile;
    if (m_profileManager && FAILED(m_profileManager->GetActiveProfile(profile.Put())))
        profile.Release();
    return profile;
}

BOOL CDeviceManager::GetActiveProfileId(GUID* id)
{
    CComRef<IProfile> profile = ActiveProfile();
    return id && profile && SUCCEEDED(profile->GetId(id)) ? TRUE : FALSE;
}

// TRUE means that the active profile is known, not that it was found in the list: index is then
// still -1 if no named profile has its identity. With profiles A, B and C and C active, the index
// is 2.
BOOL CDeviceManager::GetActiveProfileIndex(int* index)
{
    GUID active = {};
    if (!index || !GetActiveProfileId(&active))
        return FALSE;
    int place = 0;
    *index = -1;
    FindProfile([&](IProfile* profile, const CString&) {
        GUID id = {};
        if (SUCCEEDED(profile->GetId(&id)) && IsEqualGUID(id, active))
            *index = place;
        ++place;
        // Once the place is known the index is no longer negative, which ends the walk.
        return *index >= 0;
    });
    return TRUE;
}

// Reads only the name and the three flags of the active profile; setting's id and program name
// stay as the caller left them.
BOOL CDeviceManager::GetActiveProfileFlags(CString* name, _Profile_Setting_* setting)
{
    if (!m_profileManager || !name || !setting)
        return FALSE;
    CComRef<IProfile> profile;
    if (FAILED(m_profileManager->GetActiveProfile(profile.Put())) || !profile || !HasName(profile.Get(), name))
        return FALSE;
    setting->name = *name;
    CComRef<IProfileProperties> properties = ProfileFeature<IProfileProperties>(profile.Get());
    return properties && SUCCEEDED(ReadProfileFlags(properties.Get(), setting)) ? TRUE : FALSE;
}

BOOL CDeviceManager::ActivateProfile(const CString& name)
{
    CComRef<IProfile> profile;
    if (!FindProfileByName(name, profile.Put()))
        return FALSE;
    // A found profile implies that the profile manager exists, so it needs no test of its own
    // here.
    return SUCCEEDED(m_profileManager->SetActiveProfile(profile.Get())) ? TRUE : FALSE;
}

BOOL CDeviceManager::ActivateProfileById(const GUID& id)
{
    CComRef<IProfile> profile;
    if (!m_profileManager || FAILED(m_profileManager->GetProfileById(id, profile.Put())) || !profile)
        return FALSE;
    return SUCCEEDED(m_profileManager->SetActiveProfile(profile.Get())) ? TRUE : FALSE;
}

// Tells apart profiles that share a name. With the names A, B, A, index 2 and name "A" activate
// the third profile. If the name at that place differs, as with index 1 and "A", the list is taken
// to have changed and the first profile named A is activated.
BOOL CDeviceManager::ActivateProfileAt(int index, const CString& name)
{
    if (!m_profileManager)
        return FALSE;
    int place = 0;
    // The count stands before the && so that it advances for each profile visited, whether its
    // name matches or not.
    CComRef<IProfile> profile
        = FindProfile([&](IProfile*, const CString& each) { return place++ == index && each == name; });
    if (!profile)
        return ActivateProfile(name);
    return SUCCEEDED(m_profileManager->SetActiveProfile(profile.Get())) ? TRUE : FALSE;
}

// Takes one more than the highest number in use and does not fill gaps: with "New Macro1" and "New
// Macro4" the result is "New Macro5", and without any such macro it is "New Macro1". Without a
// device, name is left unchanged.
void CDeviceManager::MakeUniqueMacroName(CString* name)
{
    if (!m_device || !name)
        return;
    int highest = 0;
    if (CComRef<IMacroManager> macros = DeviceFeature<IMacroManager>()) {
        CComRef<IMacro> macro;
        CString each;
        for (LONG i = 0; SUCCEEDED(macros->GetMacro(i, macro.Put())) && macro; ++i)
            if (HasName(macro.Get(), &each))
                highest = std::max(highest, MacroNameNumber(each));
    }
    name->Format(L"%s%d", kNewMacroBaseName, highest + 1);
}

BOOL CDeviceManager::CreateMacro(const CString& name, const CMacroEventArray& events, GUID* id)
{
    if (!m_device || !id)
        return FALSE;
    // The events follow the count in one block whose size depends on their number, so the
    // allocation is tested together with the manager and the new macro before anything is written
    // to it.
    CTaskMem<MACRO_EVENTS> block = CTaskMem<MACRO_EVENTS>::Allocate(MACRO_EVENTS_SIZE(events.size()));
    CComRef<IMacroManager> macros = DeviceFeature<IMacroManager>();
    CComRef<IMacro> macro;
    if (!block || !macros || FAILED(macros->CreateMacro(macro.Put())) || !macro)
        return FALSE;
    block->count = ULONG(events.size());
    // An empty recording has no data to copy and still makes a macro, with a count of 0.
    if (!events.empty())
        memcpy(block->events, events.data(), events.size() * sizeof(MACRO_EVENT));
    // A macro that did not get its name, events and identity is taken out again: nothing is left
    // half made, and the caller learns that the recording was not saved.
    if (FAILED(macro->SetName(name)) || FAILED(macro->SetEvents(block.Get())) || FAILED(macro->GetId(id))) {
        macros->DeleteMacro(macro.Get());
        return FALSE;
    }
    return TRUE;
}

// The macro is first looked up on the device, so a key is never bound to an identity the macro
// manager does not list. Returns FALSE when the macro is absent, when the profile has no key
// assignments or when the write fails.
BOOL CDeviceManager::WriteMacroAssignment(IProfile* profile, const GUID* macro, int key)
{
    if (!m_device || !profile || !macro)
        return FALSE;
    CComRef<IMacroManager> macros = DeviceFeature<IMacroManager>();
    if (!macros)
        return FALSE;
    CComRef<IMacro> each;
    for (LONG i = 0; SUCCEEDED(macros->GetMacro(i, each.Put())) && each; ++i) {
        GUID id = {};
        if (FAILED(each->GetId(&id)) || !IsEqualGUID(id, *macro))
            continue;
        CComRef<IKeyAssignments> assignments = ProfileFeature<IKeyAssignments>(profile);
        if (!assignments)
            return FALSE;
        const ASSIGNMENT_RECORD record = MakeMacroAssignment(*macro, key);
        return SUCCEEDED(assignments->SetAssignments(1, &record)) ? TRUE : FALSE;
    }
    return FALSE;
}

BOOL CDeviceManager::AssignMacroToKey(const GUID* macro, int, int key)
{
    if (!m_profileManager)
        return FALSE;
    CComRef<IProfile> profile;
    if (FAILED(m_profileManager->GetActiveProfile(profile.Put())) || !profile)
        return FALSE;
    if (!WriteMacroAssignment(profile.Get(), macro, key))
        return FALSE;
    // The profile is set active again after the write. If only this step fails the answer is FALSE
    // although the assignment has already been written.
    return SUCCEEDED(m_profileManager->SetActiveProfile(profile.Get())) ? TRUE : FALSE;
}

// Unlike the other lookups by name, this one ignores case. It writes the assignment without
// activating the profile, so the active profile stays as it is.
BOOL CDeviceManager::AssignMacroToProfileKey(const CString& name, const GUID* macro, int, int key)
{
    CComRef<IProfile> profile
        = FindProfile([&](IProfile*, const CString& each) { return each.CompareNoCase(name) == 0; });
    return profile ? WriteMacroAssignment(profile.Get(), macro, key) : FALSE;
}

BOOL CDeviceManager::BeginRecording()
{
    if (!EnterRecordMode())
        return FALSE;
    // A light an earlier recording left on goes off before the active profile's comes on.
    GUID lit = {};
    // With a lit profile remembered, the idle state goes to that profile, not to the active one.
    // Forgetting it afterwards, even if switching the light off failed, makes the recording state
    // below go to the profile active now.
    if (GetOtfMacroRecorder().GetLitProfile(&lit))
        ApplyRecordLedState(CMacroLedScheme::Idle);
    GetOtfMacroRecorder().ForgetLitProfile();
    return ApplyRecordLedState(CMacroLedScheme::Recording);
}

BOOL CDeviceManager::ShowRecordingEnded()
{
    return ApplyRecordLedState(CMacroLedScheme::Recorded);
}

BOOL CDeviceManager::CancelRecording()
{
    // The light is left as it is when the record mode cannot be left.
    if (!LeaveRecordMode())
        return FALSE;
    return ApplyRecordLedState(CMacroLedScheme::Idle);
}

BOOL CDeviceManager::SetRecordLedOff()
{
    return ApplyRecordLedState(CMacroLedScheme::Idle);
}

// Leaving record mode and switching the light off come first, so both are attempted even when
// saving fails later. If the light cannot be switched off the recording is not saved. The steps
// after it depend on each other: the macro must exist, with its identity in id, before it can be
// bound to the key.
BOOL CDeviceManager::FinishRecording(int type, int key)
{
    LeaveRecordMode();
    const BOOL ledOff = ApplyRecordLedState(CMacroLedScheme::Idle);
    CString name;
    MakeUniqueMacroName(&name);
    const CMacroEventArray events = GetOtfMacroRecorder().GetEvents();
    if (!ledOff)
        return FALSE;
    GUID id = {};
    if (!CreateMacro(name, events, &id))
        return FALSE;
    return AssignMacroToKey(&id, type, key);
}

// Chooses the profile whose light a recording state applies to: the remembered one while it still
// exists, otherwise the active one. This way a light goes off on the profile where it came on,
// even if another profile was activated in between.
CComRef<IProfile> CDeviceManager::RecordLightProfile() const
{
    CComRef<IProfile> profile;
    GUID lit = {};
    // A profile deleted since took its light with it.
    if (m_profileManager && GetOtfMacroRecorder().GetLitProfile(&lit)
        && SUCCEEDED(m_profileManager->GetProfileById(lit, profile.Put())) && profile)
        return profile;
    return ActiveProfile();
}

// Keeps the recorder's lit profile in step with the light. The memory changes only after the state
// was applied: idle clears it, and the other states store the profile's identity. On failure it
// stays, so a later call can still reach the same profile.
BOOL CDeviceManager::ApplyRecordLedState(CMacroLedScheme::State state)
{
    CComRef<IProfile> profile = RecordLightProfile();
    if (!profile || !ApplyProfileLedState(profile.Get(), &GetMacroLedScheme().GetState(state)))
        return FALSE;
    GUID id = {};
    if (state == CMacroLedScheme::Idle)
        GetOtfMacroRecorder().ForgetLitProfile();
    else if (SUCCEEDED(profile->GetId(&id)))
        GetOtfMacroRecorder().SetLitProfile(id);
    return TRUE;
}

// Applies the state to the one light whose id matches and returns FALSE if the profile has none.
// Colour, effect and brightness are separate interfaces that a light may lack; a missing one is
// skipped. TRUE means that the light was found, since the results of the single settings are not
// tested.
BOOL CDeviceManager::ApplyProfileLedState(IProfile* profile, const CLed* state)
{
    if (!profile || !state)
        return FALSE;
    CComRef<ILEDCollection> leds = ProfileFeature<ILEDCollection>(profile);
    if (!leds)
        return FALSE;
    CComRef<ILED> led;
    for (LONG i = 0; SUCCEEDED(leds->GetLED(i, led.Put())) && led; ++i) {
        LONG id = 0;
        if (FAILED(led->GetLEDId(&id)) || id != state->ledId)
            continue;
        if (CComRef<ILEDColor> colour = Query<ILEDColor>(led.Get()))
            colour->SetColor(state->colour);
        if (CComRef<ILEDEffect> effect = Query<ILEDEffect>(led.Get()))
            effect->SetEffect(state->effectMode, state->effectDuration, state->effectDelay);
        if (CComRef<ILEDBrightness> brightness = Query<ILEDBrightness>(led.Get()))
            brightness->SetBrightness(state->brightness);
        if (state->on == 1)
            led->TurnOn();
        else
            led->TurnOff();
        return TRUE;
    }
    return FALSE;
}

BOOL CDeviceManager::SetDeviceMode(int mode)
{
    CComRef<IDeviceMode> deviceMode = DeviceFeature<IDeviceMode>();
    return deviceMode && SUCCEEDED(deviceMode->SetMode(mode)) ? TRUE : FALSE;
}

// The handler is attached to the DPI feature of the profile that is active at the time of the
// call. Null comes back when there is no such profile or feature, or when advising fails.
std::unique_ptr<CDpiEventConnection> CDeviceManager::ConnectDpiEvents(IDpiEventHandler* handler)
{
    if (!m_profileManager)
        return nullptr;
    CComRef<IProfile> active;
    if (FAILED(m_profileManager->GetActiveProfile(active.Put())) || !active)
        return nullptr;
    CComRef<IDPI> dpi = ProfileFeature<IDPI>(active.Get());
    return dpi ? AdvisedOrNone(std::make_unique<CDpiEventConnection>(dpi.Get(), handler)) : nullptr;
}

std::unique_ptr<CProfileEventConnection> CDeviceManager::ConnectProfileEvents(IProfileEventHandler* handler)
{
    // Without the profile manager there is nothing to listen to.
    if (!m_profileManager)
        return nullptr;
    return AdvisedOrNone(std::make_unique<CProfileEventConnection>(m_profileManager.Get(), handler));
}

// Needs the device itself, since recording events come from a device feature; a manager built only
// on a profile manager gets null here.
std::unique_ptr<CMacroEventConnection> CDeviceManager::ConnectMacroEvents(IMacroEventHandler* handler)
{
    CComRef<IOTFMacroRecording> recording = DeviceFeature<IOTFMacroRecording>();
    return recording ? AdvisedOrNone(std::make_unique<CMacroEventConnection>(recording.Get(), handler)) : nullptr;
}

std::unique_ptr<CLaunchAppEventConnection> CDeviceManager::ConnectLaunchAppEvents(ILaunchAppEventHandler* handler)
{
    CComRef<IApplicationManager> applications = DeviceFeature<IApplicationManager>();
    return applications ? AdvisedOrNone(std::make_unique<CLaunchAppEventConnection>(applications.Get(), handler))
                        : nullptr;
}

// Runs write on the first profile of that name that has properties and returns whether it
// succeeded. A failed write still ends the walk, so a second profile of the same name is not tried
// in its place.
template <class F> BOOL CDeviceManager::WriteProfileProperty(const CString& name, F write)
{
    if (!IsConnected())
        return FALSE;
    BOOL written = FALSE;
    CComRef<IProfile> found = FindProfile([&](IProfile* profile, const CString& each) {
        if (each != name)
            return false;
        CComRef<IProfileProperties> properties = ProfileFeature<IProfileProperties>(profile);
        if (!properties)
            return false;
        written = SUCCEEDED(write(properties.Get())) ? TRUE : FALSE;
        return true;
    });
    return found ? written : FALSE;
}

BOOL CDeviceManager::SetProfileAppName(const CString& name, const CString& fileName)
{
    return WriteProfileProperty(
        name, [&](IProfileProperties* properties) { return SetAppNameProperty(properties, fileName); });
}

// Passes mask along with the new value so that one flag is named per write; set is compared with
// FALSE, so any nonzero value counts as set.
BOOL CDeviceManager::WriteProfileFlag(const CString& name, WORD mask, BOOL set)
{
    return WriteProfileProperty(
        name, [&](IProfileProperties* properties) { return SetFlagProperty(properties, mask, set != FALSE); });
}

BOOL CDeviceManager::SetProfileFlag(const CString& name, BOOL autoSwitch)
{
    return WriteProfileFlag(name, kProfileFlagAutoSwitch, autoSwitch);
}

// Makes three separate writes and stops at the first failure. The flags written before it keep
// their new values, so FALSE can leave the profile partly changed.
BOOL CDeviceManager::SetProfileFlags(const CString& name, BOOL autoSwitch, BOOL dpiOsd, BOOL profileOsd)
{
    return WriteProfileFlag(name, kProfileFlagAutoSwitch, autoSwitch)
            && WriteProfileFlag(name, kProfileFlagDpiOsd, dpiOsd)
            && WriteProfileFlag(name, kProfileFlagProfileOsd, profileOsd)
        ? TRUE
        : FALSE;
}
