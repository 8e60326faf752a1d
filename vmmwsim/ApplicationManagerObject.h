// A device's program list, which launch-program keys refer to. Source of _IApplicationEvent.
#pragma once
#include <ocidl.h>
#include <string>
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CApplicationManagerObject : public CSimObject<IApplicationManager, IConnectionPointContainer>
{
public:
    explicit CApplicationManagerObject(size_t device) : m_device(device) {}

    STDMETHODIMP GetApplication(LONG index, IApplication** application) override;
    STDMETHODIMP GetApplicationById(GUID id, IApplication** application) override;
    STDMETHODIMP CreateApplication(IApplication** application) override;
    STDMETHODIMP DeleteApplication(IApplication* application) override;
    STDMETHODIMP ImportApplication(LPCWSTR path, IApplication** application) override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // A key asked for a program: tells every listener (action 1 is "launch").
    static void Raise(size_t device, LONG action, const std::wstring& path);

private:
    size_t m_device;
};
