// A profile's key assignments (keyboard) or button assignments (mouse): one record per key in
// the key list's order, or per button 1 to 11. Keys never assigned have their default record.
#pragma once
#include <vector>
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class CAssignmentsObject : public CSimObject<IKeyAssignments, IButtonAssignments>
{
public:
    CAssignmentsObject(size_t device, const GUID& profile, bool buttons)
        : m_device(device), m_profile(profile), m_buttons(buttons)
    {}

    STDMETHODIMP GetKeyCount(KEY_COUNT* count) override;
    STDMETHODIMP GetButtonCount(ULONG* count) override;
    // Shared by both interfaces.
    STDMETHODIMP GetAssignments(ULONG* count, ASSIGNMENT_RECORD* records) override;
    STDMETHODIMP SetAssignments(ULONG count, const ASSIGNMENT_RECORD* records) override;

protected:
    bool Offers(REFIID riid) override;

private:
    std::vector<ULONG> Codes() const;
    ASSIGNMENT_RECORD DefaultRecord(ULONG code) const;
    const wchar_t* Method(const wchar_t* keys, const wchar_t* buttons) const { return m_buttons ? buttons : keys; }

    size_t m_device;
    GUID m_profile;
    bool m_buttons;
};
