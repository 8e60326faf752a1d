// A device's macros: the ordered list, creation, deletion and import.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

class MacroManagerObject : public SimObject<IMacroManager>
{
public:
    explicit MacroManagerObject(size_t device) : device_(device) {}

    STDMETHODIMP GetMacro(LONG index, IMacro** macro) override;
    STDMETHODIMP GetMacroById(GUID id, IMacro** macro) override;
    STDMETHODIMP CreateMacro(IMacro** macro) override;
    STDMETHODIMP DeleteMacro(IMacro* macro) override;
    STDMETHODIMP Reserved5() override;
    STDMETHODIMP ImportMacro(LPCWSTR path, IMacro** macro) override;

private:
    size_t device_;
};
