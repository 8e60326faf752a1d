#pragma once

#include "framework/CBitmap.h"
#include "framework/CWnd.h"
#include "skin/GUIItem.h"

// A horizontal fill bar whose level (minimum 0 to maximum 10) is dragged with the mouse.
class CDMarker : public CWnd, public CGUIItem
{
public:
    CDMarker();
    ~CDMarker() override = default;

    BOOL Create(RECT rect, int itemId, CWnd* parent);
    void SetPictures(CBitmap* background, CBitmap* fill, int left, int top, int right, int bottom);
    int GetValue() const { return m_value; }

    // The value the pointer at x (parent coordinates) stands for in rect; the minimum when the
    // rectangle has no width.
    static int ValueAt(int x, const RECT& rect, int minimum, int maximum);
    // How many pixels of the fill picture value shows; none when minimum equals maximum.
    static int FillWidth(int value, const RECT& rect, int minimum, int maximum);

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);

    int PointerValue(LPARAM l) const;

    CBitmap m_background;
    CBitmap m_fill;
    BOOL m_dragging = FALSE;
    RECT m_rect{};
    POINT m_grab{};
    CWnd* m_parent = nullptr;
    int m_minimum = 0;
    int m_maximum = 10;
    int m_value = 0;
    BOOL m_enabled = FALSE;
};
