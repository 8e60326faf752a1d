#include "keyboard/RecordConversion.h"

#include <map>
#include <utility>

namespace {
std::map<int, ASSIGNMENT_RECORD> s_actionTemplates;
std::map<ULONG, std::pair<DWORD, DWORD>> s_mouseButtons; // flag -> (button id, state)

// Offsets inside ASSIGNMENT_RECORD::data, which starts at byte 12 of the record.
const int AT_12 = 0;
const int AT_14 = 2;
const int AT_16 = 4;
const int AT_28 = 16;
const int AT_29 = 17;

ULONG ReadUlong(const BYTE* at)
{
    ULONG value;
    memcpy(&value, at, sizeof(value));
    return value;
}

void WriteUlong(BYTE* at, ULONG value)
{
    memcpy(at, &value, sizeof(value));
}

ASSIGNMENT_RECORD MakeTemplate(ULONG type, ULONG code, bool hasCode)
{
    ASSIGNMENT_RECORD record = {};
    record.marker = 1;
    record.type = type;
    if (hasCode)
        WriteUlong(record.data + AT_12, code);
    return record;
}

void AddTemplate(int actionType, ULONG type)
{
    s_actionTemplates.emplace(actionType, MakeTemplate(type, 0, false));
}

void AddTemplate(int actionType, ULONG type, ULONG code)
{
    s_actionTemplates.emplace(actionType, MakeTemplate(type, code, true));
}

ULONG ModifiersToFlags(DWORD modifiers)
{
    return (modifiers & 0x0F) << 24;
}

DWORD FlagsToModifiers(ULONG flags)
{
    return (flags >> 24) & 0x0F;
}

// The model's play mode 3 repeats until the key is pressed again and 4 while it is held; the
// middleware numbers these two the other way round. The swap is its own inverse.
BYTE SwapRepeatMode(DWORD mode)
{
    switch (mode) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}
} // namespace

void CreateKeyCodeTables()
{
    AddTemplate(0, RECORD_SINGLEKEY);
    AddTemplate(1, RECORD_MOUSE, 1);
    AddTemplate(2, RECORD_MOUSE, 2);
    AddTemplate(3, RECORD_MOUSE, 3);
    AddTemplate(4, RECORD_MOUSE, 11);
    AddTemplate(5, RECORD_SINGLEKEY);
    AddTemplate(6, RECORD_MACROREPEAT);
    AddTemplate(7, RECORD_MACROREPEAT);
    AddTemplate(8, RECORD_MOUSE, 0);
    AddTemplate(9, RECORD_ADVANCED);
    AddTemplate(10, RECORD_MOUSE, 8);
    AddTemplate(13, RECORD_DPI, 1);
    AddTemplate(14, RECORD_DPI, 2);
    for (int stage = 16; stage <= 20; ++stage)
        AddTemplate(stage, RECORD_DPI, 3);
    AddTemplate(21, RECORD_PROFILE, 3);
    AddTemplate(22, RECORD_PROFILE, 3);
    AddTemplate(23, RECORD_PROFILE, 2);
    AddTemplate(24, RECORD_PROFILE, 1);
    for (int profile = 25; profile <= 29; ++profile)
        AddTemplate(profile, RECORD_PROFILE, 3);
    AddTemplate(32, RECORD_MOUSE, 5);
    AddTemplate(33, RECORD_MOUSE, 4);
    AddTemplate(40, RECORD_MOUSE, 6);
    AddTemplate(41, RECORD_MOUSE, 7);
    AddTemplate(62, RECORD_LAUNCH);

    const std::pair<DWORD, std::pair<DWORD, DWORD>> buttons[] = {
        {0x1, {MOUSEBUTTON_LEFT, MACROEVENT_PRESSED}},    {0x2, {MOUSEBUTTON_LEFT, MACROEVENT_RELEASED}},
        {0x4, {MOUSEBUTTON_RIGHT, MACROEVENT_PRESSED}},   {0x8, {MOUSEBUTTON_RIGHT, MACROEVENT_RELEASED}},
        {0x10, {MOUSEBUTTON_MIDDLE, MACROEVENT_PRESSED}}, {0x20, {MOUSEBUTTON_MIDDLE, MACROEVENT_RELEASED}},
        {0x40, {MOUSEBUTTON_FOURTH, MACROEVENT_PRESSED}}, {0x80, {MOUSEBUTTON_FOURTH, MACROEVENT_RELEASED}},
        {0x100, {MOUSEBUTTON_FIFTH, MACROEVENT_PRESSED}}, {0x200, {MOUSEBUTTON_FIFTH, MACROEVENT_RELEASED}},
    };
    for (const auto& button : buttons)
        s_mouseButtons.emplace(button.first, button.second);
}

ASSIGNMENT_RECORD ToAssignmentRecord(const KEYASSIGNMENT& assignment, ULONG keyCode)
{
    ASSIGNMENT_RECORD record = {};
    auto found = s_actionTemplates.find(GetAssignmentType(assignment));
    if (found != s_actionTemplates.end())
        record = found->second;
    record.key = keyCode;

    const DWORD* words = assignment.words;
    switch (record.type) {
    case RECORD_SINGLEKEY: {
        WORD makeCode = LOWORD(words[KA_CODE]);
        memcpy(record.data + AT_12, &makeCode, sizeof(makeCode));
        ULONG flags = ModifiersToFlags(words[KA_MODIFIERS]);
        if (HIWORD(words[KA_CODE]) == VK_CODE_PAUSE)
            flags |= RECORDFLAG_EXTENDED;
        WriteUlong(record.data + AT_14, flags);
        break;
    }
    case RECORD_MACROREPEAT:
        memcpy(record.data + AT_12, &words[KA_GUID], sizeof(GUID));
        record.data[AT_28] = SwapRepeatMode(words[KA_PLAYMODE]);
        record.data[AT_29] = static_cast<BYTE>(words[KA_REPEAT]);
        break;
    case RECORD_PROFILE:
        if (ReadUlong(record.data + AT_12) == 3)
            memcpy(record.data + AT_16, &words[KA_GUID], sizeof(GUID));
        break;
    case RECORD_DPI:
        if (ReadUlong(record.data + AT_12) == 3)
            WriteUlong(record.data + AT_16, words[KA_CODE]);
        break;
    case RECORD_MACRO:
    case RECORD_LAUNCH: memcpy(record.data + AT_12, &words[KA_GUID], sizeof(GUID)); break;
    default: break;
    }
    return record;
}

int FindActionType(const ASSIGNMENT_RECORD& record)
{
    if (record.type == RECORD_NOTMAPPED || record.type == 7)
        return ACTION_NONE;
    bool compareCode = record.type == RECORD_MOUSE || record.type == RECORD_PROFILE || record.type == RECORD_DPI;
    for (const auto& entry : s_actionTemplates) {
        const ASSIGNMENT_RECORD& candidate = entry.second;
        if (candidate.type != record.type)
            continue;
        if (compareCode && ReadUlong(candidate.data + AT_12) != ReadUlong(record.data + AT_12))
            continue;
        return entry.first;
    }
    return ACTION_NONE;
}

KEYASSIGNMENT ToKeyAssignment(const ASSIGNMENT_RECORD& record)
{
    KEYASSIGNMENT assignment = MakeKeyAssignment(FindActionType(record));
    DWORD* words = assignment.words;
    switch (record.type) {
    case RECORD_SINGLEKEY: {
        WORD makeCode;
        memcpy(&makeCode, record.data + AT_12, sizeof(makeCode));
        DWORD modifiers = FlagsToModifiers(ReadUlong(record.data + AT_14));
        DWORD virtualKey = 0;
        if (makeCode == MAKECODE_PAUSE_NUMLOCK) {
            virtualKey = (modifiers & KEYMOD_EXTENDED) ? VK_CODE_PAUSE : VK_CODE_NUMLOCK;
            modifiers &= ~KEYMOD_EXTENDED;
        }
        words[KA_CODE] = makeCode | (virtualKey << 16);
        words[KA_MODIFIERS] = modifiers;
        break;
    }
    case RECORD_MACROREPEAT:
        memcpy(&words[KA_GUID], record.data + AT_12, sizeof(GUID));
        words[KA_PLAYMODE] = SwapRepeatMode(record.data[AT_28]);
        words[KA_REPEAT] = record.data[AT_29];
        break;
    case RECORD_MACRO:
    case RECORD_LAUNCH: memcpy(&words[KA_GUID], record.data + AT_12, sizeof(GUID)); break;
    case RECORD_PROFILE: memcpy(&words[KA_GUID], record.data + AT_16, sizeof(GUID)); break;
    case RECORD_DPI: words[KA_CODE] = ReadUlong(record.data + AT_16); break;
    default: break;
    }
    return assignment;
}

CTaskMem<MACRO_EVENTS> ToMacroEvents(const MacroEventVector& events)
{
    auto block = CTaskMem<MACRO_EVENTS>::Allocate(MACRO_EVENTS_SIZE(events.size()));
    if (!block)
        return block;
    block->count = static_cast<ULONG>(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const MACROEVENT& event = events[i];
        MACRO_EVENT& out = block->events[i];
        switch (event.type) {
        case MACROEVENT_KEY: {
            ULONG flags = 0;
            if ((event.extra & 0xFF) != MACROEVENT_PRESSED)
                flags |= EVENTKEY_RELEASED;
            if ((event.extra & MACROEVENT_EXTENDED) || HIWORD(event.value) == VK_CODE_PAUSE)
                flags |= EVENTKEY_E0;
            out.type = EVENT_KEY;
            out.data = LOWORD(event.value) | (flags << 16);
            break;
        }
        case MACROEVENT_MOUSE:
            out.type = EVENT_MOUSE;
            for (const auto& button : s_mouseButtons) {
                if (button.second.first == event.value && button.second.second == (event.extra & 0xFF)) {
                    out.data = button.first;
                    break;
                }
            }
            break;
        case MACROEVENT_DELAY:
            out.type = EVENT_DELAY;
            out.data = event.value;
            break;
        default: break;
        }
    }
    return block;
}

BOOL FromMacroEvents(const MACRO_EVENTS* block, MacroEventVector& events)
{
    events.clear();
    for (ULONG i = 0; i < block->count; ++i) {
        const MACRO_EVENT& in = block->events[i];
        MACROEVENT event = {};
        switch (in.type) {
        case EVENT_MOUSE: {
            event.type = MACROEVENT_MOUSE;
            auto found = s_mouseButtons.find(LOWORD(in.data));
            if (found != s_mouseButtons.end()) {
                event.value = found->second.first;
                event.extra = found->second.second;
            }
            break;
        }
        case EVENT_KEY: {
            ULONG flags = HIWORD(in.data);
            WORD makeCode = LOWORD(in.data);
            bool extended = (flags & EVENTKEY_E0) != 0;
            DWORD virtualKey = 0;
            // Pause sends 0x45 behind a prefix (E0 as this program writes it, E1 as recorders
            // capture it); without one the code is Num Lock.
            if (makeCode == MAKECODE_PAUSE_NUMLOCK) {
                virtualKey = (flags & (EVENTKEY_E0 | EVENTKEY_E1)) ? VK_CODE_PAUSE : VK_CODE_NUMLOCK;
                extended = false;
            }
            event.type = MACROEVENT_KEY;
            event.value = makeCode | (virtualKey << 16);
            event.extra = ((flags & EVENTKEY_RELEASED) ? MACROEVENT_RELEASED : MACROEVENT_PRESSED)
                | (extended ? MACROEVENT_EXTENDED : 0);
            break;
        }
        case EVENT_DELAY:
            event.type = MACROEVENT_DELAY;
            event.value = in.data;
            break;
        default: continue;
        }
        events.push_back(event);
    }
    return !events.empty();
}

DWORD ToKeyDefCode(ULONG keyCode)
{
    DWORD flag = 0;
    if (HIWORD(keyCode) == RECORDKEY_E1)
        flag = 2;
    else if (HIWORD(keyCode) == RECORDKEY_E0)
        flag = 1;
    return LOWORD(keyCode) | (flag << 16);
}

BOOL FormatVersion(IDevice* device, VersionKind which, CString* text)
{
    DEVICE_INFO info = {};
    if (FAILED(device->GetDeviceInfo(&info))) {
        text->Empty();
        return FALSE;
    }
    CTaskMem<WCHAR> name(info.name);
    if (which == VERSION_FIRMWARE)
        text->Format(L"%d.%02d", static_cast<int>(info.firmwareMajor), static_cast<int>(info.firmwareMinor));
    else
        text->Format(L"%d.%02d", static_cast<int>(info.driverMajor), static_cast<int>(info.driverMinor));
    return TRUE;
}
