#pragma once

#include "framework/CString.h"
#include "keyboard/IKeyboardConfig.h"
#include "skin/widgets/MacroEvent.h"

// The macro page's rules, apart from its windows.

// The page's states.
enum MacroPageState : int {
    kMacroPageNoMacro = 0,
    kMacroPageIdle = 1,
    kMacroPagePlaying = 2,
    kMacroPageRecording = 3,
};

// The controls whose enabling the page's state sets.
enum MacroPageControl : int {
    kMpTabAssign,
    kMpTabProfiles,
    kMpTabMacros,
    kMpOk,
    kMpCancel,
    kMpApply,
    kMpHelp,
    kMpExit,
    kMpUpdate,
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
    LPCWSTR emptyNote;           // what the empty event list says (a language key), or empty
};

// Apply is offered for unapplied changes while no write runs and nothing is recorded: a write
// during a recording would meet the recorded macro half made.
bool OffersApply(int state, bool dirty, bool writeRunning);

// The look of a state.
MacroPageLook ChooseMacroPageLook(int state, bool defaultDelayOn, bool dirty, bool writeRunning);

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
