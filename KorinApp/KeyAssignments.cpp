/*
 * Builds the records that say what a key does, and reads them back as display text or as a test
 * for one target. A target with a GUID is recorded by it, one without by its name or path; the
 * record's type says which, and the reading functions branch on that type. No state is kept here:
 * the model is asked only to turn a stored GUID back into its object.
 */
#include "KorinApp/KeyAssignments.h"

#include "skin/KeyCapture.h"

#include <algorithm>

namespace {

bool IsNullGuid(const GUID& id)
{
    return id == GUID_NULL;
}

} // namespace

KEYASSIGNMENT MakeMacroAssignment(CMacro* macro, DWORD playMode, int repeatCount)
{
    const GUID id = macro->GetGuid();
    KEYASSIGNMENT record = MakeKeyAssignment(IsNullGuid(id) ? kActionMacroByName : kActionMacro);
    if (IsNullGuid(id))
        SetAssignmentText(record, macro->GetName());
    else
        SetAssignmentGuid(record, id);
    record.words[kKaPlayMode] = playMode;
    // Only the low byte is kept: 255 stays 255 but 256 would become 0, so the caller keeps the
    // count between kMinRepeatCount and kMaxRepeatCount. Other play modes store 0.
    record.words[kKaRepeat] = playMode == kPlayModeNTimes ? DWORD(repeatCount & 0xFF) : 0;
    return record;
}

KEYASSIGNMENT MakeProfileAssignment(IKeyboardProfile* profile)
{
    GUID id = GUID_NULL;
    profile->GetGuid(&id);
    KEYASSIGNMENT record = MakeKeyAssignment(IsNullGuid(id) ? kActionProfileByName : kActionProfile);
    if (IsNullGuid(id))
        SetAssignmentText(record, profile->GetName());
    else
        SetAssignmentGuid(record, id);
    return record;
}

KEYASSIGNMENT MakeProgramAssignment(CVmApp* app)
{
    const GUID id = app->GetGuid();
    KEYASSIGNMENT record = MakeKeyAssignment(IsNullGuid(id) ? kActionLaunchProgramByPath : kActionLaunchProgram);
    if (IsNullGuid(id))
        SetAssignmentText(record, app->GetPath());
    else
        SetAssignmentGuid(record, id);
    return record;
}

KEYASSIGNMENT MakeSingleKeyAssignment(WORD makeCode, WORD virtualKey, BYTE extended)
{
    KEYASSIGNMENT record = MakeKeyAssignment(kActionSingleKey);
    // The make code takes the low word and the virtual key the high word: 0x1E and 0x41 give
    // 0x0041001E. DescribeAssignment splits them the same way.
    record.words[kKaCode] = DWORD(makeCode) | (DWORD(virtualKey) << 16);
    record.words[kKaModifiers] = extended ? kKeyModExtended : 0;
    return record;
}

CString FileNameOfPath(LPCWSTR path)
{
    const CString text = path;
    // The later of the two separators counts. In C:\Tools\a.exe it is at 8, so the name starts at
    // 9; with no separator both searches give -1 and the whole text is returned.
    const int slash = std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/'));
    return text.Mid(slash + 1);
}

CString DescribeAssignment(const KEYASSIGNMENT& record, IKeyboardConfig* config, const CString& keyLabel)
{
    CString name;
    switch (GetAssignmentType(record)) {
    case kActionSingleKey: {
        const WORD makeCode = LOWORD(record.words[kKaCode]);
        if (makeCode == 0)
            return CString();
        GetKeyDisplayName(HIWORD(record.words[kKaCode]), name, makeCode,
                          (record.words[kKaModifiers] & kKeyModExtended) != 0);
        break;
    }
    case kActionMacro:
        // A GUID the model no longer knows leaves the name empty, so the display shows no text
        // rather than the key's label.
        if (CMacro* macro = config->FindMacroByGuid(GetAssignmentGuid(record)))
            name = macro->GetName();
        break;
    case kActionMacroByName:
    case kActionProfileByName: name = GetAssignmentText(record); break;
    case kActionProfile:
        if (IKeyboardProfile* profile = config->FindProfileByGuid(GetAssignmentGuid(record)))
            name = profile->GetName();
        break;
    case kActionLaunchProgram:
        if (CVmApp* app = config->FindAppByGuid(GetAssignmentGuid(record)))
            name = FileNameOfPath(app->GetPath());
        break;
    case kActionLaunchProgramByPath: name = FileNameOfPath(GetAssignmentText(record)); break;
    default: return keyLabel;
    }
    return name.IsEmpty() ? CString() : L" " + name;
}

bool PointsAtMacro(const KEYASSIGNMENT& record, CMacro* macro)
{
    // The record's type chooses the comparison, not whether the macro has a GUID now.
    switch (GetAssignmentType(record)) {
    case kActionMacro: return GetAssignmentGuid(record) == macro->GetGuid();
    case kActionMacroByName: return CString(GetAssignmentText(record)).CompareNoCase(macro->GetName()) == 0;
    default: return false;
    }
}

bool PointsAtProfile(const KEYASSIGNMENT& record, IKeyboardProfile* profile)
{
    GUID id = GUID_NULL;
    profile->GetGuid(&id);
    switch (GetAssignmentType(record)) {
    case kActionProfile: return GetAssignmentGuid(record) == id;
    case kActionProfileByName: return CString(GetAssignmentText(record)).CompareNoCase(profile->GetName()) == 0;
    default: return false;
    }
}

AssignButtonStates ChooseAssignButtonStates(bool keySelected, UINT macroCount, UINT profileCount)
{
    // The values follow the member order of AssignButtonStates. The active profile is among those
    // counted, so a switch needs two: with one macro and one profile, macro is usable and profile
    // is not.
    return {keySelected, keySelected, keySelected && macroCount >= 1, keySelected && profileCount >= 2, keySelected};
}

CStringArray DistinctNames(const CStringArray& names)
{
    CStringArray shown;
    // Entry i of the result stands for entry i of the input, which lets callers use a list choice
    // as an index. Game, Work, game become Game (1), Work, game (2): count is the number of
    // equals, the name itself included, and place is how many of them come up to i.
    for (size_t i = 0; i < names.size(); ++i) {
        int place = 0, count = 0;
        for (size_t j = 0; j < names.size(); ++j) {
            if (names[j].CompareNoCase(names[i]) != 0)
                continue;
            ++count;
            if (j <= i)
                ++place;
        }
        CString name = names[i];
        if (count > 1)
            name.AppendFormat(L" (%d)", place);
        shown.push_back(name);
    }
    return shown;
}
