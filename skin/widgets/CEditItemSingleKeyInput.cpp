/*
 * Both input paths work on a copy of the key record and commit it only once the capture function
 * has accepted the key. WM_INPUT goes through OnInput to TakeRawKey, while PreTranslateMessage
 * handles WM_KEYDOWN and WM_KEYUP. Each path ends in ShowKeyName, so the text follows the
 * committed record.
 */
#include "skin/widgets/CEditItemSingleKeyInput.h"

#include "skin/RawInputRegistration.h"

#include <vector>

CEditItemSingleKeyInput::CEditItemSingleKeyInput()
{
    kind = GUIITEM_SINGLEKEYEDIT;
}

CEditItemSingleKeyInput::~CEditItemSingleKeyInput()
{
    GetRawInputRegistration().Unregister();
}

const MessageMap* CEditItemSingleKeyInput::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_INPUT, &CEditItemSingleKeyInput::OnInput),
    };
    static const MessageMap map = MakeMessageMap(CEditItem::GetMessageMap(), entries);
    return &map;
}

LRESULT CEditItemSingleKeyInput::OnInput(WPARAM, LPARAM l)
{
    HRAWINPUT input = reinterpret_cast<HRAWINPUT>(l);
    UINT size = 0;
    // The call without a buffer returns 0 and only reports the bytes needed; the second call fills
    // a buffer of that size.
    if (GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) == 0 && size > 0) {
        std::vector<BYTE> buffer(size);
        if (GetRawInputData(input, RID_INPUT, buffer.data(), &size, sizeof(RAWINPUTHEADER)) != UINT(-1)) {
            const auto* raw = reinterpret_cast<const RAWINPUT*>(buffer.data());
            if (raw->header.dwType == RIM_TYPEKEYBOARD)
                TakeRawKey(raw->data.keyboard);
        }
    }
    // Default runs even for an accepted key, because the system needs it to clean up after
    // foreground raw input.
    return Default();
}

BOOL CEditItemSingleKeyInput::TakeRawKey(const RAWKEYBOARD& raw)
{
    KEYCAPTURE candidate = m_capture;
    if (!CaptureKeyFromRawInput(candidate, &raw))
        return FALSE;
    m_capture = candidate;
    ShowKeyName(m_capture.name);
    return TRUE;
}

BOOL CEditItemSingleKeyInput::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)
        return FALSE;
    KEYCAPTURE candidate = m_capture;
    // A true result consumes the message and drops the candidate, so the shown key stays.
    if (CaptureKeyFromMessage(msg, candidate))
        return TRUE;
    m_capture = candidate;
    ShowKeyName(m_capture.name);
    return FALSE;
}

void CEditItemSingleKeyInput::ShowKeyName(const CString& name)
{
    const UINT savedLimit = GetLimitText();
    // An empty name passes 0, which an edit control takes as its largest limit.
    LimitText(name.GetLength());
    SetSel(0, -1);
    ReplaceSel(name);
    LimitText(int(savedLimit));
}
