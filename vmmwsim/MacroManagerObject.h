// A device's macros: the ordered list, creation, deletion and import.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

// Holds no macros itself, just the device index. Each call works on that device's list in the
// simulator's state, so all managers of one device see the same macros.
class CMacroManagerObject : public CSimObject<IMacroManager>
{
public:
    explicit CMacroManagerObject(size_t device) : m_device(device) {}

    STDMETHODIMP GetMacro(LONG index, IMacro** macro) override;
    STDMETHODIMP GetMacroById(GUID id, IMacro** macro) override;
    STDMETHODIMP CreateMacro(IMacro** macro) override;
    STDMETHODIMP DeleteMacro(IMacro* macro) override;
    STDMETHODIMP Reserved5() override;
    STDMETHODIMP ImportMacro(LPCWSTR path, IMacro** macro) override;

private:
    size_t m_device;
};
