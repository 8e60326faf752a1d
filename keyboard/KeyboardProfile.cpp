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
    KEYASSIGNMENT record = MakeKeyAssignment(ACTION_DEFAULTKEY);
    record.words[KA_CODE] = static_cast<WORD>(code.code);
    record.words[KA_MODIFIERS] = code.flag != 0 ? KEYMOD_EXTENDED : 0;
    return record;
}
