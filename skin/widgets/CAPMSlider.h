#pragma once

#include "framework/CBitmap.h"
#include "framework/CWnd.h"
#include "skin/GUIItem.h"

#include <vector>

class CPHSlider;

// The action-per-minute slider (HSLIDERMAPM): a track divided into coloured bands by stage thumbs,
// the track picture blended over the bands. A click reports the band under the pointer; thumb
// reports are passed on to the owner and to the parent.
class CAPMSlider : public CWnd, public CGUIItem
{
public:
    CAPMSlider();
    ~CAPMSlider() override;

    // The thumb pictures stay the caller's; each thumb gets copies of its own.
    BOOL Create(CWnd* parent, CBitmap* source, HBITMAP normalThumb, HBITMAP overThumb, int left, int top, int right,
                int bottom);
    // Adds a stage thumb at the right of the others, with the slider's range and one more band,
    // black until coloured. NULL when its window cannot be made.
    CPHSlider* AddThumb(int thumbId);

    void SetDefaultStages();
    void SetTickerCapRanges();
    void RemoveTickerCapRanges();
    // Greys from black upwards, one for every band.
    void SetGreyBandColours();

    int GetThumbCount() const { return int(m_thumbs.size()); }
    CPHSlider* GetThumb(int index) const;
    const std::vector<COLORREF>& GetBandColours() const { return m_bandColours; }
    // The band a click at x (client coordinates) falls in: how many leading thumbs stand at or
    // before the value under x.
    int BandAt(int x) const;
    // The left and right x of band index in the client area.
    void BandBounds(int index, int* left, int* right) const;

    bool m_removeCaps = false; // every thumb may use the whole range instead of being held by its neighbours
    BYTE m_blendAlpha = 50;    // how strongly the track picture covers the bands

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return TRUE; }
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnSliderPosChanged(WPARAM, LPARAM);

    // Where the boundary of a thumb at position stands, in client x.
    int Edge(int position) const;
    void ApplyCapRanges();

    std::vector<COLORREF> m_bandColours;
    std::vector<CPHSlider*> m_thumbs;
    HBITMAP m_normalThumb = nullptr; // not owned
    HBITMAP m_overThumb = nullptr;   // not owned
    CBitmap m_trackPicture;
    RECT m_track{};
    CWnd* m_parent = nullptr;
    int m_minimum = 1;
    int m_maximum = 32;
};
