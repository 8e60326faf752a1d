#pragma once

#include "KorinApp/KeyPageLink.h"
#include "KorinApp/PageHost.h"
#include "framework/CString.h"
#include "keyboard/IKeyboardConfig.h"
#include "skin/widgets/MacroEvent.h"
#include "skin/GUIItemList.h"

class CBitmapBtn;
class CDropdownListItem;
class CEditItem;
class CListPanelItem;
class CMacroDisplayItem;
class CTextItem;

// The macro page's rules, apart from its windows.

// The page's states.
enum MacroPageState : int {
    kMacroPageNoMacro = 0,
    kMacroPageIdle = 1,
    kMacroPagePlaying = 2,
    kMacroPageRecording = 3,
};

// The page's controls whose enabling its state sets. CMacroPage::EnableMacroControl names each
// one's window in a switch, so that a control without its window does not compile.
enum MacroPageControl : int {
    kMpAddBasic,
    kMpAddAdditional,
    kMpInsertDelay,
    kMpBasicList,
    kMpAdditionalList,
    kMpCreate,
    kMpImport,
    kMpExport,
    kMpDelete,
    kMpIgnoreDelay,
    kMpIgnoreDelayText,
    kMpDelayEdit,
    kMpDefaultDelay,
    kMpDefaultDelayText,
    kMpDefaultDelayEdit,
    kMpRecordStart,
    kMpPlay,
    kMpFirstEvent,
    kMpLastEvent,
    kMpStop,
    kMpControlCount
};

// What the page shows in a state.
struct MacroPageLook
{
    bool enabled[kMpControlCount];
    bool editableShown;          // the editable event list
    bool editableScrollBarShown; // its scroll bar
    bool replayShown;            // the replay list with its scroll bar
    bool macroListLocked;        // the macro chooser is drawn disabled and does not open
    LPCWSTR stopTip;             // the stop button's tooltip (a language key)
};

// What the page needs of the frame in a state: a recording or a replay keeps the window on the
// page, and a recording holds writes back, as a write would meet the recorded macro half made.
PageNeeds MacroPageNeeds(int state);

// The look of a state.
MacroPageLook ChooseMacroPageLook(int state, bool defaultDelayOn);

// What the empty event list says (a language key), or empty: with no macro chosen, how to make
// one when there is none, else to choose one.
LPCWSTR ChooseEmptyNote(int state, UINT macroCount);

// The macro limit: a create with this many macros does nothing.
constexpr UINT kMaxMacros = 65536;

// Whether a macro has this name, letter case ignored: the model keeps one macro per name in any
// case, so a name differing only in case is taken too.
bool HasMacroNamed(IKeyboardConfig* config, LPCWSTR name);

// A delay field's milliseconds: digits only, 1 to the longest delay an event holds.
bool ParseDelay(const CString& text, DWORD* milliseconds);

// Inserts run after the event at afterIndex (at the start for -1, at the end for the last event or
// beyond).
bool InsertMacroEvents(int afterIndex, MacroEventVector* events, const MacroEventVector* run);

// The delay event {2, ms, ms} after the selected row; returns its row.
int InsertDelayEvent(MacroEventVector* events, int selectedRow, DWORD milliseconds);

// A predefined command's events after the selected row, or at the start without one; returns the
// row of the last inserted event, -1 when nothing was inserted.
int InsertCommandEvents(MacroEventVector* events, int selectedRow, const MacroEventVector& command);

// The macro page: the macro chooser, the recorder and the replay, the event list's edits, the
// delay options and the predefined commands. While it plays or records it says what it needs of
// the frame (GetNeeds), and the frame greys its own buttons.
class CMacroPage
{
public:
    CMacroPage(IPageHost* host, IKeyPageLink* keys, IKeyboardDevice* device, IKeyboardConfig* config);
    ~CMacroPage();

    // The page is loaded when first shown; it is filled then when the model is already shown.
    void Load(CWnd* parent, bool fill);
    CGUIItemList* GetItems() { return &m_macroPage; }
    // The lists, the delay options and the delay fields from the model.
    void LoadFromModel();
    // A command of the page's items; false for any other item.
    bool OnCommand(int id);
    // False when the list is not the page's macro chooser.
    bool OnDropdownSelChange(HWND list);
    bool IsDelayEdit(HWND window) const;
    PageNeeds GetNeeds() const { return MacroPageNeeds(m_state); }

    void SetMacroPageState(int state);
    void FillMacroList();
    // After a write: the names and the chosen macro's events as the model now has them.
    void ShowWrittenModel();
    void FillCommandLists();
    CMacro* SelectedMacro();
    void ShowMacro(CMacro* macro);
    void CreateMacro();
    void StartRecording();
    void StopRecording();
    void PlayMacro();
    void StopPlayback();
    void SelectFirstEvent();
    void SelectLastEvent();
    void ImportMacro();
    void ExportMacro();
    void DeleteMacro();
    void SetIgnoreDelays(BOOL on);
    void SetInsertDefaultDelay(BOOL on);
    void InsertDelay();
    void AddPredefinedCommand(const CString& name);
    void OnKillFocusDelayEdit();
    LRESULT OnMacroDisplayChanged(WPARAM, LPARAM l);
    LRESULT OnMacroDisplayEditKey(WPARAM, LPARAM l);
    LRESULT OnMacroDisplayPlayDone(WPARAM, LPARAM l);

private:
    void Bind();
    void SelectEventRow(int row);
    void EnableMacroControl(MacroPageControl control, bool enable);

    IPageHost* m_host;
    IKeyPageLink* m_keys;
    IKeyboardDevice* m_device;
    IKeyboardConfig* m_config;
    CGUIItemList m_macroPage;
    int m_state = kMacroPageIdle;
    CDropdownListItem* m_macroDropdown = nullptr;
    CDropdownListItem* m_basicCommands = nullptr;
    CDropdownListItem* m_additionalCommands = nullptr;
    CMacroDisplayItem* m_macroDisplay = nullptr;
    CMacroDisplayItem* m_replayDisplay = nullptr;
    CListPanelItem* m_macroKeyMenu = nullptr;
    CListPanelItem* m_macroMouseMenu = nullptr;
    CBitmapBtn* m_macroButtons[9] = {}; // create, import, export, delete, record, stop, play, first, last
    CBitmapBtn* m_addBasicButton = nullptr;
    CBitmapBtn* m_addAdditionalButton = nullptr;
    CBitmapBtn* m_insertDelayButton = nullptr;
    CBitmapBtn* m_ignoreDelayButton = nullptr;
    CTextItem* m_ignoreDelayText = nullptr;
    CBitmapBtn* m_defaultDelayButton = nullptr;
    CTextItem* m_defaultDelayText = nullptr;
    CEditItem* m_delayEdit = nullptr;
    CEditItem* m_defaultDelayEdit = nullptr;
    MacroEventVector m_replayEvents; // what the replay list plays; outlives the replay
};
