/*
 * Turns a keyboard definition record into a scan code, a virtual key and a label, then draws the
 * key from its label and its hover, selected and down states. Mouse moves and left presses are
 * sent to the owner first and handed to the base button afterwards, so the owner has already
 * reacted when the base handler runs.
 */
#include "skin/widgets/CKeyboardKeyItem.h"

#include "skin/KeyboardDef.h"
#include "skin/LanguageState.h"
#include "skin/widgets/ChangeValue.h"

#include <iterator>

CKeyboardKeyItem::CKeyboardKeyItem()
{
    kind = GUIITEM_KEYBOARDKEY;
    m_checkBox = TRUE;
    m_down = FALSE;
    m_togglesOnClick = false;
}

const MessageMap* CKeyboardKeyItem::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_MOUSEMOVE, &CKeyboardKeyItem::OnKeyMouseMove),
        MapMessage(WM_LBUTTONDOWN, &CKeyboardKeyItem::OnKeyLButtonDown),
    };
    static const MessageMap map = MakeMessageMap(CBitmapBtn::GetMessageMap(), entries);
    return &map;
}

void CKeyboardKeyItem::SetBitmapInfo(const STATEBITMAPSET* info)
{
    if (info)
        m_bitmapInfo = *info;
}

void CKeyboardKeyItem::InitFromKeyDef(const KeyRecord* record)
{
    if (!record)
        return;
    m_keyDef = record;
    m_scanCode = record->keyCode;
    m_extended = record->keyFlag == 1;
    HKL layout = GetCurrentLangTable() ? GetKeyboardLayout(0) : nullptr;
    // The result is 0 when the scan code has no virtual key, whereas -1 means that no record was
    // ever bound.
    m_virtualKey = int(MapVirtualKeyExW(UINT(m_scanCode) & 0xFFFF, MAPVK_VSC_TO_VK_EX, layout));
    if (m_label.IsEmpty()) {
        static const int numLockId = HashString(L"Num Lock");
        // Num Lock is asked for with the extended bit whatever its own flag says, because Windows
        // names scan code 0x45 Pause without it.
        const bool extendedName = m_extended || record->keyId == numLockId || record->number2 == 0x55;
        // Laid out like the lParam of a key message, with the scan code in bits 16 to 23 and the
        // extended flag in bit 24: an extended 0x1D gives 0x11D0000.
        const LONG param = LONG((UINT(m_scanCode) & 0xFF) << 16) | (extendedName ? (1 << 24) : 0);
        WCHAR name[256] = {};
        if (GetKeyNameTextW(param, name, int(std::size(name))) >= 1)
            m_label = name;
    }
    // Doubled because Windows text drawing takes a single ampersand as the mark of an underlined
    // letter.
    if (m_label.CompareNoCase(L"&") == 0)
        m_label = L"&&";
    SetToolTipText(m_label);
}

void CKeyboardKeyItem::SetLabel(const CString& label)
{
    if (ChangeValue(&m_label, label))
        Invalidate(FALSE);
}

void CKeyboardKeyItem::SetSelected(bool selected)
{
    if (ChangeValue(&m_selected, selected))
        Invalidate(FALSE);
}

CBitmapBtn::Face CKeyboardKeyItem::ChooseKeyFace(BOOL disabled, BOOL hover, bool selected, BOOL down)
{
    // Hover and selection win over down, but only on an enabled key: a disabled key that is
    // hovered and down shows FaceDown.
    if (!disabled && (hover || selected))
        return FaceOver;
    return down ? FaceDown : FaceNormal;
}

BOOL CKeyboardKeyItem::DrawItem(DRAWITEMSTRUCT* dis)
{
    const BOOL disabled = (dis->itemState & ODS_DISABLED) != 0;
    const BOOL pressed = (dis->itemState & ODS_SELECTED) != 0;
    const Look colourLook{FALSE, TRUE, m_down, pressed, disabled, m_hover};
    Paint(dis, FaceBitmap(ChooseKeyFace(disabled, m_hover, m_selected, m_down)),
          m_label.IsEmpty() ? m_caption : m_label, m_textColours[ChooseColour(colourLook)], false);
    return TRUE;
}

LRESULT CKeyboardKeyItem::OnKeyMouseMove(WPARAM w, LPARAM l)
{
    ::SendMessageW(GetOwner(), WM_KEYITEM_HOVER, 0, id);
    return OnMouseMove(w, l);
}

LRESULT CKeyboardKeyItem::OnKeyLButtonDown(WPARAM w, LPARAM l)
{
    ::SendMessageW(GetOwner(), WM_KEYITEM_CLICKED, 0, id);
    return OnLButtonDown(w, l);
}
