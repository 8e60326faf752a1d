/*
 * Supplies a keyboard profile's fallbacks: no accepted actions, no DPI display flag, and a default
 * record built from the keyboard definition.
 */
#include "keyboard/KeyboardProfile.h"

#include "skin/KeyboardDef.h"

BOOL CKeyboardProfile::IsSupportedAction(int) const
{
    return FALSE;
}

void CKeyboardProfile::SetDpiOsd(BOOL) {}

BOOL CKeyboardProfile::GetDpiOsd() const
{
    return FALSE;
}

KEYASSIGNMENT CKeyboardProfile::MakeDefaultRecord(int keyId)
{
    KeyCode code = GetKeyboardDef().GetDefaultCode(keyId);
    KEYASSIGNMENT record = MakeKeyAssignment(kActionDefaultKey);
    // The WORD cast leaves the virtual key in bits 16-31 zero.
    record.words[kKaCode] = static_cast<WORD>(code.code);
    record.words[kKaModifiers] = code.flag != 0 ? kKeyModExtended : 0;
    return record;
}
