/*
 * Translates key assignments and macro events between the model's packed words and the
 * middleware's layouts, in both directions. An assignment starts from a template found by its
 * action type and then gets its type-specific fields; on the way back the templates are searched
 * by record type and, for some types, action code. Macro events are converted one by one, mouse
 * buttons through the flag table. Where the model's own fields cannot reproduce an event's raw
 * data, that data is kept in their high words and written back from there.
 */
#include "keyboard/RecordConversion.h"

#include <map>
#include <utility>

namespace {
// Keyed by action type and walked in ascending order by FindActionType, so among templates that
// look alike the lowest action type wins.
std::map<int, ASSIGNMENT_RECORD> s_actionTemplates;
std::map<ULONG, std::pair<DWORD, DWORD>> s_mouseButtons; // flag -> (button id, state)

ASSIGNMENT_RECORD MakeTemplate(ULONG type, ULONG code, bool hasCode)
{
    ASSIGNMENT_RECORD record = {};
    record.marker = kRecordMarkerWritten;
    record.type = type;
    // Without a code the data bytes stay zero; for those types the same bytes hold an identity or
    // a make code instead.
    if (hasCode)
        SetRecordField(record, kRecordAction, code);
    return record;
}

void AddTemplate(int actionType, ULONG type)
{
    // emplace leaves an existing entry alone, so filling the tables a second time changes nothing.
    s_actionTemplates.emplace(actionType, MakeTemplate(type, 0, false));
}

void AddTemplate(int actionType, ULONG type, ULONG code)
{
    s_actionTemplates.emplace(actionType, MakeTemplate(type, code, true));
}

ULONG ModifiersToFlags(DWORD modifiers)
{
    // Only the low four bits pass, so nothing else can spill into the flags: 0x5 becomes
    // 0x5000000, which is extended plus Ctrl.
    return (modifiers & 0x0F) << kRecordModifierShift;
}

DWORD FlagsToModifiers(ULONG flags)
{
    return (flags >> kRecordModifierShift) & 0x0F;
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
    // Several action types share one template: 0 and 5, 6 and 7, 16 to 20, and 21, 22 and 25 to
    // 29. Reading such a record back gives the first of its group, so the target has to come from
    // the record's identity or stage, not from the action type.
    AddTemplate(0, kRecordSingleKey);
    AddTemplate(1, kRecordMouse, 1);
    AddTemplate(2, kRecordMouse, 2);
    AddTemplate(3, kRecordMouse, 3);
    AddTemplate(4, kRecordMouse, 11);
    AddTemplate(5, kRecordSingleKey);
    AddTemplate(6, kRecordMacroRepeat);
    AddTemplate(7, kRecordMacroRepeat);
    AddTemplate(8, kRecordMouse, 0);
    AddTemplate(9, kRecordAdvanced);
    AddTemplate(10, kRecordMouse, 8);
    AddTemplate(13, kRecordDpi, 1);
    AddTemplate(14, kRecordDpi, 2);
    for (int stage = 16; stage <= 20; ++stage)
        AddTemplate(stage, kRecordDpi, 3);
    AddTemplate(21, kRecordProfile, 3);
    AddTemplate(22, kRecordProfile, 3);
    AddTemplate(23, kRecordProfile, 2);
    AddTemplate(24, kRecordProfile, 1);
    for (int profile = 25; profile <= 29; ++profile)
        AddTemplate(profile, kRecordProfile, 3);
    AddTemplate(32, kRecordMouse, 5);
    AddTemplate(33, kRecordMouse, 4);
    AddTemplate(40, kRecordMouse, 6);
    AddTemplate(41, kRecordMouse, 7);
    AddTemplate(62, kRecordLaunch);

    const std::pair<DWORD, std::pair<DWORD, DWORD>> buttons[] = {
        {0x1, {kMouseButtonLeft, kMacroEventPressed}},    {0x2, {kMouseButtonLeft, kMacroEventReleased}},
        {0x4, {kMouseButtonRight, kMacroEventPressed}},   {0x8, {kMouseButtonRight, kMacroEventReleased}},
        {0x10, {kMouseButtonMiddle, kMacroEventPressed}}, {0x20, {kMouseButtonMiddle, kMacroEventReleased}},
        {0x40, {kMouseButtonFourth, kMacroEventPressed}}, {0x80, {kMouseButtonFourth, kMacroEventReleased}},
        {0x100, {kMouseButtonFifth, kMacroEventPressed}}, {0x200, {kMouseButtonFifth, kMacroEventReleased}},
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
    // Set after the template is copied, because the copy replaces the whole record.
    record.key = keyCode;

    const DWORD* words = assignment.words;
    switch (record.type) {
    case kRecordSingleKey: {
        SetRecordField(record, kRecordMakeCode, LOWORD(words[kKaCode]));
        ULONG flags = ModifiersToFlags(words[kKaModifiers]);
        // The record has no room for the virtual key, so the extended flag is what separates Pause
        // from Num Lock. A code word of 0x00130045 (virtual key 19, make code 0x45) gives make
        // code 0x45 with 0x1000000 set.
        if (HIWORD(words[kKaCode]) == kVkCodePause)
            flags |= kRecordFlagExtended;
        SetRecordField(record, kRecordKeyFlags, flags);
        break;
    }
    case kRecordMacroRepeat:
        SetRecordField(record, kRecordId, GetAssignmentGuid(assignment));
        SetRecordField(record, kRecordRepeatMode, SwapRepeatMode(words[kKaPlayMode]));
        SetRecordField(record, kRecordRepeatCount, static_cast<BYTE>(words[kKaRepeat]));
        break;
    case kRecordProfile:
        // The other action codes name no target, so their second field stays zero.
        if (GetRecordField(record, kRecordAction) == kRecordActionById)
            SetRecordField(record, kRecordProfileId, GetAssignmentGuid(assignment));
        break;
    case kRecordDpi:
        if (GetRecordField(record, kRecordAction) == kRecordActionById)
            SetRecordField(record, kRecordDpiStage, words[kKaCode]);
        break;
    case kRecordMacro:
    case kRecordLaunch: SetRecordField(record, kRecordId, GetAssignmentGuid(assignment)); break;
    default: break;
    }
    return record;
}

int FindActionType(const ASSIGNMENT_RECORD& record)
{
    if (record.type == kRecordNotMapped || record.type == kRecordUnassigned)
        return kActionNone;
    // These types cover several actions told apart by their code. For the rest the bytes at that
    // offset are an identity or a make code, which would not match the template's zeros.
    bool compareCode = record.type == kRecordMouse || record.type == kRecordProfile || record.type == kRecordDpi;
    for (const auto& entry : s_actionTemplates) {
        const ASSIGNMENT_RECORD& candidate = entry.second;
        if (candidate.type != record.type)
            continue;
        if (compareCode && GetRecordField(candidate, kRecordAction) != GetRecordField(record, kRecordAction))
            continue;
        return entry.first;
    }
    return kActionNone;
}

KEYASSIGNMENT ToKeyAssignment(const ASSIGNMENT_RECORD& record)
{
    KEYASSIGNMENT assignment = MakeKeyAssignment(FindActionType(record));
    DWORD* words = assignment.words;
    switch (record.type) {
    case kRecordSingleKey: {
        const WORD makeCode = GetRecordField(record, kRecordMakeCode);
        DWORD modifiers = FlagsToModifiers(GetRecordField(record, kRecordKeyFlags));
        DWORD virtualKey = 0;
        // Reverses the Pause rule of ToAssignmentRecord. The extended bit is used up in choosing
        // the virtual key and then dropped, since writing derives it again from that key.
        if (makeCode == kMakeCodePauseNumLock) {
            virtualKey = (modifiers & kKeyModExtended) ? kVkCodePause : kVkCodeNumLock;
            modifiers &= ~kKeyModExtended;
        }
        words[kKaCode] = makeCode | (virtualKey << 16);
        words[kKaModifiers] = modifiers;
        break;
    }
    case kRecordMacroRepeat:
        SetAssignmentGuid(assignment, GetRecordField(record, kRecordId));
        words[kKaPlayMode] = SwapRepeatMode(GetRecordField(record, kRecordRepeatMode));
        words[kKaRepeat] = GetRecordField(record, kRecordRepeatCount);
        break;
    case kRecordMacro:
    case kRecordLaunch: SetAssignmentGuid(assignment, GetRecordField(record, kRecordId)); break;
    case kRecordProfile: SetAssignmentGuid(assignment, GetRecordField(record, kRecordProfileId)); break;
    case kRecordDpi: words[kKaCode] = GetRecordField(record, kRecordDpiStage); break;
    default: break;
    }
    return assignment;
}

namespace {
// The middleware's own form, kept from a read, comes first (MacroEvent.h).
ULONG KeyEventFlags(const MACROEVENT& event)
{
    // Zero here means nothing was kept, and the flags are built from the model's own fields below.
    if (HIWORD(event.extra) != 0)
        return HIWORD(event.extra);
    ULONG flags = 0;
    if ((event.extra & 0xFF) != kMacroEventPressed)
        flags |= kEventKeyReleased;
    if ((event.extra & kMacroEventExtended) || HIWORD(event.value) == kVkCodePause)
        flags |= kEventKeyE0;
    return flags;
}

ULONG MouseEventData(const MACROEVENT& event)
{
    // Puts back the two halves FromMacroEvents stored: the low half from extra, the high half from
    // value. Kept halves of 0x0400 and 0x00780000 give 0x00780400.
    const ULONG kept = HIWORD(event.extra) | (event.value & 0xFFFF0000);
    if (kept != 0)
        return kept;
    // The table is keyed by flag, so the way back is a search for the pair of button and state.
    for (const auto& button : s_mouseButtons) {
        if (button.second.first == event.value && button.second.second == (event.extra & 0xFF))
            return button.first;
    }
    return 0;
}
} // namespace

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
        case kMacroEventKey:
            out.type = kEventKey;
            // Make code below, flags above: releasing make code 0x1E with no prefix gives
            // 0x0001001E.
            out.data = LOWORD(event.value) | (KeyEventFlags(event) << 16);
            break;
        case kMacroEventMouse:
            out.type = kEventMouse;
            out.data = MouseEventData(event);
            break;
        case kMacroEventDelay:
            out.type = kEventDelay;
            out.data = event.value;
            break;
        // An unknown type leaves its zero-filled entry in place, so count and positions still
        // agree with the input.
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
        case kEventMouse: {
            event.type = kMacroEventMouse;
            // Matches one exact flag; a low word with two flags set, such as 0x3, is not found.
            auto found = s_mouseButtons.find(LOWORD(in.data));
            if (found != s_mouseButtons.end()) {
                event.value = found->second.first;
                event.extra = found->second.second;
            }
            // Tests whether writing the event would reproduce the input, and keeps the raw data
            // only if not. A plain 0x1 needs nothing more, while 0x3 is stored as 0x00030000 in
            // extra. The check must follow the table lookup, whose result it tests.
            if (MouseEventData(event) != in.data) {
                event.value |= in.data & 0xFFFF0000;
                event.extra |= in.data << 16;
            }
            break;
        }
        case kEventKey: {
            ULONG flags = HIWORD(in.data);
            WORD makeCode = LOWORD(in.data);
            bool extended = (flags & kEventKeyE0) != 0;
            DWORD virtualKey = 0;
            // Pause sends 0x45 behind a prefix (E0 as this program writes it, E1 as recorders
            // capture it); without one the code is Num Lock.
            if (makeCode == kMakeCodePauseNumLock) {
                virtualKey = (flags & (kEventKeyE0 | kEventKeyE1)) ? kVkCodePause : kVkCodeNumLock;
                // The prefix has already gone into the virtual key, so it must not also mark the
                // key as extended.
                extended = false;
            }
            event.type = kMacroEventKey;
            event.value = makeCode | (virtualKey << 16);
            event.extra = ((flags & kEventKeyReleased) ? kMacroEventReleased : kMacroEventPressed)
                | (extended ? kMacroEventExtended : 0);
            // Same test for keys. Pause captured with E1 has flags 0x4, but KeyEventFlags would
            // derive E0, 0x2; keeping 0x4 in the high word lets it be written back as it came.
            if (KeyEventFlags(event) != flags)
                event.extra |= flags << 16;
            break;
        }
        case kEventDelay:
            event.type = kMacroEventDelay;
            event.value = in.data;
            break;
        // Goes on to the next entry without adding one, so the result can be shorter than count.
        default: continue;
        }
        events.push_back(event);
    }
    return !events.empty();
}

DWORD ToKeyDefCode(ULONG keyCode)
{
    DWORD flag = 0;
    if (RecordKeyPrefix(keyCode) == kRecordKeyE1)
        flag = 2;
    else if (RecordKeyPrefix(keyCode) == kRecordKeyE0)
        flag = 1;
    // Any other prefix value leaves the flag 0. For example 0x0002001C (E0) becomes 0x0001001C.
    return RecordKeyMakeCode(keyCode) | (flag << 16);
}

BOOL FormatVersion(IDevice* device, VersionKind which, CString* text)
{
    DEVICE_INFO info = {};
    if (FAILED(device->GetDeviceInfo(&info))) {
        text->Empty();
        return FALSE;
    }
    // Takes ownership of the name returned with the numbers, so it is freed on return although
    // only the numbers are used.
    CTaskMem<WCHAR> name(info.name);
    // The minor number is padded to two digits: 1 and 5 give 1.05.
    if (which == VERSION_FIRMWARE)
        text->Format(L"%d.%02d", static_cast<int>(info.firmwareMajor), static_cast<int>(info.firmwareMinor));
    else
        text->Format(L"%d.%02d", static_cast<int>(info.driverMajor), static_cast<int>(info.driverMinor));
    return TRUE;
}
