#include "skin/widgets/CAVIButton.h"

CAVIButton::CAVIButton()
{
    kind = GUIITEM_AVIBUTTON;
}

const MessageMap* CAVIButton::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_CREATE, &CAVIButton::OnCreate),
        MapReflectCommand(BN_CLICKED, &CAVIButton::OnClicked),
        MapReflectCommand(BN_DOUBLECLICKED, &CAVIButton::OnDoubleClicked),
    };
    static const MessageMap map = MakeMessageMap(CButton::GetMessageMap(), entries);
    return &map;
}

LRESULT CAVIButton::OnCreate(WPARAM, LPARAM)
{
    return Default() == -1 ? -1 : 0;
}

LRESULT CAVIButton::OnDoubleClicked(WPARAM, LPARAM)
{
    if (!m_animation.GetSafeHwnd()) {
        CRect rect = GetClientRect();
        rect.OffsetRect(1, 1);
        if (!m_animation.Create(WS_CHILD | WS_VISIBLE, rect, this, 0))
            return 0;
        m_animation.SendMessage(ACM_OPENW, reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)),
                                reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(m_videoPath)));
        m_animationOpen = TRUE;
        // The button's own erasing must not paint over the clip.
        ModifyStyle(0, WS_CLIPCHILDREN);
    }
    m_animation.Play(0, UINT(-1), 1);
    return 0;
}

BOOL CAVIButton::DrawItem(DRAWITEMSTRUCT*)
{
    // Before its first double click the button shows what the system draws for it; afterwards the
    // animation covers it and the button paints nothing of its own.
    return TRUE;
}
