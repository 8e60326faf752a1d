// One macro of a device, found by its identity on every call.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

struct SimMacro;

class MacroObject : public SimObject<IMacro>
{
public:
    // The most events a macro takes.
    static const ULONG kMaxEvents = 100000;

    MacroObject(size_t device, const GUID& id) : device_(device), id_(id) {}
    const GUID& Id() const { return id_; }

    STDMETHODIMP GetId(GUID* id) override;
    STDMETHODIMP GetName(LPWSTR* name) override;
    STDMETHODIMP SetName(LPCWSTR name) override;
    STDMETHODIMP Export(LPCWSTR path) override;
    STDMETHODIMP GetEvents(MACRO_EVENTS** events) override;
    STDMETHODIMP SetEvents(const MACRO_EVENTS* events) override;

private:
    SimMacro* Find();

    size_t device_;
    GUID id_;
};
