/*
 * Paints an edit box in a chosen colour by answering its reflected colour message with a brush and
 * matching text background.
 */
#include "mwtest/CColorEdit.h"

CColorEdit::CColorEdit() : m_background(GetSysColor(COLOR_BTNFACE))
{
    m_brush.CreateSolidBrush(m_background);
}

void CColorEdit::SetColor(COLORREF colour)
{
    m_background = colour;
    m_brush.CreateSolidBrush(colour);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

LRESULT CColorEdit::OnCtlColor(WPARAM dc, LPARAM)
{
    // Colours the cells behind the characters; the returned brush fills the rest, so both must
    // have the same colour.
    SetBkColor(reinterpret_cast<HDC>(dc), m_background);
    SetTextColor(reinterpret_cast<HDC>(dc), m_text);
    return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_brush));
}

const MessageMap* CColorEdit::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapReflectCtlColor(&CColorEdit::OnCtlColor),
    };
    static const MessageMap map = MakeMessageMap(CEdit::GetMessageMap(), entries);
    return &map;
}
