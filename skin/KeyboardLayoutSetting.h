#pragma once

#include "framework/CString.h"
#include "skin/GUIItem.h"

// A Windows layout identifier as LoadKeyboardLayoutW takes it: eight hexadecimal digits, or empty.
// Anything else is refused when it is set, so that it never reaches the system's layout call. Held
// in place: a layout page lists hundreds of them.
class CLayoutId
{
public:
    CLayoutId() = default;
    CLayoutId(LPCWSTR text) { Set(text); }
    CLayoutId& operator=(LPCWSTR text)
    {
        Set(text);
        return *this;
    }

    bool IsEmpty() const { return m_text[0] == L'\0'; }
    LPCWSTR GetString() const { return m_text; }
    bool operator==(LPCWSTR text) const { return text && wcscmp(m_text, text) == 0; }
    bool operator!=(LPCWSTR text) const { return !(*this == text); }

private:
    void Set(LPCWSTR text)
    {
        m_text[0] = L'\0';
        if (!text || wcslen(text) != KL_NAMELENGTH - 1)
            return;
        for (int i = 0; i < KL_NAMELENGTH - 1; ++i) {
            const WCHAR c = text[i];
            if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F')))
                return;
        }
        wcscpy_s(m_text, text);
    }

    WCHAR m_text[KL_NAMELENGTH] = {};
};

// One keyboard layout of KeyboardLayout.xml: the Windows layout to activate and the skin page that
// draws the keyboard with that layout's key caps.
class CKeyboardLayoutSetting : public CGUIItem
{
public:
    CKeyboardLayoutSetting() = default;
    ~CKeyboardLayoutSetting() override = default;

    CLayoutId layoutId;
    CString keyPage; // file name of the key page, read from the xml folder like every page
};
