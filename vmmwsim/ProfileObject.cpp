#include "ProfileObject.h"
#include "AssignmentsObject.h"
#include "DpiObject.h"
#include "LedCollectionObject.h"
#include "ProfilePropertiesObject.h"
#include "Sim.h"
#include "SimFiles.h"
#include "SimStateXml.h"

namespace {
const wchar_t* FeatureName(REFIID riid)
{
    static const std::pair<const IID*, const wchar_t*> kNames[] = {{&IID_IProfileProperties, L"IProfileProperties"},
                                                                   {&IID_IKeyAssignments, L"IKeyAssignments"},
                                                                   {&IID_IButtonAssignments, L"IButtonAssignments"},
                                                                   {&IID_ILEDCollection, L"ILEDCollection"},
                                                                   {&IID_ILEDSave, L"ILEDSave"},
                                                                   {&IID_IDPI, L"IDPI"},
                                                                   {&IID_ISensitivityScaler, L"ISensitivityScaler"}};
    for (const auto& name : kNames)
        if (IsEqualIID(*name.first, riid))
            return name.second;
    return nullptr;
}

IUnknown* NewFeature(size_t device, const GUID& profile, SimDeviceKind kind, REFIID riid)
{
    bool keyboard = kind == SimDeviceKind::Keyboard;
    if (IsEqualIID(riid, IID_IProfileProperties))
        return static_cast<IProfileProperties*>(new ProfilePropertiesObject(device, profile));
    if (IsEqualIID(riid, IID_IKeyAssignments) && keyboard)
        return static_cast<IKeyAssignments*>(new AssignmentsObject(device, profile, false));
    if (IsEqualIID(riid, IID_IButtonAssignments) && !keyboard)
        return static_cast<IButtonAssignments*>(new AssignmentsObject(device, profile, true));
    if (IsEqualIID(riid, IID_ILEDCollection))
        return static_cast<ILEDCollection*>(new LedCollectionObject(device, profile, false));
    if (IsEqualIID(riid, IID_ILEDSave))
        return static_cast<ILEDSave*>(new SimObject<ILEDSave>());
    if (IsEqualIID(riid, IID_IDPI) && !keyboard)
        return static_cast<ISensitivityScaler*>(new DpiObject(device, profile, false));
    if (IsEqualIID(riid, IID_ISensitivityScaler) && !keyboard)
        return static_cast<ISensitivityScaler*>(new DpiObject(device, profile, true));
    return nullptr;
}
} // namespace

SimProfile* ProfileObject::Find()
{
    return Sim::Get().Device(device_).FindProfile(id_);
}

STDMETHODIMP ProfileObject::GetFeature(REFIID riid, void** feature)
{
    if (!feature)
        return E_POINTER;
    *feature = nullptr;
    SIM_ENTER(L"IProfile::GetFeature", device_);
    if (!Find())
        return Sim::kNotFound;
    const wchar_t* name = FeatureName(riid);
    if (!name || Sim::Get().Faults().IsAbsent(name))
        return E_NOINTERFACE;
    ComRef<IUnknown> object = ComRef<IUnknown>::Adopt(NewFeature(device_, id_, Sim::Get().Device(device_).kind, riid));
    if (!object)
        return E_NOINTERFACE;
    return object->QueryInterface(riid, feature);
}

STDMETHODIMP ProfileObject::GetId(GUID* id)
{
    if (!id)
        return E_POINTER;
    SIM_ENTER(L"IProfile::GetId", device_);
    if (!Find())
        return Sim::kNotFound;
    *id = id_;
    return S_OK;
}

STDMETHODIMP ProfileObject::GetName(LPWSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    SIM_ENTER(L"IProfile::GetName", device_);
    SimProfile* profile = Find();
    if (!profile)
        return Sim::kNotFound;
    return Sim::CopyString(profile->name, name);
}

STDMETHODIMP ProfileObject::SetName(LPCWSTR name)
{
    SIM_ENTER(L"IProfile::SetName", device_);
    if (!name)
        return E_POINTER;
    SimProfile* profile = Find();
    if (!profile)
        return Sim::kNotFound;
    profile->name = name;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP ProfileObject::Activate()
{
    SIM_ENTER(L"IProfile::Activate", device_);
    return Sim::Get().ActivateProfile(device_, id_);
}

STDMETHODIMP ProfileObject::Export(LPCWSTR path)
{
    SIM_ENTER(L"IProfile::Export", device_);
    SimProfile* profile = Find();
    if (!profile)
        return Sim::kNotFound;
    pugi::xml_document document;
    SimStateXml::WriteProfile(*profile, document);
    return SimFiles::Save(path, document);
}

STDMETHODIMP ProfileObject::RestoreDefault()
{
    SIM_ENTER(L"IProfileDefaults::RestoreDefault", device_);
    SimProfile* profile = Find();
    if (!profile)
        return Sim::kNotFound;
    SimState::ResetProfile(Sim::Get().Device(device_).kind, *profile);
    Sim::Get().Changed();
    return S_OK;
}
