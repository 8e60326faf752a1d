#pragma once

#include "framework/CBrush.h"
#include "framework/CEdit.h"

// A read-only edit box that shows a colour as its background.
class CColorEdit : public CEdit
{
public:
    CColorEdit();

    void SetColor(COLORREF colour);

protected:
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnCtlColor(WPARAM dc, LPARAM);

    CBrush m_brush;
    COLORREF m_background;
    COLORREF m_text = RGB(0, 0, 0);
};
