// One profile of a device, found by its identity on every call (a deleted profile's object
// fails). QueryInterface also gives IProfileDefaults.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"
#include <string>

struct SimProfile;

class CProfileObject : public CSimObject<IProfile, IProfileDefaults>
{
public:
    CProfileObject(size_t device, const GUID& id) : m_device(device), m_id(id) {}
    const GUID& Id() const { return m_id; }
    // Whether vmmwctl absent can take a profile feature of that name away.
    static bool IsFeatureName(const std::wstring& name);

    STDMETHODIMP GetFeature(REFIID riid, void** feature) override;
    STDMETHODIMP GetId(GUID* id) override;
    STDMETHODIMP GetName(LPWSTR* name) override;
    STDMETHODIMP SetName(LPCWSTR name) override;
    STDMETHODIMP Activate() override;
    STDMETHODIMP Export(LPCWSTR path) override;
    STDMETHODIMP RestoreDefault() override;

private:
    SimProfile* Find();

    size_t m_device;
    GUID m_id;
};
