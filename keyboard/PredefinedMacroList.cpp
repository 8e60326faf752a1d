#include "keyboard/PredefinedMacroList.h"

#include "skin/SkinVocabulary.h"

namespace {
struct KeyDef
{
    WORD makeCode;
    WORD virtualKey;
    bool extended;
};

// Event ids 2n-1 press and 2n release key n of this table.
const KeyDef kKeys[] = {
    {0x1D, 0xA2, false}, // left Ctrl
    {0x38, 0xA4, false}, // left Alt
    {0x5B, 0x5B, true},  // left Windows
    {0x0F, 0x09, false}, // Tab
    {0x3E, 0x73, false}, // F4
    {0x0D, 0xBB, false}, // =
    {0x0C, 0xBD, false}, // -
    {0x1E, 0x41, false}, // A
    {0x2E, 0x43, false}, // C
    {0x20, 0x44, false}, // D
    {0x12, 0x45, false}, // E
    {0x21, 0x46, false}, // F
    {0x26, 0x4C, false}, // L
    {0x31, 0x4E, false}, // N
    {0x19, 0x50, false}, // P
    {0x13, 0x52, false}, // R
    {0x1F, 0x53, false}, // S
    {0x2F, 0x56, false}, // V
    {0x2D, 0x58, false}, // X
    {0x2C, 0x5A, false}, // Z
};

// Modifier down, key down, key up, modifier up, by key-action id.
const int kMacros[17][4] = {
    {1, 37, 38, 2}, // $cut
    {1, 17, 18, 2}, // $copy
    {1, 35, 36, 2}, // $paste
    {1, 39, 40, 2}, // $undo
    {1, 15, 16, 2}, // $all
    {1, 23, 24, 2}, // $find
    {1, 27, 28, 2}, // $new
    {1, 29, 30, 2}, // $print
    {1, 33, 34, 2}, // $save
    {3, 7, 8, 4},   // $swapwindows
    {3, 9, 10, 4},  // $closewindow
    {5, 25, 26, 6}, // $lockpc
    {5, 21, 22, 6}, // $openexplorer
    {5, 31, 32, 6}, // $run
    {5, 19, 20, 6}, // $showdesktop
    {1, 11, 12, 2}, // $zoomin
    {1, 13, 14, 2}, // $zoomout
};

const int kLastBasicId = 9;

void GetNames(const std::map<int, MacroEventVector>& macros, CStringArray& names)
{
    names.clear();
    for (const auto& macro : macros)
        names.push_back(GetKeyActionName(macro.first));
}
} // namespace

CPredefinedMacroList::CPredefinedMacroList()
{
    int eventId = 1;
    for (const KeyDef& key : kKeys) {
        DWORD value = (static_cast<DWORD>(key.virtualKey) << 16) | key.makeCode;
        DWORD extended = key.extended ? kMacroEventExtended : 0;
        m_keyEvents[eventId++] = {value, kMacroEventPressed | extended};
        m_keyEvents[eventId++] = {value, kMacroEventReleased | extended};
    }
    for (int id = 1; id <= 17; ++id) {
        MacroEventVector events;
        for (int event : kMacros[id - 1])
            events.push_back({kMacroEventKey, m_keyEvents[event].first, m_keyEvents[event].second});
        (id <= kLastBasicId ? m_basic : m_additional)[id] = events;
    }
}

BOOL CPredefinedMacroList::GetMacroEvents(const CString& name, MacroEventVector& events) const
{
    int id = LookupKeyActionId(name);
    const auto& macros = id <= kLastBasicId ? m_basic : m_additional;
    auto found = macros.find(id);
    if (found != macros.end())
        events = found->second;
    return TRUE;
}

void CPredefinedMacroList::GetBasicCommandNames(CStringArray& names) const
{
    GetNames(m_basic, names);
}

void CPredefinedMacroList::GetAdditionalCommandNames(CStringArray& names) const
{
    GetNames(m_additional, names);
}

const CPredefinedMacroList& GetPredefinedMacros()
{
    static const CPredefinedMacroList list;
    return list;
}
