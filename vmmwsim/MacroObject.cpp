/*
 * Reads, changes and exports one macro, which Find looks up by id in the device's list on every
 * call. Once the macro is deleted, the methods answer kNotFound. Names and events cross the
 * interface as copies, so a caller never holds memory that belongs to the state.
 */
#include "vmmwsim/MacroObject.h"
#include <cstring>
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimFiles.h"
#include "vmmwsim/SimStateXml.h"

SimMacro* CMacroObject::Find()
{
    return CSim::Get().Device(m_device).FindMacro(m_id);
}

STDMETHODIMP CMacroObject::GetId(GUID* id)
{
    if (!id)
        return E_POINTER;
    SIM_ENTER(L"IMacro::GetId", m_device);
    // The id is known without a lookup; this only makes sure that the macro still exists.
    if (!Find())
        return CSim::kNotFound;
    *id = m_id;
    return S_OK;
}

STDMETHODIMP CMacroObject::GetName(LPWSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    SIM_ENTER(L"IMacro::GetName", m_device);
    SimMacro* macro = Find();
    if (!macro)
        return CSim::kNotFound;
    return CSim::CopyString(macro->name, name);
}

STDMETHODIMP CMacroObject::SetName(LPCWSTR name)
{
    SIM_ENTER(L"IMacro::SetName", m_device);
    if (!name)
        return E_POINTER;
    SimMacro* macro = Find();
    if (!macro)
        return CSim::kNotFound;
    macro->name = name;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CMacroObject::Export(LPCWSTR path)
{
    SIM_ENTER(L"IMacro::Export", m_device);
    SimMacro* macro = Find();
    if (!macro)
        return CSim::kNotFound;
    pugi::xml_document document;
    CSimStateXml::WriteMacro(*macro, document);
    return CSimFiles::Save(path, document);
}

STDMETHODIMP CMacroObject::GetEvents(MACRO_EVENTS** events)
{
    if (!events)
        return E_POINTER;
    *events = nullptr;
    SIM_ENTER(L"IMacro::GetEvents", m_device);
    SimMacro* macro = Find();
    if (!macro)
        return CSim::kNotFound;
    size_t count = macro->events.size();
    // One block holds the count and the events together, so the caller frees it with a single
    // CoTaskMemFree. A macro without events still gets a block, with a count of 0.
    MACRO_EVENTS* block = static_cast<MACRO_EVENTS*>(CoTaskMemAlloc(MACRO_EVENTS_SIZE(count)));
    if (!block)
        return E_OUTOFMEMORY;
    // Clears the block first, so bytes not filled in below do not reach the caller uninitialised.
    memset(block, 0, MACRO_EVENTS_SIZE(count));
    block->count = static_cast<ULONG>(count);
    if (count)
        memcpy(block->events, macro->events.data(), count * sizeof(MACRO_EVENT));
    *events = block;
    return S_OK;
}

STDMETHODIMP CMacroObject::SetEvents(const MACRO_EVENTS* events)
{
    if (!events)
        return E_POINTER;
    SIM_ENTER(L"IMacro::SetEvents", m_device);
    SimMacro* macro = Find();
    if (!macro)
        return CSim::kNotFound;
    // The count is checked before the array is read, which bounds how much is copied; exactly
    // kMaxEvents is still allowed.
    if (events->count > kMaxEvents)
        return E_INVALIDARG;
    // Replaces the whole list; a count of 0 empties the macro.
    macro->events.assign(events->events, events->events + events->count);
    CSim::Get().Changed();
    return S_OK;
}
