#pragma once

#include "framework/CBitmap.h"
#include "framework/CStatic.h"
#include "framework/CToolTipCtrl.h"
#include "skin/GUIItem.h"

#include <vector>

class CDC;
class CFont;

// Sent (not posted) to the parent when a stage is selected: wParam is the stage number, lParam the
// window's skin item id.
constexpr UINT WM_DPISTAGE_SELECTED = 0x5F4;

// A text of a DPI stage from its page: HEADING, DPI, DPIX, DPIY, X or Y.
struct DPISTAGETEXT
{
    CString name;
    CString text;
    RECT rect;
};

// A picture of a DPI stage from its page: DPIFRAME, DPIFRAMESELECTED, DPIWIN, DPIWINX or DPIWINY.
struct DPISTAGEPICTURE
{
    CString name;
    CBitmap* bitmap; // the resource cache's
    RECT rect;
};

// One DPI stage of a pointing device (DPISTAGEWINDOW): a framed tile with a heading and either one
// DPI value or separate X and Y values in small value windows. The first click selects it and
// tells the parent. It paints only while its owner has switched painting on.
class CDPIStageWindow : public CStatic, public CGUIItem
{
public:
    explicit CDPIStageWindow(int stageNumber);
    ~CDPIStageWindow() override = default;

    // Takes its texts and pictures by name; others have no effect. FALSE when the window cannot
    // be made.
    BOOL Create(const CRect& rect, CWnd* parent, const std::vector<DPISTAGETEXT>& texts,
                const std::vector<DPISTAGEPICTURE>& pictures);
    // Translated; its first backslash-n becomes a line break.
    void SetHeading(const CString& text);

    BOOL PreTranslateMessage(MSG* msg) override;

    int GetStageNumber() const { return m_stageNumber; }
    bool IsSelected() const { return m_selected; }
    const CString& GetHeading() const { return m_heading; }

    // Set by an owner that shows the stage; the look repaints when it changes.
    void SetClickable(bool clickable) { m_clickable = clickable; }
    void SetPainting(bool painting);
    // Separate X and Y values instead of one DPI value.
    void SetXYMode(bool xyMode);
    void SetValues(int dpi, int x, int y);

    // Set by the skin.
    CFont* m_font = nullptr;   // the page's; NULL for the default font
    COLORREF m_textColour = 0; // 0 for 0xFEFEFE
    UINT m_textFormat = DT_SINGLELINE | DT_VCENTER;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);

    struct Part
    {
        CBitmap picture;
        RECT rect{};
    };
    struct Label
    {
        CString text;
        RECT rect{};
    };
    void Paint(CDC* dc);
    // A value window's picture (the selected look for a selected stage) and its value in it.
    void PaintValue(CDC* dc, const Part& window, int value, CString* shown, bool blackFill);

    bool m_clickable = true;
    bool m_painting = false;
    bool m_xyMode = false;
    int m_dpi = 0;
    int m_x = 0;
    int m_y = 0;
    Part m_frame;
    Part m_selectedFrame;
    Part m_valueWindow;
    Part m_xWindow;
    Part m_yWindow;
    CString m_heading;
    Label m_headingText;
    Label m_dpiLabel;
    Label m_xLabel;
    Label m_yLabel;
    Label m_dpiXLabel;
    Label m_dpiYLabel;
    CString m_dpiText = L"0";
    CString m_xText = L"0";
    CString m_yText = L"0";
    bool m_selected = false;
    HWND m_previousFocus = nullptr;
    int m_stageNumber;
    CToolTipCtrl m_toolTip;
};
