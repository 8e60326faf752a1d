// A profile's properties (middleware/ProfileProperties.h). The program's file name is the last
// part of its path, so both properties always describe the same program.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CProfilePropertiesObject : public CSimObject<IProfileProperties>
{
public:
    // The name under which vmmwctl absent takes the path property away.
    static constexpr const wchar_t* kPathFeature = L"0x80000005";

    CProfilePropertiesObject(size_t device, const GUID& profile) : m_device(device), m_profile(profile) {}

    STDMETHODIMP GetProperty(ULONG id, ULONG reserved1, BYTE* data, ULONG reserved2, ULONG* size) override;
    STDMETHODIMP SetProperty(ULONG id, const BYTE* data, ULONG reserved1, ULONG size, ULONG reserved2) override;

private:
    size_t m_device;
    GUID m_profile;
};
