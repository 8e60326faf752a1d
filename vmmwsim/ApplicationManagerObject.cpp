#include "ApplicationManagerObject.h"
#include "ApplicationObject.h"
#include "ConnectionPoint.h"
#include "Sim.h"
#include "SimFiles.h"
#include "SimStateXml.h"

STDMETHODIMP ApplicationManagerObject::GetApplication(LONG index, IApplication** application)
{
    if (!application)
        return E_POINTER;
    *application = nullptr;
    SIM_ENTER(L"IApplicationManager::GetApplication", device_);
    const std::vector<SimApplication>& applications = Sim::Get().Device(device_).applications;
    if (index < 0 || static_cast<size_t>(index) >= applications.size())
        return Sim::kNotFound;
    *application = new ApplicationObject(device_, applications[index].id);
    return S_OK;
}

STDMETHODIMP ApplicationManagerObject::GetApplicationById(GUID id, IApplication** application)
{
    if (!application)
        return E_POINTER;
    *application = nullptr;
    SIM_ENTER(L"IApplicationManager::GetApplicationById", device_);
    if (!Sim::Get().Device(device_).FindApplication(id))
        return Sim::kNotFound;
    *application = new ApplicationObject(device_, id);
    return S_OK;
}

STDMETHODIMP ApplicationManagerObject::CreateApplication(IApplication** application)
{
    if (!application)
        return E_POINTER;
    *application = nullptr;
    SIM_ENTER(L"IApplicationManager::CreateApplication", device_);
    SimApplication created;
    created.id = SimState::NewGuid();
    Sim::Get().Device(device_).applications.push_back(created);
    Sim::Get().Changed();
    *application = new ApplicationObject(device_, created.id);
    return S_OK;
}

STDMETHODIMP ApplicationManagerObject::DeleteApplication(IApplication* application)
{
    SIM_ENTER(L"IApplicationManager::DeleteApplication", device_);
    ComRef<ApplicationObject> object = SimCast<ApplicationObject>(application);
    if (!object)
        return E_INVALIDARG;
    std::vector<SimApplication>& applications = Sim::Get().Device(device_).applications;
    for (auto it = applications.begin(); it != applications.end(); ++it) {
        if (IsEqualGUID(it->id, object->Id())) {
            applications.erase(it);
            Sim::Get().Changed();
            return S_OK;
        }
    }
    return Sim::kNotFound;
}

STDMETHODIMP ApplicationManagerObject::ImportApplication(LPCWSTR path, IApplication** application)
{
    if (!application)
        return E_POINTER;
    *application = nullptr;
    SIM_ENTER(L"IApplicationManager::ImportApplication", device_);
    pugi::xml_document document;
    HRESULT hr = SimFiles::Load(path, document);
    if (FAILED(hr))
        return hr;
    SimApplication imported;
    std::wstring error;
    if (!SimStateXml::ReadApplication(document, imported, error)) {
        Sim::Get().Log().Write(L"program import from " + std::wstring(path) + L" refused: " + error);
        return SimFiles::kInvalidData;
    }
    imported.id = SimState::NewGuid();
    Sim::Get().Device(device_).applications.push_back(imported);
    Sim::Get().Changed();
    *application = new ApplicationObject(device_, imported.id);
    return S_OK;
}

STDMETHODIMP ApplicationManagerObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP ApplicationManagerObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    return ConnectionPoint::Find(this, Sim::Source(device_, L"applications"), {IID__IApplicationEvent}, riid, point);
}

void ApplicationManagerObject::Raise(size_t device, LONG action, const std::wstring& path)
{
    Sim::Get().Events().Raise(
        Sim::Source(device, L"applications"), IID__IApplicationEvent, [action, path](IUnknown* sink) {
            return static_cast<_IApplicationEvent*>(sink)->OnApplicationEvent(action, path.c_str());
        });
}
