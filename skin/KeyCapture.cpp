/*
 * Turns raw input and key messages into a KEYCAPTURE with codes, flags, state and a readable name,
 * and maps raw mouse transitions to button ids. Both capture functions get the name from
 * GetKeyDisplayName, which tries the key-cap table first and then the calls behind g_api. Raw
 * capture needs the same record on each call, because lastVirtualKey carries over between events.
 * LookupMouseButton finds nothing until FillMouseButtonMap has run.
 */
#include "skin/KeyCapture.h"

#include "skin/KeyCapNames.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/SkinVocabulary.h"

#include <map>

namespace {

// The wrappers give the system's calls, which use another calling convention on 32-bit Windows,
// the plain signatures KeyNameApi points to.
int SystemGetKeyNameText(LONG lParam, LPWSTR buffer, int size)
{
    return GetKeyNameTextW(lParam, buffer, size);
}

int SystemToUnicode(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int size, UINT flags)
{
    return ToUnicode(virtualKey, scanCode, keyState, buffer, size, flags);
}

UINT SystemMapVirtualKeyToChar(UINT virtualKey)
{
    // The layout is that of the calling thread, asked for anew on each call, so a switch of layout
    // takes effect at once.
    return MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_CHAR, GetKeyboardLayout(0));
}

SHORT SystemVkKeyScan(WCHAR ch)
{
    return VkKeyScanExW(ch, GetKeyboardLayout(0));
}

const KeyNameApi kSystemApi = {SystemGetKeyNameText, SystemToUnicode, SystemMapVirtualKeyToChar, SystemVkKeyScan};
const KeyNameApi* g_api = &kSystemApi;

constexpr UINT kVkBrazilKeypadDecimal = 0xC2;

// Keys whose WM_KEYDOWN a capturing window takes for itself, so the dialog does not act on them.
bool IsConsumedKeyDown(UINT vk)
{
    switch (vk) {
    case VK_BACK:
    case VK_TAB:
    case VK_PAUSE:
    case VK_CAPITAL:
    case VK_SPACE:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
    }
}

// The name on the key's cap: its legend, a language key translated by the current language, a line
// break of the cap shown as a blank. False for a key the tables leave to the system, and for a
// language key while no language is current.
bool KeyCapDisplayName(UINT virtualKey, UINT makeCode, BOOL extended, CString& name)
{
    // Pause arrives with its make code alone; its E1 prefix came in an event of its own.
    const BYTE prefix = virtualKey == VK_PAUSE ? 0xE1 : extended == 1 ? 0xE0 : 0;
    for (int i = 0; i < g_keyCapNameCount; ++i) {
        const KeyCapName& key = g_keyCapNames[i];
        // Both parts must match: left and right Ctrl share make code 0x1D and differ only in the
        // prefix 0xE0.
        if (key.makeCode != (makeCode & 0xFF) || key.prefix != prefix)
            continue;
        CString text = key.legend;
        if (key.legend[0] == L'$') {
            const CLangTable* table = GetCurrentLangTable();
            // The entry matched, but without a translation the caller goes on to the system's
            // name.
            if (!table || !table->Translate(key.legend, &text))
                return false;
        }
        // The legend holds a backslash and an n as two characters, not a real line break.
        text.Replace(L"\\n", L" ");
        name = text;
        return true;
    }
    return false;
}

std::map<USHORT, MouseButton>& MouseButtons()
{
    static std::map<USHORT, MouseButton> map;
    return map;
}

} // namespace

void SetKeyNameApi(const KeyNameApi* api)
{
    // Only the pointer is kept, so the caller's table must live until another is installed.
    g_api = api ? api : &kSystemApi;
}

BOOL GetKeyDisplayName(UINT virtualKey, CString& name, UINT makeCode, BOOL extended)
{
    if (KeyCapDisplayName(virtualKey, makeCode, extended, name))
        return TRUE;
    // GetKeyNameText expects the lParam of a key message: scan code from bit 16, extended flag in
    // bit 24. Right Ctrl, 0x1D extended, gives 0x011D0000.
    LONG lParam = LONG(makeCode << 16);
    // Num Lock needs the bit even when its event lacks it, since plain 0x45 is named as Pause.
    if (extended == 1 || virtualKey == VK_NUMLOCK || virtualKey == kVkBrazilKeypadDecimal)
        lParam |= 1 << 24;
    WCHAR buffer[40] = {};
    int length = g_api->getKeyNameText(lParam, buffer, int(std::size(buffer)));
    if (length > 0) {
        // At most 39 characters are taken, whatever length the call reports, so the read stays
        // inside the buffer.
        name = CString(buffer, length < int(std::size(buffer)) ? length : int(std::size(buffer)) - 1);
        return TRUE;
    }
    if (LPCWSTR label = GetKeyLabel(virtualKey)) {
        name = label;
        return TRUE;
    }
    // With no key down the result is the unshifted character, whatever the user is holding.
    const BYTE noKeysDown[256] = {};
    WCHAR ch[2] = {};
    if (g_api->toUnicode(virtualKey, makeCode, noKeysDown, ch, 2, 0) > 0) {
        // The whole character: key caps of Cyrillic, Greek or Thai layouts lie outside one byte.
        WCHAR c = ch[0];
        if (c >= L'a' && c <= L'z')
            c = WCHAR(c - L'a' + L'A');
        name = CString(c);
    } else {
        // A dead key (negative result) or a key without a character (0) ends with an empty name,
        // and the function still returns TRUE.
        name.Empty();
    }
    return TRUE;
}

BOOL CaptureKeyFromRawInput(KEYCAPTURE& record, const RAWKEYBOARD* raw)
{
    if (!raw)
        return FALSE;
    record.flags = 0;
    record.zero = 0;
    record.makeCode = record.lastMakeCode = raw->MakeCode;
    // 255 means the event has no virtual key, so the previous one stands in. Pause relies on this:
    // its E1 event brings VK_PAUSE and is not kept, then make code 0x45 follows with 255.
    record.virtualKey = raw->VKey == 255 ? record.lastVirtualKey : raw->VKey;
    record.lastVirtualKey = record.virtualKey;
    const bool e0 = (raw->Flags & RI_KEY_E0) != 0;
    if (e0)
        record.flags |= kKeyFlagExtended;
    record.state = (raw->Flags & RI_KEY_BREAK) ? kKeyStateReleased : kKeyStatePressed;
    GetKeyDisplayName(record.virtualKey, record.name, record.makeCode, e0);
    // E0 with no virtual key is the system's fake shift around extended keys; E1 is Pause's prefix.
    return raw->MakeCode != 0 && !(raw->Flags & RI_KEY_E1) && !(e0 && raw->VKey == 255);
}

BOOL CaptureKeyFromMessage(const MSG* message, KEYCAPTURE& record)
{
    if (!message)
        return TRUE;
    bool pressed;
    switch (message->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Bit 30 is set when the key was already down, so this is auto-repeat: it is consumed and
        // the record keeps the first press.
        if (message->lParam & (1 << 30))
            return TRUE;
        pressed = true;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: pressed = false; break;
    default: return TRUE;
    }
    record.lastVirtualKey = LOWORD(message->wParam);
    // Releases and Alt combinations are recorded too, but the caller is told to let them pass.
    const BOOL consume = message->message == WM_KEYDOWN && IsConsumedKeyDown(record.lastVirtualKey);

    record.name.Empty();
    record.lastMakeCode = WORD((message->lParam >> 16) & 0xFF);
    const bool extended = (message->lParam & (1 << 24)) != 0;
    // Messages name Ctrl, Alt and Shift without a side. The extended bit tells the sides of Ctrl
    // and Alt apart; for Shift the make code does.
    switch (record.lastVirtualKey) {
    case VK_CONTROL: record.lastVirtualKey = extended ? VK_RCONTROL : VK_LCONTROL; break;
    case VK_MENU: record.lastVirtualKey = extended ? VK_RMENU : VK_LMENU; break;
    case VK_SHIFT:
        if (record.lastMakeCode == 0x2A)
            record.lastVirtualKey = VK_LSHIFT;
        else if (record.lastMakeCode == 0x36)
            record.lastVirtualKey = VK_RSHIFT;
        break;
    case VK_RETURN:
        // Keypad Enter differs from the main one only by the extended bit; the record marks it
        // with VK_SEPARATOR.
        if (extended)
            record.lastVirtualKey = VK_SEPARATOR;
        break;
    default: break;
    }
    record.makeCode = record.lastMakeCode;
    record.virtualKey = record.lastVirtualKey;
    record.flags = 0;
    record.zero = 0;
    record.state = pressed ? kKeyStatePressed : kKeyStateReleased;
    if (extended)
        record.flags |= kKeyFlagExtended;
    // Bit 29 is set while Alt is held.
    if (message->lParam & (1 << 29))
        record.flags |= kKeyFlagAlt;

    const signed char ch = static_cast<signed char>(g_api->mapVirtualKeyToChar(record.virtualKey));
    const SHORT scan = g_api->vkKeyScan(WCHAR(ch));
    // The high byte holds the modifiers the layout needs to type the character, not the keys held:
    // 1 is Shift, 2 Ctrl, 4 Alt.
    const BYTE shiftState = HIBYTE(scan);
    if (shiftState & 1)
        record.flags |= kKeyFlagShift;
    if (shiftState & 2)
        record.flags |= kKeyFlagCtrl;
    if (shiftState & 4)
        record.flags |= kKeyFlagAlt;

    GetKeyDisplayName(record.virtualKey, record.name, record.makeCode, extended);
    return consume;
}

void FillMouseButtonMap()
{
    auto& map = MouseButtons();
    if (!map.empty())
        return;
    map[RI_MOUSE_LEFT_BUTTON_DOWN] = {1, kKeyStatePressed};
    map[RI_MOUSE_LEFT_BUTTON_UP] = {1, kKeyStateReleased};
    map[RI_MOUSE_RIGHT_BUTTON_DOWN] = {2, kKeyStatePressed};
    map[RI_MOUSE_RIGHT_BUTTON_UP] = {2, kKeyStateReleased};
    map[RI_MOUSE_MIDDLE_BUTTON_DOWN] = {3, kKeyStatePressed};
    map[RI_MOUSE_MIDDLE_BUTTON_UP] = {3, kKeyStateReleased};
    // The ids are not consecutive: buttons 4 and 5 get 25 and 26.
    map[RI_MOUSE_BUTTON_4_DOWN] = {25, kKeyStatePressed};
    map[RI_MOUSE_BUTTON_4_UP] = {25, kKeyStateReleased};
    map[RI_MOUSE_BUTTON_5_DOWN] = {26, kKeyStatePressed};
    map[RI_MOUSE_BUTTON_5_UP] = {26, kKeyStateReleased};
}

MouseButton LookupMouseButton(USHORT buttonFlags)
{
    auto& map = MouseButtons();
    // The whole word must match: left and right pressed together give 0x0001 | 0x0004 = 0x0005,
    // which is not in the map.
    auto it = map.find(buttonFlags);
    return it == map.end() ? MouseButton{} : it->second;
}
