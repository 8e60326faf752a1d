/*
 * Reads and writes the key or button records of one profile, found by its GUID on each call. The
 * flag m_buttons settles which interface is offered, which of the profile's two maps is used,
 * which codes exist and where defaults come from. The maps may lack a code; reading then fills in
 * the default record without storing it.
 */
#include "vmmwsim/AssignmentsObject.h"
#include <algorithm>
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimKeyTable.h"

// The class implements both interfaces, but an object offers just the one that fits its flag.
bool CAssignmentsObject::Offers(REFIID riid)
{
    return IsEqualIID(riid, m_buttons ? IID_IButtonAssignments : IID_IKeyAssignments);
}

// The order matters: without a named key, GetAssignments puts the record for the code at position
// i into records[i].
std::vector<ULONG> CAssignmentsObject::Codes() const
{
    std::vector<ULONG> codes;
    if (m_buttons) {
        for (ULONG button = 1; button <= CSimState::kButtonCount; ++button)
            codes.push_back(button);
    } else {
        for (size_t i = 0; i < CSimKeyTable::Count(); ++i)
            codes.push_back(CSimKeyTable::KeyCode(CSimKeyTable::Keys()[i]));
    }
    return codes;
}

ASSIGNMENT_RECORD CAssignmentsObject::DefaultRecord(ULONG code) const
{
    return m_buttons ? CSimState::DefaultButtonRecord(code) : CSimState::DefaultKeyRecord(code);
}

STDMETHODIMP CAssignmentsObject::GetKeyCount(KEY_COUNT* count)
{
    if (!count)
        return E_POINTER;
    SIM_ENTER(L"IKeyAssignments::GetKeyCount", m_device);
    if (!CSim::Get().Device(m_device).FindProfile(m_profile))
        return CSim::kNotFound;
    count->reserved = 0;
    count->count = static_cast<ULONG>(CSimKeyTable::Count());
    return S_OK;
}

STDMETHODIMP CAssignmentsObject::GetButtonCount(ULONG* count)
{
    if (!count)
        return E_POINTER;
    SIM_ENTER(L"IButtonAssignments::GetButtonCount", m_device);
    if (!CSim::Get().Device(m_device).FindProfile(m_profile))
        return CSim::kNotFound;
    *count = CSimState::kButtonCount;
    return S_OK;
}

STDMETHODIMP CAssignmentsObject::GetAssignments(ULONG* count, ASSIGNMENT_RECORD* records)
{
    if (!count || !records)
        return E_POINTER;
    SIM_ENTER(Method(L"IKeyAssignments::GetAssignments", L"IButtonAssignments::GetAssignments"), m_device);
    SimProfile* profile = CSim::Get().Device(m_device).FindProfile(m_profile);
    if (!profile)
        return CSim::kNotFound;
    const std::map<ULONG, ASSIGNMENT_RECORD>& assigned = m_buttons ? profile->buttons : profile->keys;
    std::vector<ULONG> codes = Codes();
    // One record naming its key asks for that key's assignment alone.
    if (*count == 1 && records[0].key != 0) {
        // A stored record wins even if its code is not in the list, because SetAssignments takes
        // codes unchecked. A code that is not stored must be listed to get a default.
        ULONG code = records[0].key;
        auto it = assigned.find(code);
        if (it != assigned.end())
            records[0] = it->second;
        else if (std::find(codes.begin(), codes.end(), code) != codes.end())
            records[0] = DefaultRecord(code);
        else
            return CSim::kNotFound;
        return S_OK;
    }
    // The count is the buffer's capacity on entry and the number written on return: for 11
    // buttons, 20 becomes 11 and 5 stays 5, both with S_OK. A one-record buffer with key 0 also
    // comes here and gets the first record.
    ULONG n = std::min<ULONG>(*count, static_cast<ULONG>(codes.size()));
    for (ULONG i = 0; i < n; ++i) {
        auto it = assigned.find(codes[i]);
        records[i] = it != assigned.end() ? it->second : DefaultRecord(codes[i]);
    }
    *count = n;
    return S_OK;
}

STDMETHODIMP CAssignmentsObject::SetAssignments(ULONG count, const ASSIGNMENT_RECORD* records)
{
    if (!records && count)
        return E_POINTER;
    SIM_ENTER(Method(L"IKeyAssignments::SetAssignments", L"IButtonAssignments::SetAssignments"), m_device);
    SimProfile* profile = CSim::Get().Device(m_device).FindProfile(m_profile);
    if (!profile)
        return CSim::kNotFound;
    std::map<ULONG, ASSIGNMENT_RECORD>& assigned = m_buttons ? profile->buttons : profile->keys;
    // Merges into the map: codes not named keep their records, and if a code comes twice the later
    // record stays.
    for (ULONG i = 0; i < count; ++i)
        assigned[records[i].key] = records[i];
    CSim::Get().Changed();
    return S_OK;
}
