// One profile of a device, found by its identity on every call (a deleted profile's object
// fails). QueryInterface also gives IProfileDefaults.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

struct SimProfile;

class ProfileObject : public SimObject<IProfile, IProfileDefaults>
{
public:
    ProfileObject(size_t device, const GUID& id) : device_(device), id_(id) {}
    const GUID& Id() const { return id_; }

    STDMETHODIMP GetFeature(REFIID riid, void** feature) override;
    STDMETHODIMP GetId(GUID* id) override;
    STDMETHODIMP GetName(LPWSTR* name) override;
    STDMETHODIMP SetName(LPCWSTR name) override;
    STDMETHODIMP Activate() override;
    STDMETHODIMP Export(LPCWSTR path) override;
    STDMETHODIMP RestoreDefault() override;

private:
    SimProfile* Find();

    size_t device_;
    GUID id_;
};
