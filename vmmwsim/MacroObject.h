// One macro of a device, found by its identity on every call.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

struct SimMacro;

class CMacroObject : public CSimObject<IMacro>
{
public:
    // The most events a macro takes.
    static const ULONG kMaxEvents = 100000;

    CMacroObject(size_t device, const GUID& id) : m_device(device), m_id(id) {}
    const GUID& Id() const { return m_id; }

    STDMETHODIMP GetId(GUID* id) override;
    STDMETHODIMP GetName(LPWSTR* name) override;
    STDMETHODIMP SetName(LPCWSTR name) override;
    STDMETHODIMP Export(LPCWSTR path) override;
    STDMETHODIMP GetEvents(MACRO_EVENTS** events) override;
    STDMETHODIMP SetEvents(const MACRO_EVENTS* events) override;

private:
    SimMacro* Find();

    size_t m_device;
    GUID m_id;
};
