#pragma once

#include "keyboard/IKeyboardConfig.h"
#include "skin/widgets/MacroEvent.h"
#include "skin/widgets/CGUIPanel.h"

class CBitmapBtn;
class CBitmapWindow;
class CDropdownListItem;
class CEditItem;
class CKeyboardKeyItem;
class CListPanelItem;
class CMacroDisplayItem;
class CTextItem;
class CXListCtrl;

// The configurator's main window: a skinned, layered, borderless dialog over "MainPage.xml" that
// shows one of its pages at a time (key assignment with the keyboard, profiles, macros), dispatches
// the skin buttons by item id, and writes the model to the keyboard with Apply.
//
// While a write runs the model stays still: commands that would change it are refused and the key
// display does not read it. Apply's outcome is watched until the write ends: a failed write is
// reported and leaves the changes marked as not applied, and OK closes only once the changes are
// on the keyboard (or the user cancels).
class CKorinAppDlg : public CGUIPanel
{
public:
    CKorinAppDlg(IKeyboardDevice* device, IKeyboardConfig* config);
    ~CKorinAppDlg() override;

    void OnItemsLoaded() override;

    void ShowPage(int flags);
    void SetDirty(BOOL dirty);
    BOOL IsDirty() const { return m_dirty; }
    // Starts writing the whole model; FALSE when no write could be started.
    BOOL Apply();
    void LoadPagesFromModel();
    void LoadHiddenPage(int flags);

    // Page flags of ShowPage.
    enum : int {
        PAGE_ASSIGN = 0x11, // the key-assignment page with the keyboard
        PAGE_PROFILES = 0x2,
        PAGE_MACROS = 0x4,
        PAGE_NONE = 0x8,
    };

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM w, LPARAM l) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;

    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return TRUE; }
    LRESULT OnQueryDragIcon(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    LRESULT OnNcMouseMove(WPARAM, LPARAM);
    LRESULT OnNcHitTest(WPARAM, LPARAM);
    LRESULT OnHelpInfo(WPARAM, LPARAM);
    LRESULT OnIgnoredNotice(WPARAM, LPARAM) { return 0; }
    LRESULT OnKeyItemHover(WPARAM, LPARAM);
    LRESULT OnKeyItemClicked(WPARAM, LPARAM);
    LRESULT OnDropdownSelChange(WPARAM, LPARAM);
    // wParam: what the write left undone, 0 when it wrote everything.
    LRESULT OnWriteEndedNotice(WPARAM, LPARAM);
    LRESULT OnXListAppChanged(WPARAM, LPARAM);
    LRESULT OnXListCheckChanged(WPARAM, LPARAM);
    LRESULT OnXListMenuCommand(WPARAM, LPARAM);
    LRESULT OnXListDblClk(WPARAM, LPARAM);
    LRESULT OnMacroDisplayChanged(WPARAM, LPARAM);
    LRESULT OnMacroDisplayEditKey(WPARAM, LPARAM);
    LRESULT OnMacroDisplayPlayDone(WPARAM, LPARAM);

private:
    // The key-assignment page.
    CKeyboardKeyItem* FindKeyItem(int skinId);
    void ShowKeyAssignment(CKeyboardKeyItem* key);
    void ClearAssignmentDisplay();
    void RefreshKeyItems();
    void EnableAssignButtons(BOOL enable);
    void Deselect();
    void AssignDefault();
    void AssignSingleKey();
    void AssignMacro();
    void AssignProfileSwitch();
    void AssignLaunchProgram();
    void StoreAssignment(const KEYASSIGNMENT& record);
    void RestoreActiveProfile();
    KEYASSIGNMENT DefaultAssignment(int keyId);
    // Before a delete: keys of the keyboard page that point at the object go back to their default.
    void ResetAssignmentsToMacro(CMacro* macro);
    void ResetAssignmentsToProfile(IKeyboardProfile* profile);
    template <class Points> void ResetAssignments(Points pointsAtTarget);

    // The profile page (KorinAppDlgProfiles.cpp).
    void FillProfileList();
    void FillProfileDropdown();
    // Greyed while a write runs.
    void EnableProfileDropdown(bool enable);
    void ActivateProfile(IKeyboardProfile* profile);
    void ActivateFirstProfile();
    void CreateProfile();
    void RenameProfile(int row);
    void CopyProfile(int row);
    void DeleteProfile(int row);
    void ImportProfile();
    void ExportProfile(int row);
    void RestoreProfile(int row);
    int SelectedProfileRow();
    void OnProfileButton(int id);
    bool IsCurrentPageItem(HWND window);

    // The macro page (KorinAppDlgMacros.cpp).
    void BindMacroPage();
    // A command of the macro page's items; false for any other item.
    bool OnMacroCommand(int id);
    void SetMacroPageState(int state);
    void FillMacroList();
    void FillCommandLists();
    void LoadMacroPage();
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
    void SelectEventRow(int row);
    void EnableMacroControl(int control, bool enable);
    bool IsRecordingMacro() const;

    // Popups of the pages: a warning with ": " and a name, or with a message in place of its heading.
    INT_PTR Warn(LPCWSTR page, LPCWSTR name = nullptr, LPCWSTR message = nullptr);
    // A name from a name popup; name goes in as the heading's suffix (when not empty) and comes back
    // as typed. False on Cancel or an empty name.
    bool AskName(LPCWSTR page, CString* name);
    // Whether the model may change now; tells the user when a write holds it.
    bool ModelFree();

    void OpenHelp();
    void OpenUpdatePage();
    void ShowMissingKeyboardWarning();
    // Whether the model may change now: not while a write reads it.
    bool CanChangeModel();
    // Holds the model still until the device posts the write's end (OnWriteEndedNotice).
    void WatchWrite();
    void ReportWriteFailure();
    // The keyboard back to its normal mode when the single-key capture left it in plain keys.
    void LeavePlainKeyMode();

    HICON m_icon = nullptr;
    IKeyboardConfig* m_config;
    IKeyboardDevice* m_device;
    CGUIItemList m_assignPage;
    CGUIItemList m_profilePage;
    CGUIItemList m_macroPage;
    // Set once the pages show the model read at start.
    bool m_modelShown = false;
    CGUIItemList m_keyboardPage;
    CGUIItemList* m_currentPage = nullptr;
    UINT_PTR m_missingKeyboardTimer = 0;
    BOOL m_dirty = FALSE;
    int m_macroPageState = 1;

    CBitmapBtn* m_tabs[3] = {};
    CBitmapBtn* m_okButton = nullptr;
    CBitmapBtn* m_cancelButton = nullptr;
    CBitmapBtn* m_applyButton = nullptr;
    CBitmapBtn* m_helpButton = nullptr;
    CBitmapBtn* m_exitButton = nullptr;
    CBitmapBtn* m_updateButton = nullptr;
    CTextItem* m_firmwareText = nullptr;
    CTextItem* m_driverText = nullptr;
    CBitmapBtn* m_assignButtons[5] = {};
    CTextItem* m_assignCaptions[5] = {};
    CBitmapWindow* m_display = nullptr;
    CBitmapBtn* m_profileOsdButton = nullptr;
    CDropdownListItem* m_profileDropdown = nullptr;
    CXListCtrl* m_profileList = nullptr;
    CListPanelItem* m_profileMenu = nullptr;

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

    CKeyboardKeyItem* m_selectedKey = nullptr;
    CKeyboardKeyItem* m_hoveredKey = nullptr;

    bool m_writing = false;         // a write started by Apply has not been seen to end
    bool m_closeAfterWrite = false; // OK waits for the write before it closes
    bool m_plainKeyMode = false;    // the keyboard was put into plain-key mode and not yet back
};
