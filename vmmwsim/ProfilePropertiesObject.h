// A profile's properties: 0x80000002 the bound program's file name, 0x80000003 the switch and
// display flags, 0x80000005 the bound program's full path. The file name is the last part of
// the path, so both ids always describe the same program.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CProfilePropertiesObject : public CSimObject<IProfileProperties>
{
public:
    static const ULONG kFileName = 0x80000002;
    static const ULONG kFlags = 0x80000003;
    static const ULONG kPath = 0x80000005;
    static const ULONG kFileNameBytes = 256;
    // The name under which vmmwctl absent takes the path property away.
    static constexpr const wchar_t* kPathFeature = L"0x80000005";

    CProfilePropertiesObject(size_t device, const GUID& profile) : m_device(device), m_profile(profile) {}

    STDMETHODIMP GetProperty(ULONG id, ULONG reserved1, BYTE* data, ULONG reserved2, ULONG* size) override;
    STDMETHODIMP SetProperty(ULONG id, const BYTE* data, ULONG reserved1, ULONG size, ULONG reserved2) override;

private:
    size_t m_device;
    GUID m_profile;
};
