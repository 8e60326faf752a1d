#pragma once

#include "framework/CImageList.h"
#include "framework/CListCtrl.h"
#include "framework/CToolTipCtrl.h"
#include "skin/GUIItem.h"
#include "skin/widgets/CXHeaderCtrl.h"

#include <map>
#include <vector>

class CBitmap;
class CDC;
class CFont;
class CListPanelItem;

// Notifications to the list's parent, sent; a pointer in lParam is a block on the sender's stack,
// valid during the call.
constexpr UINT WM_XLISTCTRL_APPCHANGED = 0x52D;   // wParam list window, lParam XLISTCTRLTEXT*
constexpr UINT WM_XLISTCTRL_CHECKCHANGED = 0x52E; // wParam list window, lParam XLISTCTRLCHECK*
constexpr UINT WM_XLISTCTRL_CLICKED = 0x5FC;      // wParam row key (-1 none), lParam list window
constexpr UINT WM_XLISTCTRL_DBLCLK = 0x604;       // wParam list window, lParam XLISTCTRLCELL*
constexpr UINT WM_XLISTCTRL_MENUCOMMAND = 0x608;  // wParam list window, lParam XLISTCTRLTEXT*

// A check box toggled: the row, the column index and the new state (1 checked, 0 unchecked).
struct XLISTCTRLCHECK
{
    int rowKey;
    int column;
    const BYTE* state;
};

// A double click: the row (-1 none) and the column index under the pointer.
struct XLISTCTRLCELL
{
    int rowKey;
    int column;
    int unused;
};

// A menu choice: the row, a column id (3 for a program) or 0, and a text (the program's full path,
// empty when removed; the chosen entry's text, NULL for no choice).
struct XLISTCTRLTEXT
{
    int rowKey;
    int column;
    LPCWSTR text;
};

// Cell kinds of a column (the skin's control kinds); only EDIT and FILEDIALOG columns show tips.
enum : int {
    kListCellIcon = 0,
    kListCellStatic = 1,
    kListCellEdit = 2,
    kListCellCombo = 3,
    kListCellCheckBox = 4,
    kListCellFileDialog = 5,
};

// The column that holds a row's program, and the check box that removing the program clears.
constexpr int kListProgramColumnId = 3;
constexpr int kListProgramCheckColumn = 4;

// One column of the list, kept under its column id.
struct XLISTCOLUMN
{
    int type = -1;
    CBitmap* unchecked = nullptr;
    CBitmap* checked = nullptr;
    CBitmap* mask = nullptr;
    BOOL exclusive = FALSE;
    int index = -1;
};

// One cell of a row; the row's colours live in its first cell.
struct XLISTCELL
{
    BOOL enabled = TRUE;
    BOOL bold = FALSE;
    COLORREF textColour = 0x00FF00;
    COLORREF backColour = 0x000000;
    COLORREF selTextColour = 0x00FF00;
    COLORREF selBackColour = 0x000000;
    int check = -1; // -1 no check box, 0 unchecked, 1 checked
    int rowKey = -1;
};

// The skinned report list (LISTCTRL): rows addressed by a key the page gives them, columns by the
// skin's column id; text and check-box cells drawn by the list, its own header, tooltips for
// cut-off texts, a skinned right-click menu and private notifications to the parent.
class CXListCtrl : public CListCtrl, public CGUIItem
{
public:
    static constexpr int kMaxColumns = 10;

    CXListCtrl();
    ~CXListCtrl() override;

    // The new column's index, or -1 for an 11th column, an id of -1 or one already present, or a
    // type of -1.
    int AddColumn(LPCWSTR text, int columnId, int type, int width, BOOL exclusive, CBitmap* unchecked, CBitmap* checked,
                  CBitmap* mask);
    // An empty row at index with its cells; the four colours are the row's. -1 on failure.
    int InsertRow(int index, COLORREF textColour, COLORREF backColour, COLORREF selTextColour, COLORREF selBackColour);
    BOOL SetRowKey(int row, int rowKey);
    BOOL SetCellText(int columnId, LPCWSTR text, int rowKey);
    BOOL SetCellCheck(int columnId, int state, int rowKey);
    int GetCellCheck(int columnId, int rowKey) const;
    void DeleteAllRows();
    // Sets the list's font, which its tips use too; the font is not owned.
    void SetListFont(CFont* font);

    int FindRow(int rowKey) const;
    int GetSelectedRowKey() const;
    int GetRowKey(int row) const;
    int GetColumnId(int columnIndex) const;
    int GetColumnIndex(int columnId) const;
    int GetColumnCount() const { return int(m_columns.size()); }

    BOOL SetRowColors(int row, COLORREF backColour, COLORREF selBackColour);
    void SetTextColor(COLORREF colour) { m_textColour = colour; }
    void SetSelTextColor(COLORREF colour) { m_selTextColour = colour; }
    void SetBkColor(COLORREF colour);
    void SetSelBkColor(COLORREF colour) { m_selBackColour = colour; }
    void SetOutlineColor(COLORREF colour) { CListCtrl::SetOutlineColor(colour); }

    // The right-click menu, not owned; NULL for none.
    void SetContextMenu(CListPanelItem* menu) { m_menu = menu; }

    int CountChecked(int columnId) const;
    // A header check box is the header item's image: 0 unchecked, 1 checked; -1 for an unknown
    // column or one without a header check box.
    int GetHeaderCheck(int columnId) const;
    BOOL SetHeaderCheck(int columnId, int state);
    void RedrawCell(int columnId, int row);

    // The tip a cell shows: its text when the column is an EDIT or FILEDIALOG column and the text
    // is wider than the column less 8 pixels; empty otherwise.
    CString GetTipText(int row, int columnIndex) const;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result) override;

    CXHeaderCtrl m_header;
    BYTE m_sorted = 0;
    CFont* m_tooltipFont = nullptr; // the list's font, not owned
    COLORREF m_textColour = 0xFFFFFF;
    COLORREF m_selTextColour = 0;
    COLORREF m_backColour = 0;
    COLORREF m_selBackColour = 0xFFFFFF;
    // The bar at the left edge of the selected row.
    COLORREF m_markColour = 0xFFFFFF;

protected:
    const MessageMap* GetMessageMap() const override;
    void PreSubclassWindow() override;
    LRESULT OnCreate(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnCustomDraw(WPARAM, LPARAM);
    LRESULT OnClick(WPARAM, LPARAM);
    LRESULT OnItemChanged(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonDblClk(WPARAM, LPARAM);
    LRESULT OnRButtonDown(WPARAM, LPARAM);

    // The program file for "$AssignApplication": TRUE with its full path when one was chosen.
    virtual BOOL ChooseProgram(CString* path);

    using Cells = std::vector<XLISTCELL>;
    Cells* RowCells(int row) const;
    XLISTCELL* Cell(int row, int columnIndex) const;
    const XLISTCOLUMN* Column(int columnId) const;
    const XLISTCOLUMN* ColumnAt(int columnIndex) const;
    void FreeRows();
    void SetUp();
    void SendToParent(UINT message, WPARAM w, LPARAM l) const;
    void UpdateHeaderCheck(int columnId);
    CRect CellRect(int row, int columnIndex) const;
    // The cell under point in a row; a check-box cell only within 6 pixels of its centre. -1 none.
    int CellAt(int row, POINT point) const;
    void ToggleCheck(int row, int columnIndex);
    void DrawCheckCell(CDC& dc, const CRect& cell, const XLISTCOLUMN& column, int state, COLORREF back) const;
    void DrawTextCell(CDC& dc, const CRect& cell, int row, int columnIndex, const XLISTCELL* first) const;
    void TrackTip(const MSG* msg);
    void RunMenuChoice(int row, LPCWSTR text);

    CListPanelItem* m_menu = nullptr;
    std::map<int, XLISTCOLUMN> m_columns;
    CImageList m_rowHeightImages;
    bool m_headerSubclassed = false;
    CToolTipCtrl m_tip;
    UINT_PTR m_tipTool = 0;
};
