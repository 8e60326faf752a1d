#include "MacroObject.h"
#include <cstring>
#include "Sim.h"
#include "SimFiles.h"
#include "SimStateXml.h"

SimMacro* MacroObject::Find()
{
    return Sim::Get().Device(device_).FindMacro(id_);
}

STDMETHODIMP MacroObject::GetId(GUID* id)
{
    if (!id)
        return E_POINTER;
    SIM_ENTER(L"IMacro::GetId", device_);
    if (!Find())
        return Sim::kNotFound;
    *id = id_;
    return S_OK;
}

STDMETHODIMP MacroObject::GetName(LPWSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    SIM_ENTER(L"IMacro::GetName", device_);
    SimMacro* macro = Find();
    if (!macro)
        return Sim::kNotFound;
    return Sim::CopyString(macro->name, name);
}

STDMETHODIMP MacroObject::SetName(LPCWSTR name)
{
    SIM_ENTER(L"IMacro::SetName", device_);
    if (!name)
        return E_POINTER;
    SimMacro* macro = Find();
    if (!macro)
        return Sim::kNotFound;
    macro->name = name;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP MacroObject::Export(LPCWSTR path)
{
    SIM_ENTER(L"IMacro::Export", device_);
    SimMacro* macro = Find();
    if (!macro)
        return Sim::kNotFound;
    pugi::xml_document document;
    SimStateXml::WriteMacro(*macro, document);
    return SimFiles::Save(path, document);
}

STDMETHODIMP MacroObject::GetEvents(MACRO_EVENTS** events)
{
    if (!events)
        return E_POINTER;
    *events = nullptr;
    SIM_ENTER(L"IMacro::GetEvents", device_);
    SimMacro* macro = Find();
    if (!macro)
        return Sim::kNotFound;
    size_t count = macro->events.size();
    MACRO_EVENTS* block = static_cast<MACRO_EVENTS*>(CoTaskMemAlloc(MACRO_EVENTS_SIZE(count)));
    if (!block)
        return E_OUTOFMEMORY;
    memset(block, 0, MACRO_EVENTS_SIZE(count));
    block->count = static_cast<ULONG>(count);
    if (count)
        memcpy(block->events, macro->events.data(), count * sizeof(MACRO_EVENT));
    *events = block;
    return S_OK;
}

STDMETHODIMP MacroObject::SetEvents(const MACRO_EVENTS* events)
{
    if (!events)
        return E_POINTER;
    SIM_ENTER(L"IMacro::SetEvents", device_);
    SimMacro* macro = Find();
    if (!macro)
        return Sim::kNotFound;
    if (events->count > kMaxEvents)
        return E_INVALIDARG;
    macro->events.assign(events->events, events->events + events->count);
    Sim::Get().Changed();
    return S_OK;
}
