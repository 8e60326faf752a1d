// One entry of a device's program list; its name is the program's path.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

struct SimApplication;

class CApplicationObject : public CSimObject<IApplication>
{
public:
    CApplicationObject(size_t device, const GUID& id) : m_device(device), m_id(id) {}
    const GUID& Id() const { return m_id; }

    STDMETHODIMP GetId(GUID* id) override;
    STDMETHODIMP Export(LPCWSTR path) override;
    STDMETHODIMP GetName(LPWSTR* path) override;
    STDMETHODIMP SetName(LPCWSTR path) override;

private:
    SimApplication* Find();

    size_t m_device;
    GUID m_id;
};
