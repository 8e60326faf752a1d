#include "MacroManagerObject.h"
#include "MacroObject.h"
#include "Sim.h"
#include "SimFiles.h"
#include "SimStateXml.h"

STDMETHODIMP MacroManagerObject::GetMacro(LONG index, IMacro** macro)
{
    if (!macro)
        return E_POINTER;
    *macro = nullptr;
    SIM_ENTER(L"IMacroManager::GetMacro", device_);
    const std::vector<SimMacro>& macros = Sim::Get().Device(device_).macros;
    if (index < 0 || static_cast<size_t>(index) >= macros.size())
        return Sim::kNotFound;
    *macro = new MacroObject(device_, macros[index].id);
    return S_OK;
}

STDMETHODIMP MacroManagerObject::GetMacroById(GUID id, IMacro** macro)
{
    if (!macro)
        return E_POINTER;
    *macro = nullptr;
    SIM_ENTER(L"IMacroManager::GetMacroById", device_);
    if (!Sim::Get().Device(device_).FindMacro(id))
        return Sim::kNotFound;
    *macro = new MacroObject(device_, id);
    return S_OK;
}

STDMETHODIMP MacroManagerObject::CreateMacro(IMacro** macro)
{
    if (!macro)
        return E_POINTER;
    *macro = nullptr;
    SIM_ENTER(L"IMacroManager::CreateMacro", device_);
    SimMacro created;
    created.id = SimState::NewGuid();
    created.name = L"New Macro";
    Sim::Get().Device(device_).macros.push_back(created);
    Sim::Get().Changed();
    *macro = new MacroObject(device_, created.id);
    return S_OK;
}

STDMETHODIMP MacroManagerObject::DeleteMacro(IMacro* macro)
{
    SIM_ENTER(L"IMacroManager::DeleteMacro", device_);
    ComRef<MacroObject> object = SimCast<MacroObject>(macro);
    if (!object)
        return E_INVALIDARG;
    std::vector<SimMacro>& macros = Sim::Get().Device(device_).macros;
    for (auto it = macros.begin(); it != macros.end(); ++it) {
        if (IsEqualGUID(it->id, object->Id())) {
            macros.erase(it);
            Sim::Get().Changed();
            return S_OK;
        }
    }
    return Sim::kNotFound;
}

STDMETHODIMP MacroManagerObject::Reserved5()
{
    return E_NOTIMPL;
}

STDMETHODIMP MacroManagerObject::ImportMacro(LPCWSTR path, IMacro** macro)
{
    if (!macro)
        return E_POINTER;
    *macro = nullptr;
    SIM_ENTER(L"IMacroManager::ImportMacro", device_);
    pugi::xml_document document;
    HRESULT hr = SimFiles::Load(path, document);
    if (FAILED(hr))
        return hr;
    SimMacro imported;
    std::wstring error;
    if (!SimStateXml::ReadMacro(document, imported, error) || imported.events.size() > MacroObject::kMaxEvents) {
        Sim::Get().Log().Write(L"macro import from " + std::wstring(path) + L" refused: " + error);
        return SimFiles::kInvalidData;
    }
    imported.id = SimState::NewGuid();
    Sim::Get().Device(device_).macros.push_back(imported);
    Sim::Get().Changed();
    *macro = new MacroObject(device_, imported.id);
    return S_OK;
}
