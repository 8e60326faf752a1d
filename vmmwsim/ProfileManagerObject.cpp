/*
 * Gives COM access to one device's profile list, which lives in CSim's shared state. The profile
 * objects handed out carry only a device index and a GUID, so they survive the list growing or
 * shrinking and look their profile up again when used. Methods that alter the list call
 * CSim::Changed to schedule a save, and activation goes through CSim::ActivateProfile, which also
 * tells the listeners.
 */
#include "vmmwsim/ProfileManagerObject.h"
#include "vmmwsim/ConnectionPoint.h"
#include "vmmwsim/ProfileObject.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimFiles.h"
#include "vmmwsim/SimStateXml.h"

namespace {
// The new object's first reference passes to the caller: the methods store this pointer in their
// out parameter without another AddRef.
IProfile* NewProfileObject(size_t device, const GUID& id)
{
    return new CProfileObject(device, id);
}
} // namespace

STDMETHODIMP CProfileManagerObject::GetProfile(LONG index, IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::GetProfile", m_device);
    const std::vector<SimProfile>& profiles = CSim::Get().Device(m_device).profiles;
    if (index < 0 || static_cast<size_t>(index) >= profiles.size())
        return CSim::kNotFound;
    *profile = NewProfileObject(m_device, profiles[index].id);
    return S_OK;
}

STDMETHODIMP CProfileManagerObject::GetProfileById(GUID id, IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::GetProfileById", m_device);
    if (!CSim::Get().Device(m_device).FindProfile(id))
        return CSim::kNotFound;
    *profile = NewProfileObject(m_device, id);
    return S_OK;
}

STDMETHODIMP CProfileManagerObject::SetActiveProfile(IProfile* profile)
{
    SIM_ENTER(L"IProfileManager::SetActiveProfile", m_device);
    // The id is read from the object itself, so a null result from SimCast ends the call. The id
    // is then looked up on this manager's device, and one that the device does not have gives
    // kNotFound.
    CComRef<CProfileObject> object = SimCast<CProfileObject>(profile);
    if (!object)
        return E_INVALIDARG;
    return CSim::Get().ActivateProfile(m_device, object->Id());
}

STDMETHODIMP CProfileManagerObject::GetActiveProfile(IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::GetActiveProfile", m_device);
    SimDevice& device = CSim::Get().Device(m_device);
    // The active id can be GUID_NULL, as after the last profile is deleted, so it is looked up
    // before an object is made for it.
    if (!device.FindProfile(device.activeProfile))
        return CSim::kNotFound;
    *profile = NewProfileObject(m_device, device.activeProfile);
    return S_OK;
}

STDMETHODIMP CProfileManagerObject::CreateProfile(IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::CreateProfile", m_device);
    SimDevice& device = CSim::Get().Device(m_device);
    SimProfile created;
    created.id = CSimState::NewGuid();
    created.name = L"New Profile";
    CSimState::ResetProfile(device.kind, created);
    device.profiles.push_back(created);
    // Only the first profile of an empty list becomes active by itself. The id is set directly, so
    // no activation event is raised; with two or more profiles the active one stays as it was.
    if (device.profiles.size() == 1)
        device.activeProfile = created.id;
    CSim::Get().Changed();
    *profile = NewProfileObject(m_device, created.id);
    return S_OK;
}

STDMETHODIMP CProfileManagerObject::DeleteProfile(IProfile* profile)
{
    SIM_ENTER(L"IProfileManager::DeleteProfile", m_device);
    CComRef<CProfileObject> object = SimCast<CProfileObject>(profile);
    if (!object)
        return E_INVALIDARG;
    SimDevice& device = CSim::Get().Device(m_device);
    int index = device.ProfileIndex(object->Id());
    if (index < 0)
        return CSim::kNotFound;
    bool wasActive = IsEqualGUID(device.activeProfile, object->Id());
    device.profiles.erase(device.profiles.begin() + index);
    // The save runs later from a timer message, so it also includes the change of active profile
    // made below.
    CSim::Get().Changed();
    if (wasActive) {
        device.activeProfile = GUID_NULL;
        // The first remaining profile takes over, with an event. Deleting active A from A, B, C
        // makes B active and reports index 0; deleting the only profile leaves GUID_NULL and
        // raises nothing.
        if (!device.profiles.empty())
            CSim::Get().ActivateProfile(m_device, device.profiles.front().id);
    }
    return S_OK;
}

STDMETHODIMP CProfileManagerObject::Reserved7()
{
    // Skips SIM_ENTER, so the call is neither logged nor subject to injected faults.
    return E_NOTIMPL;
}

STDMETHODIMP CProfileManagerObject::ImportProfile(LPCWSTR path, IProfile** profile)
{
    if (!profile)
        return E_POINTER;
    *profile = nullptr;
    SIM_ENTER(L"IProfileManager::ImportProfile", m_device);
    pugi::xml_document document;
    HRESULT hr = CSimFiles::Load(path, document);
    if (FAILED(hr))
        return hr;
    SimProfile imported;
    std::wstring error;
    // The profile is read into a local first, so a refused file leaves the device's list
    // untouched. The reason goes only to the log; the caller gets just kInvalidData.
    if (!CSimStateXml::ReadProfile(document, CSim::Get().Device(m_device), imported, error)) {
        CSim::Get().Log().Write(L"profile import from " + std::wstring(path) + L" refused: " + error);
        return CSimFiles::kInvalidData;
    }
    // The import is a new profile beside the one it was exported from.
    imported.id = CSimState::NewGuid();
    SimDevice& device = CSim::Get().Device(m_device);
    device.profiles.push_back(imported);
    if (device.profiles.size() == 1)
        device.activeProfile = imported.id;
    CSim::Get().Changed();
    *profile = NewProfileObject(m_device, imported.id);
    return S_OK;
}

STDMETHODIMP CProfileManagerObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CProfileManagerObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    // The name "profiles" must match the source that CSim::ActivateProfile raises on, or sinks
    // connected here would not hear of activations.
    return CConnectionPoint::Find(this, CSim::Source(m_device, L"profiles"), {IID__IProfileManagerEvents}, riid, point);
}
