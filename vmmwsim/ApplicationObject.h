// One entry of a device's program list; its name is the program's path.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

struct SimApplication;

class ApplicationObject : public SimObject<IApplication>
{
public:
    ApplicationObject(size_t device, const GUID& id) : device_(device), id_(id) {}
    const GUID& Id() const { return id_; }

    STDMETHODIMP GetId(GUID* id) override;
    STDMETHODIMP Export(LPCWSTR path) override;
    STDMETHODIMP GetName(LPWSTR* path) override;
    STDMETHODIMP SetName(LPCWSTR path) override;

private:
    SimApplication* Find();

    size_t device_;
    GUID id_;
};
