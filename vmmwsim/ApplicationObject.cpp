/*
 * Reads, renames and exports one program entry, which Find looks up by GUID on each call. No
 * pointer into the list is kept between calls, since adding or deleting entries can move them, and
 * a deleted program gives kNotFound.
 */
#include "vmmwsim/ApplicationObject.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimFiles.h"
#include "vmmwsim/SimStateXml.h"

SimApplication* CApplicationObject::Find()
{
    return CSim::Get().Device(m_device).FindApplication(m_id);
}

STDMETHODIMP CApplicationObject::GetId(GUID* id)
{
    if (!id)
        return E_POINTER;
    SIM_ENTER(L"IApplication::GetId", m_device);
    // The id is already known here; the lookup is made so that a deleted program is reported as
    // gone.
    if (!Find())
        return CSim::kNotFound;
    *id = m_id;
    return S_OK;
}

STDMETHODIMP CApplicationObject::Export(LPCWSTR path)
{
    SIM_ENTER(L"IApplication::Export", m_device);
    SimApplication* application = Find();
    if (!application)
        return CSim::kNotFound;
    pugi::xml_document document;
    CSimStateXml::WriteApplication(*application, document);
    return CSimFiles::Save(path, document);
}

STDMETHODIMP CApplicationObject::GetName(LPWSTR* path)
{
    if (!path)
        return E_POINTER;
    *path = nullptr;
    SIM_ENTER(L"IApplication::GetName", m_device);
    SimApplication* application = Find();
    if (!application)
        return CSim::kNotFound;
    return CSim::CopyString(application->path, path);
}

STDMETHODIMP CApplicationObject::SetName(LPCWSTR path)
{
    SIM_ENTER(L"IApplication::SetName", m_device);
    if (!path)
        return E_POINTER;
    SimApplication* application = Find();
    if (!application)
        return CSim::kNotFound;
    // Replaced in place, so other objects for the same id see the new path at once.
    application->path = path;
    CSim::Get().Changed();
    return S_OK;
}
