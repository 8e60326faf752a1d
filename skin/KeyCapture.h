#pragma once

#include "framework/CString.h"

#include <windows.h>

// Flags of a captured key.
constexpr BYTE kKeyFlagExtended = 0x01;
constexpr BYTE kKeyFlagAlt = 0x02;
constexpr BYTE kKeyFlagCtrl = 0x04;
constexpr BYTE kKeyFlagShift = 0x08;

// Key states as the macro events store them.
constexpr BYTE kKeyStatePressed = 0xFF;
constexpr BYTE kKeyStateReleased = 1;

// One captured key. The first eight bytes are the key part of a macro key event.
struct KEYCAPTURE
{
    WORD makeCode = 0;
    WORD virtualKey = 0;
    BYTE state = 0;
    BYTE flags = 0;
    WORD zero = 0;
    CString name;
    WORD lastVirtualKey = 0; // kept between captures
    WORD lastMakeCode = 0;
};

// The system calls behind key names; tests put their own in place to reach every fallback.
struct KeyNameApi
{
    int (*getKeyNameText)(LONG lParam, LPWSTR buffer, int size);
    int (*toUnicode)(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int size, UINT flags);
    UINT (*mapVirtualKeyToChar)(UINT virtualKey);
    SHORT (*vkKeyScan)(WCHAR ch);
};
// Installs api, or the system's calls for NULL.
void SetKeyNameApi(const KeyNameApi* api);

// The readable name of a key: the name on its cap where the key tables give one, else the system's
// name, else the short label, else its character.
BOOL GetKeyDisplayName(UINT virtualKey, CString& name, UINT makeCode, BOOL extended);

// Fills record from raw keyboard input; TRUE when the key is one to keep.
BOOL CaptureKeyFromRawInput(KEYCAPTURE& record, const RAWKEYBOARD* raw);
// Fills record from a key message; TRUE when the caller should consume the message.
BOOL CaptureKeyFromMessage(const MSG* message, KEYCAPTURE& record);

struct MouseButton
{
    int id = 0;
    BYTE state = 0;
};
void FillMouseButtonMap();
// The button of a raw mouse button-flag word; {0, 0} for none or for several transitions at once.
MouseButton LookupMouseButton(USHORT buttonFlags);
