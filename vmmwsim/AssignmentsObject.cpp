#include "AssignmentsObject.h"
#include <algorithm>
#include "Sim.h"
#include "SimKeyTable.h"

bool AssignmentsObject::Offers(REFIID riid)
{
    return IsEqualIID(riid, buttons_ ? IID_IButtonAssignments : IID_IKeyAssignments);
}

std::vector<ULONG> AssignmentsObject::Codes() const
{
    std::vector<ULONG> codes;
    if (buttons_) {
        for (ULONG button = 1; button <= SimState::kButtonCount; ++button)
            codes.push_back(button);
    } else {
        for (size_t i = 0; i < SimKeyTable::Count(); ++i)
            codes.push_back(SimKeyTable::KeyCode(SimKeyTable::Keys()[i]));
    }
    return codes;
}

ASSIGNMENT_RECORD AssignmentsObject::DefaultRecord(ULONG code) const
{
    return buttons_ ? SimState::DefaultButtonRecord(code) : SimState::DefaultKeyRecord(code);
}

STDMETHODIMP AssignmentsObject::GetKeyCount(KEY_COUNT* count)
{
    if (!count)
        return E_POINTER;
    SIM_ENTER(L"IKeyAssignments::GetKeyCount", device_);
    if (!Sim::Get().Device(device_).FindProfile(profile_))
        return Sim::kNotFound;
    count->reserved = 0;
    count->count = static_cast<ULONG>(SimKeyTable::Count());
    return S_OK;
}

STDMETHODIMP AssignmentsObject::GetButtonCount(ULONG* count)
{
    if (!count)
        return E_POINTER;
    SIM_ENTER(L"IButtonAssignments::GetButtonCount", device_);
    if (!Sim::Get().Device(device_).FindProfile(profile_))
        return Sim::kNotFound;
    *count = SimState::kButtonCount;
    return S_OK;
}

STDMETHODIMP AssignmentsObject::GetAssignments(ULONG* count, ASSIGNMENT_RECORD* records)
{
    if (!count || !records)
        return E_POINTER;
    SIM_ENTER(Method(L"IKeyAssignments::GetAssignments", L"IButtonAssignments::GetAssignments"), device_);
    SimProfile* profile = Sim::Get().Device(device_).FindProfile(profile_);
    if (!profile)
        return Sim::kNotFound;
    const std::map<ULONG, ASSIGNMENT_RECORD>& assigned = buttons_ ? profile->buttons : profile->keys;
    std::vector<ULONG> codes = Codes();
    // One record naming its key asks for that key's assignment alone.
    if (*count == 1 && records[0].key != 0) {
        ULONG code = records[0].key;
        auto it = assigned.find(code);
        if (it != assigned.end())
            records[0] = it->second;
        else if (std::find(codes.begin(), codes.end(), code) != codes.end())
            records[0] = DefaultRecord(code);
        else
            return Sim::kNotFound;
        return S_OK;
    }
    ULONG n = std::min<ULONG>(*count, static_cast<ULONG>(codes.size()));
    for (ULONG i = 0; i < n; ++i) {
        auto it = assigned.find(codes[i]);
        records[i] = it != assigned.end() ? it->second : DefaultRecord(codes[i]);
    }
    *count = n;
    return S_OK;
}

STDMETHODIMP AssignmentsObject::SetAssignments(ULONG count, const ASSIGNMENT_RECORD* records)
{
    if (!records && count)
        return E_POINTER;
    SIM_ENTER(Method(L"IKeyAssignments::SetAssignments", L"IButtonAssignments::SetAssignments"), device_);
    SimProfile* profile = Sim::Get().Device(device_).FindProfile(profile_);
    if (!profile)
        return Sim::kNotFound;
    std::map<ULONG, ASSIGNMENT_RECORD>& assigned = buttons_ ? profile->buttons : profile->keys;
    for (ULONG i = 0; i < count; ++i)
        assigned[records[i].key] = records[i];
    Sim::Get().Changed();
    return S_OK;
}
