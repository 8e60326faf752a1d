#pragma once

#include "framework/CBitmap.h"
#include "framework/CFont.h"
#include "framework/CImageList.h"
#include "framework/CListCtrl.h"
#include "skin/widgets/MacroEvent.h"
#include "skin/GUIItem.h"
#include "skin/KeyCapture.h"
#include "skin/widgets/CMacroRecorder.h"
#include "skin/widgets/CMacroReplay.h"

#include <map>

class CListPanelItem;
class CVScrollBar;

// Notifications to the list's parent, sent with wParam 0 and lParam the list's skin item id.
constexpr UINT WM_MACRODISPLAY_CHANGED = 0x6BC;  // the user changed the events
constexpr UINT WM_MACRODISPLAY_EDITKEY = 0x6BD;  // "$Edit" on a key row: the parent picks another key
constexpr UINT WM_MACRODISPLAY_PLAYDONE = 0x6BE; // a replay has ended and the list is empty

// List-column ids of the two columns.
constexpr int LCITEM_MCREVENT_ICON = 5;
constexpr int LCITEM_MCREVENT_DESCRIP = 6;

// The events of one macro as a skinned two-column list (an icon, a description) with a scroll bar
// of its own (MACRODISPLAY). Editable lists record key and mouse-button transitions from raw input
// and are edited through a context menu and an in-place delay edit; read-only lists show a macro
// and replay it at its recorded pace.
class CMacroDisplayItem : public CListCtrl, public CGUIItem
{
public:
    CMacroDisplayItem(int maximum, bool readOnly);
    ~CMacroDisplayItem() override;

    // Creates the list in rect less the scroll bar's strip at the right, and the scroll bar (owned
    // by the list) in that strip. FALSE when the list or the scroll bar cannot be made.
    BOOL Create(CVScrollBar* scrollBar, const RECT& rect, CWnd* parent, UINT id);
    // Copies the six event icons; a NULL source leaves that icon empty.
    void SetEventBitmaps(CBitmap* keyDown, CBitmap* keyUp, CBitmap* delay, CBitmap* delaySelected, CBitmap* mouse,
                         CBitmap* mouseSelected);
    // The new column's index; -1 for an id or kind of -1, an id already present, or a third column.
    // format: 0 left, 1 right, 2 centre.
    int AddColumn(int columnId, int imageKind, int format, int width);

    // The new recording state; FALSE without change in read-only mode or when raw input cannot be
    // registered for the list.
    bool ToggleRecording();
    void ClearEvents();
    // Shows events in place of the list's; FALSE for NULL or while recording, else whether the
    // list holds a row.
    bool SetEvents(const MacroEventVector* events);
    // Read-only lists: replays events (which must outlive the replay) at their pace.
    void StartPlayback(const MacroEventVector* events);
    // Puts event in place of the event at index; FALSE in read-only mode, for an index outside the
    // events or an event of no known type.
    bool ReplaceEvent(int index, const MACROEVENT& event);
    const MacroEventVector& GetEvents() const { return m_events; }
    int GetSelectedIndex() const;
    void ClearSelection();
    // Shows or hides the scroll bar and the list.
    void ShowItem(int showCommand);

    bool IsRecording() const { return m_recorder.IsRecording(); }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsEditing() const { return m_editing; }
    int GetMaximum() const { return m_maximum; }
    CVScrollBar* GetScrollBar() const { return m_scrollBar; }
    // The list-column id of a column index; -1 for none.
    int GetColumnItemId(int columnIndex) const;
    // A cell's bounds; column 0 ends where column 1 starts. FALSE for no such row or column.
    bool GetCellRect(int row, int columnIndex, RECT* rect) const;

    // The delay rule of the next recording.
    void SetIgnoreDelays(bool ignore) { m_ignoreDelays = ignore; }
    void SetUseDefaultDelay(bool use) { m_useDefaultDelay = use; }
    // Also the delay "$InsertDelay" inserts.
    void SetDefaultDelay(DWORD delay) { m_defaultDelay = delay; }
    // Clicks on this window are not recorded; NULL for none.
    void SetExcludedWindow(CWnd* window) { m_excludedWindow = window; }
    // No separator line beside the scroll bar; repaints the list, erased, when it changes.
    void SetScrollBarDisabled(bool disabled);
    // The context menus of key and delay rows and of mouse rows, not owned; NULL for none.
    void SetMenus(CListPanelItem* keyMenu, CListPanelItem* mouseMenu);
    // Shown (a language key or a text) while the list has no rows; repaints the list, erased, when
    // it changes.
    void SetEmptyNote(const CString& note);

    BOOL PreTranslateMessage(MSG* msg) override;

    // Set by the skin.
    CFont* m_font = nullptr; // not owned; its bold copy draws the descriptions
    COLORREF m_textColour = 0xFFFFFF;
    COLORREF m_selTextColour = 0x000000;
    COLORREF m_backColour = 0x000000;
    COLORREF m_selBackColour = 0xFFFFFF;
    COLORREF m_borderColour = 0xFFFFFF;
    int m_borderWidth = 1;

    KEYCAPTURE m_keyCapture;    // the last key seen
    MouseButton m_mouseCapture; // the last mouse-button transition seen

protected:
    enum IconKey {
        kIconKeyDown,
        kIconKeyUp,
        kIconDelay,
        kIconDelaySelected,
        kIconMouse,
        kIconMouseSelected,
        kIconCount
    };

    struct Column
    {
        int imageKind;
        int index;
        int format;
    };

    const MessageMap* GetMessageMap() const override;
    LRESULT OnCustomDraw(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnNcCalcSize(WPARAM, LPARAM);
    LRESULT OnInput(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnRButtonDown(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    LRESULT OnMouseWheel(WPARAM, LPARAM);
    LRESULT OnBeginLabelEdit(WPARAM, LPARAM);
    LRESULT OnEndLabelEdit(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);

    // Inserts the event's row at index (-1 or past the end: at the end) and the event with it;
    // FALSE for an unknown type or when the row cannot be inserted.
    bool AddEvent(const MACROEVENT& event, bool redraw, int index);
    void AppendRecorded(const MacroEventVector& events);
    // The mouse input being handled came on the excluded window, or while that window held the
    // mouse capture.
    bool OnExcludedWindow() const;
    void PlayNextEvent();
    void InsertDefaultDelay();
    void DeleteSelectedEvent();
    void EditSelectedEvent();
    void SelectRow(int row);
    // Scrolls row into view, follows it with the scroll bar and selects it.
    void ShowRow(int row);
    void SyncScrollBar();
    void Notify(UINT message);
    int ColumnIndexOf(int columnId) const;
    CFont* BoldFont();
    void DrawIcon(HDC dc, const RECT& cell, int rowData, bool selected);
    void DrawDescription(HDC dc, const RECT& cell, int row, const Column& column, bool selected);

    bool m_ignoreDelays = false;
    bool m_useDefaultDelay = false;
    DWORD m_defaultDelay = 50;
    CWnd* m_excludedWindow = nullptr;
    bool m_scrollBarDisabled = false;
    CListPanelItem* m_keyMenu = nullptr;
    CListPanelItem* m_mouseMenu = nullptr;
    CString m_emptyNote;
    std::map<int, Column> m_columns;
    CBitmap m_icons[kIconCount];
    CImageList m_images;
    CFont m_boldFont; // made once from m_font
    int m_rowHeight = 16;
    CVScrollBar* m_scrollBar = nullptr; // owned
    MacroEventVector m_events;
    int m_maximum;
    CMacroRecorder m_recorder;
    CMacroReplay m_replay;
    bool m_hoverCapture = false;
    bool m_readOnly;
    bool m_editing = false;
    int m_editRow = -1;
    // The list's field of the open in-place edit.
    HWND m_editWindow = nullptr;
};
