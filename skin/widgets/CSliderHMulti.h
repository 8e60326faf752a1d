#pragma once

#include "framework/CBitmap.h"
#include "framework/CWnd.h"
#include "skin/GUIItem.h"
#include "skin/widgets/CPHSlider.h"

// A horizontal track owning several thumbs (an array made with new[]); it passes their reports on
// to its owner and to its parent, and a click on the track moves the first thumb there.
class CSliderHMulti : public CWnd, public CGUIItem
{
public:
    CSliderHMulti(CPHSlider* thumbs, int count);
    ~CSliderHMulti() override;

    BOOL Create(CWnd* parent, HBITMAP sizeSource, int left, int top, int right, int bottom);
    void SetPicture(CBitmap* source, int left, int top, int right, int bottom);
    void SetLeftMargin(int left);
    void SetMargins(int left, int right);
    // Whether the track and its thumbs take the mouse.
    void SetEnabled(BOOL enabled);
    CPHSlider* GetThumb(int index) const { return index >= 0 && index < m_count ? &m_thumbs[index] : nullptr; }
    int GetThumbCount() const { return m_count; }

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnCreate(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return TRUE; }
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnSliderPosChanged(WPARAM, LPARAM);

    BOOL m_enabled = TRUE;
    CBitmap m_picture;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    RECT m_track{};
    CWnd* m_parent = nullptr;
    CPHSlider* m_thumbs;
    int m_count;
};
