/*
 * Acts on one profile through its device index and GUID, and hands out the feature objects that
 * edit its parts. Find fetches the live profile from CSim's state at the time of a call, and the
 * methods that change it call CSim::Changed so that it is saved. GetFeature filters a request
 * through the name table and the injected absences before NewFeature decides whether the kind of
 * device has that feature.
 */
#include "vmmwsim/ProfileObject.h"
#include "vmmwsim/AssignmentsObject.h"
#include "vmmwsim/DpiObject.h"
#include "vmmwsim/LedCollectionObject.h"
#include "vmmwsim/ProfilePropertiesObject.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimFiles.h"
#include "vmmwsim/SimStateXml.h"

namespace {
// The names are what the absent-feature faults are matched against. A feature needs an entry here
// as well as a branch in NewFeature: without the entry GetFeature refuses it before creating
// anything.
const std::pair<const IID*, const wchar_t*> kFeatureNames[] = {{&IID_IProfileProperties, L"IProfileProperties"},
                                                               {&IID_IKeyAssignments, L"IKeyAssignments"},
                                                               {&IID_IButtonAssignments, L"IButtonAssignments"},
                                                               {&IID_ILEDCollection, L"ILEDCollection"},
                                                               {&IID_ILEDSave, L"ILEDSave"},
                                                               {&IID_IDPI, L"IDPI"},
                                                               {&IID_ISensitivityScaler, L"ISensitivityScaler"}};

const wchar_t* FeatureName(REFIID riid)
{
    for (const auto& name : kFeatureNames)
        if (IsEqualIID(*name.first, riid))
            return name.second;
    return nullptr;
}

// Returns a new object whose first reference belongs to the caller, or null when this kind of
// device lacks the feature. The casts only select one IUnknown; GetFeature then queries it for the
// interface requested.
IUnknown* NewFeature(size_t device, const GUID& profile, SimDeviceKind kind, REFIID riid)
{
    bool keyboard = kind == SimDeviceKind::Keyboard;
    if (IsEqualIID(riid, IID_IProfileProperties))
        return static_cast<IProfileProperties*>(new CProfilePropertiesObject(device, profile));
    // Key and button assignments share one class, told apart by the last argument. A keyboard gets
    // only the key form and other devices only the button form.
    if (IsEqualIID(riid, IID_IKeyAssignments) && keyboard)
        return static_cast<IKeyAssignments*>(new CAssignmentsObject(device, profile, false));
    if (IsEqualIID(riid, IID_IButtonAssignments) && !keyboard)
        return static_cast<IButtonAssignments*>(new CAssignmentsObject(device, profile, true));
    if (IsEqualIID(riid, IID_ILEDCollection))
        return static_cast<ILEDCollection*>(new CLedCollectionObject(device, profile, false));
    // This object is given neither device nor profile, so it is not tied to the profile it was
    // requested from.
    if (IsEqualIID(riid, IID_ILEDSave))
        return static_cast<ILEDSave*>(new CSimObject<ILEDSave>());
    if (IsEqualIID(riid, IID_IDPI) && !keyboard)
        return static_cast<ISensitivityScaler*>(new CDpiObject(device, profile, false));
    if (IsEqualIID(riid, IID_ISensitivityScaler) && !keyboard)
        return static_cast<ISensitivityScaler*>(new CDpiObject(device, profile, true));
    return nullptr;
}
} // namespace

bool CProfileObject::IsFeatureName(const std::wstring& name)
{
    // The comparison is exact, including case: "IDPI" matches and "idpi" does not.
    for (const auto& feature : kFeatureNames)
        if (name == feature.second)
            return true;
    return false;
}

// The pointer leads into the live state and may not outlast a change to the profile list, so
// callers fetch it again on each call rather than keep it.
SimProfile* CProfileObject::Find()
{
    return CSim::Get().Device(m_device).FindProfile(m_id);
}

STDMETHODIMP CProfileObject::GetFeature(REFIID riid, void** feature)
{
    if (!feature)
        return E_POINTER;
    *feature = nullptr;
    SIM_ENTER(L"IProfile::GetFeature", m_device);
    if (!Find())
        return CSim::kNotFound;
    const wchar_t* name = FeatureName(riid);
    // An unknown interface and one marked absent give the same E_NOINTERFACE, so a client cannot
    // tell them apart.
    if (!name || CSim::Get().Faults().IsAbsent(name))
        return E_NOINTERFACE;
    // Adopt takes over the first reference without adding one. QueryInterface adds the caller's
    // own, and if it fails the object goes away with this local.
    CComRef<IUnknown> object
        = CComRef<IUnknown>::Adopt(NewFeature(m_device, m_id, CSim::Get().Device(m_device).kind, riid));
    if (!object)
        return E_NOINTERFACE;
    return object->QueryInterface(riid, feature);
}

STDMETHODIMP CProfileObject::GetId(GUID* id)
{
    if (!id)
        return E_POINTER;
    SIM_ENTER(L"IProfile::GetId", m_device);
    // The id is already known here; the lookup is what makes a deleted profile's object fail.
    if (!Find())
        return CSim::kNotFound;
    *id = m_id;
    return S_OK;
}

STDMETHODIMP CProfileObject::GetName(LPWSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    SIM_ENTER(L"IProfile::GetName", m_device);
    SimProfile* profile = Find();
    if (!profile)
        return CSim::kNotFound;
    return CSim::CopyString(profile->name, name);
}

STDMETHODIMP CProfileObject::SetName(LPCWSTR name)
{
    SIM_ENTER(L"IProfile::SetName", m_device);
    if (!name)
        return E_POINTER;
    SimProfile* profile = Find();
    if (!profile)
        return CSim::kNotFound;
    profile->name = name;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CProfileObject::Activate()
{
    SIM_ENTER(L"IProfile::Activate", m_device);
    // No Find is needed first, since ActivateProfile does the lookup and returns kNotFound for a
    // deleted profile.
    return CSim::Get().ActivateProfile(m_device, m_id);
}

STDMETHODIMP CProfileObject::Export(LPCWSTR path)
{
    SIM_ENTER(L"IProfile::Export", m_device);
    SimProfile* profile = Find();
    if (!profile)
        return CSim::kNotFound;
    pugi::xml_document document;
    // Writes the profile as it is in memory, including changes not yet saved to the state file.
    CSimStateXml::WriteProfile(*profile, document);
    return CSimFiles::Save(path, document);
}

STDMETHODIMP CProfileObject::RestoreDefault()
{
    SIM_ENTER(L"IProfileDefaults::RestoreDefault", m_device);
    SimProfile* profile = Find();
    if (!profile)
        return CSim::kNotFound;
    // The device kind goes along because the defaults depend on it. No event is raised here.
    CSimState::ResetProfile(CSim::Get().Device(m_device).kind, *profile);
    CSim::Get().Changed();
    return S_OK;
}
