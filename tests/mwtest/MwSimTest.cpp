/*
 * Reads and writes single middleware objects for the tests: a profile or macro by index, and
 * assignment records of the active profile. The getters pass a missing feature on as an empty
 * reference or a blank record, so the test's own check fails, whereas the setters assert at once.
 */
#include "MwSimTest.h"

CComRef<IProfile> MwSimTest::Profile(LONG device, LONG index) const
{
    CComRef<IProfile> profile;
    if (CComRef<IProfileManager> manager = Profiles(device))
        manager->GetProfile(index, profile.Put());
    return profile;
}

CComRef<IMacro> MwSimTest::Macro(LONG device, LONG index) const
{
    CComRef<IMacro> macro;
    if (CComRef<IMacroManager> manager = FeatureOf<IMacroManager>(Device(device).Get()))
        manager->GetMacro(index, macro.Put());
    return macro;
}

ASSIGNMENT_RECORD MwSimTest::ButtonRecord(ULONG button) const
{
    ASSIGNMENT_RECORD record{};
    record.key = button;
    // Room for one record going in; the key already set in record names the button that is asked
    // for.
    ULONG one = 1;
    if (CComRef<IButtonAssignments> buttons = FeatureOf<IButtonAssignments>(ActiveProfile(kMouse).Get()))
        buttons->GetAssignments(&one, &record);
    return record;
}

void MwSimTest::SetKeyRecord(const ASSIGNMENT_RECORD& record) const
{
    CComRef<IKeyAssignments> keys = FeatureOf<IKeyAssignments>(ActiveProfile(kKeyboard).Get());
    // Assertions that return early need a void function, which is why the setters return nothing.
    ASSERT_TRUE(keys);
    ASSERT_HRESULT_SUCCEEDED(keys->SetAssignments(1, &record));
}

void MwSimTest::SetButtonRecord(const ASSIGNMENT_RECORD& record) const
{
    CComRef<IButtonAssignments> buttons = FeatureOf<IButtonAssignments>(ActiveProfile(kMouse).Get());
    ASSERT_TRUE(buttons);
    ASSERT_HRESULT_SUCCEEDED(buttons->SetAssignments(1, &record));
}
