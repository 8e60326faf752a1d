/*
 * Builds macros, bounds their names and compares them.
 */
#include "keyboard/Macro.h"

CMacro::CMacro(LPCWSTR name, const MacroEventVector& events) : m_events(events)
{
    SetName(name);
}

void CMacro::SetName(LPCWSTR name)
{
    // Zeroing first guarantees a terminator, since wcsncpy adds none when the name fills all 255
    // characters.
    memset(m_name, 0, sizeof(m_name));
    if (name)
        wcsncpy(m_name, name, kMacroNameChars - 1);
}

bool CMacro::operator==(const CMacro& other) const
{
    return IsEqualGUID(m_id, other.m_id) && CString(m_name).CompareNoCase(other.m_name) == 0
        && m_events == other.m_events;
}
