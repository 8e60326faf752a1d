#include "ApplicationObject.h"
#include "Sim.h"
#include "SimFiles.h"
#include "SimStateXml.h"

SimApplication* ApplicationObject::Find()
{
    return Sim::Get().Device(device_).FindApplication(id_);
}

STDMETHODIMP ApplicationObject::GetId(GUID* id)
{
    if (!id)
        return E_POINTER;
    SIM_ENTER(L"IApplication::GetId", device_);
    if (!Find())
        return Sim::kNotFound;
    *id = id_;
    return S_OK;
}

STDMETHODIMP ApplicationObject::Export(LPCWSTR path)
{
    SIM_ENTER(L"IApplication::Export", device_);
    SimApplication* application = Find();
    if (!application)
        return Sim::kNotFound;
    pugi::xml_document document;
    SimStateXml::WriteApplication(*application, document);
    return SimFiles::Save(path, document);
}

STDMETHODIMP ApplicationObject::GetName(LPWSTR* path)
{
    if (!path)
        return E_POINTER;
    *path = nullptr;
    SIM_ENTER(L"IApplication::GetName", device_);
    SimApplication* application = Find();
    if (!application)
        return Sim::kNotFound;
    return Sim::CopyString(application->path, path);
}

STDMETHODIMP ApplicationObject::SetName(LPCWSTR path)
{
    SIM_ENTER(L"IApplication::SetName", device_);
    if (!path)
        return E_POINTER;
    SimApplication* application = Find();
    if (!application)
        return Sim::kNotFound;
    application->path = path;
    Sim::Get().Changed();
    return S_OK;
}
