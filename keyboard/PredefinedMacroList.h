#pragma once

#include "skin/widgets/MacroEvent.h"

#include "framework/CString.h"

#include <map>

// The ready-made shortcut macros the macro page offers instead of recording, served by their
// key-action names ("$cut" to "$zoomout"). Ids 1 to 9 are the basic ones, 10 to 17 the others.
class CPredefinedMacroList
{
public:
    CPredefinedMacroList();
    virtual ~CPredefinedMacroList() = default;

    // Replaces events with the named macro's; a name outside the seventeen leaves them alone.
    BOOL GetMacroEvents(const CString& name, MacroEventVector& events) const;
    void GetBasicCommandNames(CStringArray& names) const;
    void GetAdditionalCommandNames(CStringArray& names) const;

private:
    std::map<int, MacroEventVector> m_basic;
    std::map<int, MacroEventVector> m_additional;
    std::map<int, std::pair<DWORD, DWORD>> m_keyEvents; // event id -> (value, extra)
};

// The process's one list.
const CPredefinedMacroList& GetPredefinedMacros();
