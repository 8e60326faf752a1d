// A profile's key assignments (keyboard) or button assignments (mouse): one record per key in
// the key list's order, or per button 1 to 11. Keys never assigned have their default record.
#pragma once
#include <vector>
#include "SimObject.h"
#include "VmMwApi.h"

class AssignmentsObject : public SimObject<IKeyAssignments, IButtonAssignments>
{
public:
    AssignmentsObject(size_t device, const GUID& profile, bool buttons)
        : device_(device), profile_(profile), buttons_(buttons)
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
    const wchar_t* Method(const wchar_t* keys, const wchar_t* buttons) const { return buttons_ ? buttons : keys; }

    size_t device_;
    GUID profile_;
    bool buttons_;
};
