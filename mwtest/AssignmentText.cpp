#include "mwtest/AssignmentText.h"

#include "mwtest/FeatureAccess.h"

#include <commctrl.h>

#include <cstring>

namespace {

BYTE* Bytes(ASSIGNMENT_RECORD& record)
{
    return reinterpret_cast<BYTE*>(&record);
}

const BYTE* Bytes(const ASSIGNMENT_RECORD& record)
{
    return reinterpret_cast<const BYTE*>(&record);
}

template <class T> T Read(const ASSIGNMENT_RECORD& record, size_t offset)
{
    T value{};
    if (offset + sizeof(T) <= sizeof(record))
        memcpy(&value, Bytes(record) + offset, sizeof(T));
    return value;
}

template <class T> void Write(ASSIGNMENT_RECORD& record, size_t offset, const T& value)
{
    if (offset + sizeof(T) <= sizeof(record))
        memcpy(Bytes(record) + offset, &value, sizeof(T));
}

const LPCWSTR kButtonNames[] = {
    L"Left Button", L"Right Button", L"Middle Button", L"Button 4", L"Button 5", L"Button 6",
    L"Button 7",    L"Scroll Up",    L"Scroll Down",   L"Dpi Up",   L"Dpi Down",
};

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

CString IdText(LPCWSTR format, const GUID& id)
{
    CString text;
    text.Format(format, static_cast<LPCWSTR>(GuidText(id)));
    return text;
}

} // namespace

ULONG RecordLong(const ASSIGNMENT_RECORD& record, size_t offset)
{
    return Read<ULONG>(record, offset);
}

void SetRecordLong(ASSIGNMENT_RECORD& record, size_t offset, ULONG value)
{
    Write(record, offset, value);
}

WORD RecordWord(const ASSIGNMENT_RECORD& record, size_t offset)
{
    return Read<WORD>(record, offset);
}

void SetRecordWord(ASSIGNMENT_RECORD& record, size_t offset, WORD value)
{
    Write(record, offset, value);
}

BYTE RecordByte(const ASSIGNMENT_RECORD& record, size_t offset)
{
    return Read<BYTE>(record, offset);
}

void SetRecordByte(ASSIGNMENT_RECORD& record, size_t offset, BYTE value)
{
    Write(record, offset, value);
}

GUID RecordGuid(const ASSIGNMENT_RECORD& record, size_t offset)
{
    return Read<GUID>(record, offset);
}

void SetRecordGuid(ASSIGNMENT_RECORD& record, size_t offset, const GUID& id)
{
    Write(record, offset, id);
}

LPCWSTR ButtonName(ULONG code)
{
    return code >= 1 && code <= ARRAYSIZE(kButtonNames) ? kButtonNames[code - 1] : nullptr;
}

LPCWSTR MouseFunctionText(ULONG code, AssignmentPage page)
{
    const ULONG last = page == AssignmentPage::Buttons ? 16 : 11;
    return code <= last ? kMouseFunctions[code] : nullptr;
}

CString FormatAssignmentText(const ASSIGNMENT_RECORD& record, AssignmentPage page)
{
    CString text;
    switch (record.type) {
    case kNotMapped: text = L"Not mapped"; break;
    case kMouseFunction: text = MouseFunctionText(RecordLong(record, 12), page); break;
    case kMacro: text = IdText(L"Macro Id = %s", RecordGuid(record, 12)); break;
    case kProfileSwitch:
        switch (RecordLong(record, 12)) {
        case 0: text = L"No Profile"; break;
        case 1: text = L"Previous Profile"; break;
        case 2: text = L"Next Profile"; break;
        case 3: text = IdText(L"Profile Id = %s", RecordGuid(record, 16)); break;
        }
        break;
    case kDpi:
        switch (RecordLong(record, 12)) {
        case 0: text = L"No Dpi"; break;
        case 1: text = L"Dpi Up"; break;
        case 2: text = L"Dpi Down"; break;
        case 3: text.Format(L"Dpi Stage = %d", static_cast<int>(RecordLong(record, 16))); break;
        }
        break;
    case kSingleKey: {
        const ULONG flags = RecordLong(record, 14);
        text = L"Single Key: ";
        if (flags & kKeyShift)
            text += L"SHIFT ";
        if (flags & kKeyCtrl)
            text += L"CTRL ";
        if (flags & kKeyAlt)
            text += L"ALT ";
        if (flags & kKeyExtended)
            text += L"EXT ";
        text += SingleKeyName(RecordWord(record, 12), (flags & kKeyExtended) != 0);
        break;
    }
    case kMacroWithRepeat:
        text = IdText(L"Macro Id = %s", RecordGuid(record, 12));
        switch (RecordByte(record, 28)) {
        case 2: text.AppendFormat(L", Repeat: %d", RecordByte(record, 29)); break;
        case 3: text += L", Repeat while held down"; break;
        case 4: text += L", Repeat until pressed again"; break;
        }
        break;
    case kLaunchProgram:
        if (page == AssignmentPage::Keys)
            text = IdText(L"Application Id = %s", RecordGuid(record, 12));
        break;
    }
    return text;
}

CString KeyNameText(LONG argument, int capacity)
{
    CString name;
    const int length = GetKeyNameTextW(argument, name.GetBuffer(capacity), capacity);
    name.ReleaseBuffer(length > 0 ? length : 0);
    return name;
}

CString SingleKeyName(WORD scanCode, bool extended)
{
    bool bit24 = extended;
    if (scanCode == kNumLockOrPause)
        bit24 = !bit24;
    return KeyNameText(static_cast<LONG>(static_cast<ULONG>(scanCode) << 16 | (bit24 ? 1UL << 24 : 0)), 20);
}

CString KeyCodeName(ULONG keyCode)
{
    const bool bit24 = (keyCode & kKeyCodeE0) != 0 || keyCode == kNumLockOrPause;
    return KeyNameText(static_cast<LONG>((keyCode & 0xFFFF) << 16 | (bit24 ? 1UL << 24 : 0)), 20);
}

bool ScanCodeFromHotKey(WORD hotKey, WORD* scanCode, bool* extended)
{
    const UINT virtualKey = LOBYTE(hotKey);
    if (virtualKey == 0)
        return false;
    if (virtualKey == VK_PAUSE) {
        *scanCode = kNumLockOrPause;
        *extended = true;
        return true;
    }
    const WORD scan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    if (scan == 0)
        return false;
    *scanCode = scan;
    *extended = scan != kNumLockOrPause && (HIBYTE(hotKey) & HOTKEYF_EXT) != 0;
    return true;
}

ULONG KeyCodeOf(WORD scanCode, bool extended)
{
    if (!extended)
        return scanCode;
    return scanCode | (scanCode == kNumLockOrPause ? kKeyCodeE1 : kKeyCodeE0);
}
