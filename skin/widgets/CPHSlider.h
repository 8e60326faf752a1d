#pragma once

#include "framework/CBitmap.h"
#include "framework/CToolTipCtrl.h"
#include "framework/CWnd.h"
#include "skin/GUIItem.h"

// A horizontal thumb that snaps to whole steps between a minimum and a maximum, kept within a cap
// range. It reports every change while dragged and once more on release.
class CPHSlider : public CWnd, public CGUIItem
{
public:
    CPHSlider();
    ~CPHSlider() override = default;

    // The pictures become the thumb's own and are deleted with it.
    BOOL Create(HBITMAP normal, CWnd* parent, HBITMAP over, BOOL makeRegion, int left, int top, int right, int bottom);
    void UpdateGeometry();
    void SetPosition(int value);
    void SetCapRange(int capMax, int capMin);
    void SetRange(int minimum, int maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void SetMargins(int left, int right)
    {
        m_leftMargin = left;
        m_rightMargin = right;
    }
    void SetLeftMargin(int left) { m_leftMargin = left; }
    // A disabled thumb ignores the mouse.
    void SetEnabled(BOOL enabled) { m_enabled = enabled; }
    // The text in the current language; ignored for NULL.
    void SetTooltipText(const CString* text);
    BOOL PreTranslateMessage(MSG* msg) override;
    int GetPosition() const { return m_position; }
    int GetCapMinimum() const { return m_capMinimum; }
    int GetCapMaximum() const { return m_capMaximum; }
    float GetPixelsPerStep() const { return m_pixelsPerStep; }
    // Where a thumb moved to value stands (window x, parent coordinates).
    int ThumbXFor(int value) const;
    // The value the pointer at x (parent coordinates) stands for, within the cap range. The same
    // value on release as during the drag, so a thumb at the right end keeps the maximum. With
    // no step width (minimum equal to maximum) it is the minimum.
    int ValueAt(int x) const;
    // Ends a drag as if the button went up with the pointer at x: moves the thumb there and
    // reports its value.
    void ReleaseAt(int x);

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return TRUE; }

    int PointerX(LPARAM l) const;
    int ClampPointer(int x) const;
    void Report() const;
    void EnsureToolTip();

    int m_stepCount = 0;
    int m_trackStart = 0;
    float m_pixelsPerStep = 0.0f;
    int m_thumbLeftmost = 0;
    int m_thumbRightmost = 0;
    int m_pointerLeftmost = 0;
    int m_pointerRightmost = 0;
    CToolTipCtrl m_toolTip;
    int m_position = 1;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_minimum = 1;
    int m_maximum = 32;
    int m_capMinimum = 1;
    int m_capMaximum = 32;
    CBitmap m_normal;
    CBitmap m_over;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;
    BOOL m_dragging = FALSE;
    BOOL m_hover = FALSE;
    RECT m_track{};
    POINT m_grab{};
    CWnd* m_parent = nullptr;
    BOOL m_enabled = FALSE;
};

// The window shape of a thumb picture: the picture's rectangle without every pixel of its top-left
// pixel's colour. The caller owns the region; NULL without a picture.
HRGN CreateThumbRegion(HBITMAP picture);
