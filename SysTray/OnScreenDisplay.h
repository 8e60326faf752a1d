#pragma once

#include "framework/CRect.h"
#include "framework/CString.h"

// The on-screen display: a profile's name in large green letters above the bottom-right corner of
// the primary monitor for two seconds, and a second window of DPI level columns. Both windows are
// transparent to the mouse, never take the focus and stay on top; they are made once, hidden.
class COnScreenDisplay
{
public:
    static constexpr UINT kShowMessage = 0x40C; // WM_OSD_SHOW
    static constexpr UINT_PTR kHideTimer = 101;
    static constexpr UINT kShowMs = 2000;
    static constexpr COLORREF kKeyColour = 0x00FF00;
    static constexpr COLORREF kTextColour = 0x00FA00;
    static constexpr int kTextLength = 255; // with the terminator

    COnScreenDisplay();
    // Ends the COM use that CreateOsdWindows began.
    ~COnScreenDisplay();
    COnScreenDisplay(const COnScreenDisplay&) = delete;
    COnScreenDisplay& operator=(const COnScreenDisplay&) = delete;

    void SetLevelCount(int levels);
    // S_OK when both windows exist.
    HRESULT CreateOsdWindows();

    void ShowProfileName(const CString& name);
    void ShowDpiOsdSingle(UINT level, LPCWSTR text);
    void ShowDpiOsdDual(UINT xLevel, LPCWSTR xText, UINT yLevel, LPCWSTR yText);
    void SetDpiMaximum(LONG maximum);
    LONG GetDpiMaximum() const;

private:
    bool m_comStarted = false;
};

// Pixels per point of a device context's horizontal resolution.
float OsdScale(int logPixelsX);
// The name's font height in pixels: 20 points.
int OsdFontHeight(float scale);
// The name's window on a monitor: full width less 10, lineHeight high, its bottom edge 50 pixels
// above the monitor's bottom edge.
CRect PlaceProfileOsd(const RECT& monitor, int lineHeight);
// The height of one line in the font: the character height and the room above it for the marks
// of capitals such as Ä and É, and below it for descenders.
int OsdLineHeight(HFONT font);
