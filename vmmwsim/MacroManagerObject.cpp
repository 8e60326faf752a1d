/*
 * Manages the macro list of one device in the simulator's state. Lookup, creation and import each
 * return a new CMacroObject that holds the macro's id, so list positions may shift without harming
 * objects already handed out. Methods that alter the list call Changed once the list is in its new
 * form.
 */
#include "vmmwsim/MacroManagerObject.h"
#include "vmmwsim/MacroObject.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimFiles.h"
#include "vmmwsim/SimStateXml.h"

STDMETHODIMP CMacroManagerObject::GetMacro(LONG index, IMacro** macro)
{
    if (!macro)
        return E_POINTER;
    *macro = nullptr;
    SIM_ENTER(L"IMacroManager::GetMacro", m_device);
    const std::vector<SimMacro>& macros = CSim::Get().Device(m_device).macros;
    // Positions start at 0 and follow the list, so deleting a macro moves the later ones down by
    // one.
    if (index < 0 || static_cast<size_t>(index) >= macros.size())
        return CSim::kNotFound;
    *macro = new CMacroObject(m_device, macros[index].id);
    return S_OK;
}

STDMETHODIMP CMacroManagerObject::GetMacroById(GUID id, IMacro** macro)
{
    if (!macro)
        return E_POINTER;
    *macro = nullptr;
    SIM_ENTER(L"IMacroManager::GetMacroById", m_device);
    if (!CSim::Get().Device(m_device).FindMacro(id))
        return CSim::kNotFound;
    *macro = new CMacroObject(m_device, id);
    return S_OK;
}

STDMETHODIMP CMacroManagerObject::CreateMacro(IMacro** macro)
{
    if (!macro)
        return E_POINTER;
    *macro = nullptr;
    SIM_ENTER(L"IMacroManager::CreateMacro", m_device);
    SimMacro created;
    // The id is set before the copy goes into the list, because the returned object finds its
    // macro by that id.
    created.id = CSimState::NewGuid();
    created.name = L"New Macro";
    CSim::Get().Device(m_device).macros.push_back(created);
    CSim::Get().Changed();
    *macro = new CMacroObject(m_device, created.id);
    return S_OK;
}

STDMETHODIMP CMacroManagerObject::DeleteMacro(IMacro* macro)
{
    SIM_ENTER(L"IMacroManager::DeleteMacro", m_device);
    // The id to delete is read from the object itself, so a pointer that does not cast to
    // CMacroObject cannot be used.
    CComRef<CMacroObject> object = SimCast<CMacroObject>(macro);
    if (!object)
        return E_INVALIDARG;
    std::vector<SimMacro>& macros = CSim::Get().Device(m_device).macros;
    for (auto it = macros.begin(); it != macros.end(); ++it) {
        if (IsEqualGUID(it->id, object->Id())) {
            // Erasing makes the iterator invalid, so the loop must end here. Objects still held
            // for this macro answer kNotFound from now on.
            macros.erase(it);
            CSim::Get().Changed();
            return S_OK;
        }
    }
    return CSim::kNotFound;
}

STDMETHODIMP CMacroManagerObject::Reserved5()
{
    return E_NOTIMPL;
}

STDMETHODIMP CMacroManagerObject::ImportMacro(LPCWSTR path, IMacro** macro)
{
    if (!macro)
        return E_POINTER;
    *macro = nullptr;
    SIM_ENTER(L"IMacroManager::ImportMacro", m_device);
    pugi::xml_document document;
    HRESULT hr = CSimFiles::Load(path, document);
    if (FAILED(hr))
        return hr;
    SimMacro imported;
    std::wstring error;
    // The limit is the one SetEvents applies, so a file cannot bring in a macro longer than a
    // caller could set.
    if (!CSimStateXml::ReadMacro(document, imported, error) || imported.events.size() > CMacroObject::kMaxEvents) {
        CSim::Get().Log().Write(L"macro import from " + std::wstring(path) + L" refused: " + error);
        return CSimFiles::kInvalidData;
    }
    // An import always gets a fresh id, so loading the same file twice gives two separate macros.
    imported.id = CSimState::NewGuid();
    CSim::Get().Device(m_device).macros.push_back(imported);
    CSim::Get().Changed();
    *macro = new CMacroObject(m_device, imported.id);
    return S_OK;
}
