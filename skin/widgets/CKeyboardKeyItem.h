#pragma once

#include "skin/SkinAttributes.h"
#include "skin/widgets/CBitmapBtn.h"

struct KeyRecord;

// Sent to the key's owner window, with lParam = the key's skin item id.
constexpr UINT WM_KEYITEM_HOVER = 0x720;
constexpr UINT WM_KEYITEM_CLICKED = 0x721;

// One key of the on-screen keyboard (KBDKEY): a check-box button bound to a key of the keyboard
// definition, labelled with the key's name, that reports hover and clicks to its owner. It never
// latches by itself: the page decides which key is down or selected.
class CKeyboardKeyItem : public CBitmapBtn
{
public:
    CKeyboardKeyItem();
    ~CKeyboardKeyItem() override = default;

    // Keeps a copy of the key's close-up pictures for the assignment display; NULL leaves it.
    void SetBitmapInfo(const STATEBITMAPSET* info);
    const STATEBITMAPSET& GetBitmapInfo() const { return m_bitmapInfo; }
    // Binds the key to record (NULL changes nothing) and takes its codes and virtual key from it,
    // and its label unless the key has one; the label becomes the tooltip.
    void InitFromKeyDef(const KeyRecord* record);
    const KeyRecord* GetKeyDef() const { return m_keyDef; }
    // The name the key shows; repaints when it changes.
    void SetLabel(const CString& label);
    const CString& GetLabel() const { return m_label; }
    int GetVirtualKey() const { return m_virtualKey; }
    int GetScanCode() const { return m_scanCode; }
    bool IsExtended() const { return m_extended; }
    // The page's selection mark; repaints when it changes.
    void SetSelected(bool selected);

    BOOL DrawItem(DRAWITEMSTRUCT* dis) override;

    // Which picture a key of these states shows: a disabled key never shows the disabled one.
    static Face ChooseKeyFace(BOOL disabled, BOOL hover, bool selected, BOOL down);

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnKeyMouseMove(WPARAM, LPARAM);
    LRESULT OnKeyLButtonDown(WPARAM, LPARAM);

    const KeyRecord* m_keyDef = nullptr;
    CString m_label;
    int m_virtualKey = -1;
    int m_scanCode = -1;
    bool m_extended = false;
    bool m_selected = false;
    STATEBITMAPSET m_bitmapInfo;
};
