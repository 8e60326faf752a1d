#include "ProfileManagerObject.h"
#include "ConnectionPoint.h"
#include "ProfileObject.h"
#include "Sim.h"
#include "SimFiles.h"
#include "SimStateXml.h"

namespace {
IProfile* NewProfileObject(size_t device, const GUID& id)
{
    return new ProfileObject(device, id);
}
} // namespace

STDMETHODIMP ProfileManagerObject::GetProfile(LONG index, IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::GetProfile", device_);
    const std::vector<SimProfile>& profiles = Sim::Get().Device(device_).profiles;
    if (index < 0 || static_cast<size_t>(index) >= profiles.size())
        return Sim::kNotFound;
    *profile = NewProfileObject(device_, profiles[index].id);
    return S_OK;
}

STDMETHODIMP ProfileManagerObject::GetProfileById(GUID id, IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::GetProfileById", device_);
    if (!Sim::Get().Device(device_).FindProfile(id))
        return Sim::kNotFound;
    *profile = NewProfileObject(device_, id);
    return S_OK;
}

STDMETHODIMP ProfileManagerObject::SetActiveProfile(IProfile* profile)
{
    SIM_ENTER(L"IProfileManager::SetActiveProfile", device_);
    ComRef<ProfileObject> object = SimCast<ProfileObject>(profile);
    if (!object)
        return E_INVALIDARG;
    return Sim::Get().ActivateProfile(device_, object->Id());
}

STDMETHODIMP ProfileManagerObject::GetActiveProfile(IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::GetActiveProfile", device_);
    SimDevice& device = Sim::Get().Device(device_);
    if (!device.FindProfile(device.activeProfile))
        return Sim::kNotFound;
    *profile = NewProfileObject(device_, device.activeProfile);
    return S_OK;
}

STDMETHODIMP ProfileManagerObject::CreateProfile(IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::CreateProfile", device_);
    SimDevice& device = Sim::Get().Device(device_);
    SimProfile created;
    created.id = SimState::NewGuid();
    created.name = L"New Profile";
    SimState::ResetProfile(device.kind, created);
    device.profiles.push_back(created);
    if (device.profiles.size() == 1)
        device.activeProfile = created.id;
    Sim::Get().Changed();
    *profile = NewProfileObject(device_, created.id);
    return S_OK;
}

STDMETHODIMP ProfileManagerObject::DeleteProfile(IProfile* profile)
{
    SIM_ENTER(L"IProfileManager::DeleteProfile", device_);
    ComRef<ProfileObject> object = SimCast<ProfileObject>(profile);
    if (!object)
        return E_INVALIDARG;
    SimDevice& device = Sim::Get().Device(device_);
    int index = device.ProfileIndex(object->Id());
    if (index < 0)
        return Sim::kNotFound;
    bool wasActive = IsEqualGUID(device.activeProfile, object->Id());
    device.profiles.erase(device.profiles.begin() + index);
    Sim::Get().Changed();
    if (wasActive) {
        device.activeProfile = GUID_NULL;
        if (!device.profiles.empty())
            Sim::Get().ActivateProfile(device_, device.profiles.front().id);
    }
    return S_OK;
}

STDMETHODIMP ProfileManagerObject::Reserved7()
{
    return E_NOTIMPL;
}

STDMETHODIMP ProfileManagerObject::ImportProfile(LPCWSTR path, IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::ImportProfile", device_);
    pugi::xml_document document;
    HRESULT hr = SimFiles::Load(path, document);
    if (FAILED(hr))
        return hr;
    SimProfile imported;
    std::wstring error;
    if (!SimStateXml::ReadProfile(document, imported, error)) {
        Sim::Get().Log().Write(L"profile import from " + std::wstring(path) + L" refused: " + error);
        return SimFiles::kInvalidData;
    }
    // The import is a new profile beside the one it was exported from.
    imported.id = SimState::NewGuid();
    SimDevice& device = Sim::Get().Device(device_);
    device.profiles.push_back(imported);
    if (device.profiles.size() == 1)
        device.activeProfile = imported.id;
    Sim::Get().Changed();
    *profile = NewProfileObject(device_, imported.id);
    return S_OK;
}

STDMETHODIMP ProfileManagerObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP ProfileManagerObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    return ConnectionPoint::Find(this, Sim::Source(device_, L"profiles"), {IID__IProfileManagerEvents}, riid, point);
}
