/*
 * Turns an assignment record into one line of text and converts keys between a hot-key control's
 * word, a scan code with an extended flag, and a record's key field. FormatAssignmentText words
 * the record by type and gets key names from SingleKeyName, which, like KeyCodeName, builds an
 * argument for KeyNameText. In the other direction, ScanCodeFromHotKey yields the pair that
 * KeyCodeOf packs. Num Lock and Pause share scan code 0x45, so the conversions treat it apart.
 */
#include "mwtest/AssignmentText.h"

#include "mwtest/FeatureAccess.h"

#include <commctrl.h>

namespace {

const LPCWSTR kButtonNames[] = {
    L"Left Button", L"Right Button", L"Middle Button", L"Button 4", L"Button 5", L"Button 6",
    L"Button 7",    L"Scroll Up",    L"Scroll Down",   L"Dpi Up",   L"Dpi Down",
};

// Indexed by the action code of a mouse record; the limits in MouseFunctionText are positions in
// this table, so the order matters.
const LPCWSTR kMouseFunctions[] = {
    L"Disabled",
    L"Click",
    L"Menu",
    L"Universal Scrolling",
    L"Forward",
    L"Backward",
    L"Scroll Up",
    L"Scroll Down",
    L"On-The-Fly-Sensitivity",
    L"Dpi Up",
    L"Dpi Down",
    L"Double click",
    L"Button 6",
    L"Button 7",
    L"Stop All Macros",
    L"Profile Up",
    L"Profile Down",
};

// The format needs exactly one %s. The temporary from GuidText lives until Format has returned.
CString IdText(LPCWSTR format, const GUID& id)
{
    CString text;
    text.Format(format, static_cast<LPCWSTR>(GuidText(id)));
    return text;
}

// Virtual keys of E0-prefixed keys. A hot-key control may lose the extended flag (Wine's never
// sets it), and the key's scan code alone is the keypad's: Home would be written as the keypad's 7.
// The keypad gives these virtual keys only with Num Lock off, where the dedicated key is meant.
bool IsExtendedVirtualKey(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS: return true;
    default: return false;
    }
}

} // namespace

LPCWSTR ButtonName(ULONG code)
{
    return code >= 1 && code <= ARRAYSIZE(kButtonNames) ? kButtonNames[code - 1] : nullptr;
}

LPCWSTR MouseFunctionText(ULONG code, AssignmentPage page)
{
    // The Keys page ends at 11, "Double click"; code 12 is "Button 6" for the Buttons page and
    // NULL for Keys.
    const ULONG last = page == AssignmentPage::Buttons ? 16 : 11;
    return code <= last ? kMouseFunctions[code] : nullptr;
}

CString FormatAssignmentText(const ASSIGNMENT_RECORD& record, AssignmentPage page)
{
    // Stays empty for a record type, or a profile or DPI action, that no case below handles.
    CString text;
    switch (record.type) {
    case kRecordNotMapped: text = L"Not mapped"; break;
    case kRecordMouse: text = MouseFunctionText(GetRecordField(record, kRecordAction), page); break;
    case kRecordMacro: text = IdText(L"Macro Id = %s", GetRecordField(record, kRecordId)); break;
    case kRecordProfile:
        switch (GetRecordField(record, kRecordAction)) {
        case 0: text = L"No Profile"; break;
        case 1: text = L"Previous Profile"; break;
        case 2: text = L"Next Profile"; break;
        case kRecordActionById: text = IdText(L"Profile Id = %s", GetRecordField(record, kRecordProfileId)); break;
        }
        break;
    case kRecordDpi:
        switch (GetRecordField(record, kRecordAction)) {
        case 0: text = L"No Dpi"; break;
        case 1: text = L"Dpi Up"; break;
        case 2: text = L"Dpi Down"; break;
        case kRecordActionById:
            text.Format(L"Dpi Stage = %d", static_cast<int>(GetRecordField(record, kRecordDpiStage)));
            break;
        }
        break;
    case kRecordSingleKey: {
        const ULONG flags = GetRecordField(record, kRecordKeyFlags);
        text = L"Single Key: ";
        if (flags & kRecordFlagShift)
            text += L"SHIFT ";
        if (flags & kRecordFlagCtrl)
            text += L"CTRL ";
        if (flags & kRecordFlagAlt)
            text += L"ALT ";
        if (flags & kRecordFlagExtended)
            text += L"EXT ";
        text += SingleKeyName(GetRecordField(record, kRecordMakeCode), (flags & kRecordFlagExtended) != 0);
        break;
    }
    case kRecordMacroRepeat:
        text = IdText(L"Macro Id = %s", GetRecordField(record, kRecordId));
        switch (GetRecordField(record, kRecordRepeatMode)) {
        case kRecordRepeatTimes: text.AppendFormat(L", Repeat: %d", GetRecordField(record, kRecordRepeatCount)); break;
        case kRecordRepeatWhileHeld: text += L", Repeat while held down"; break;
        case kRecordRepeatUntilPressed: text += L", Repeat until pressed again"; break;
        }
        break;
    case kRecordLaunch:
        if (page == AssignmentPage::Keys)
            text = IdText(L"Application Id = %s", GetRecordField(record, kRecordId));
        break;
    }
    return text;
}

CString KeyNameText(LONG argument, int capacity)
{
    CString name;
    const int length = GetKeyNameTextW(argument, name.GetBuffer(capacity), capacity);
    // The length excludes the terminator; a failed call gives 0 and so an empty name.
    name.ReleaseBuffer(length > 0 ? length : 0);
    return name;
}

CString SingleKeyName(WORD scanCode, bool extended)
{
    // GetKeyNameTextW takes the scan code from bit 16 up and the extended flag in bit 24, so an
    // extended 0x47 (Home) becomes 0x01470000. For 0x45 it expects the bit set for Num Lock and
    // clear for Pause, the reverse of the record's flag.
    bool bit24 = extended;
    if (scanCode == kNumLockOrPause)
        bit24 = !bit24;
    return KeyNameText(static_cast<LONG>(static_cast<ULONG>(scanCode) << 16 | (bit24 ? 1UL << 24 : 0)), 20);
}

CString KeyCodeName(ULONG keyCode)
{
    // The whole field is compared, not just its make code: a bare 0x45 needs bit 24 to be named
    // Num Lock.
    const bool bit24 = (RecordKeyPrefix(keyCode) & kRecordKeyE0) != 0 || keyCode == kNumLockOrPause;
    return KeyNameText(
        static_cast<LONG>(static_cast<ULONG>(RecordKeyMakeCode(keyCode)) << 16 | (bit24 ? 1UL << 24 : 0)), 20);
}

bool ScanCodeFromHotKey(WORD hotKey, WORD* scanCode, bool* extended)
{
    const UINT virtualKey = LOBYTE(hotKey);
    if (virtualKey == 0)
        return false;
    // Must precede the general path, which clears the extended flag for 0x45.
    if (virtualKey == VK_PAUSE) {
        *scanCode = kNumLockOrPause;
        *extended = true;
        return true;
    }
    // Neither output is written on a false return. Home without HOTKEYF_EXT maps to 0x47 and still
    // becomes extended through IsExtendedVirtualKey.
    const WORD scan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    if (scan == 0)
        return false;
    *scanCode = scan;
    *extended = scan != kNumLockOrPause && ((HIBYTE(hotKey) & HOTKEYF_EXT) != 0 || IsExtendedVirtualKey(virtualKey));
    return true;
}

ULONG KeyCodeOf(WORD scanCode, bool extended)
{
    if (!extended)
        return MakeRecordKey(scanCode, kRecordKeyPlain);
    // Pause's scan sequence starts with E1, those of the other extended keys with E0.
    return MakeRecordKey(scanCode, scanCode == kNumLockOrPause ? kRecordKeyE1 : kRecordKeyE0);
}
