#pragma once

#include "keyboard/IKeyboardConfig.h"
#include "skin/widgets/CGUIPanel.h"

class CBitmapBtn;
class CBitmapWindow;
class CDropdownListItem;
class CKeyboardKeyItem;
class CTextItem;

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
    // The active-profile drop-down shows the model's profiles with the active one chosen.
    void FillProfileDropdown();
    void ActivateProfile(IKeyboardProfile* profile);
    void EnableProfileDropdown(bool enable);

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

    CKeyboardKeyItem* m_selectedKey = nullptr;
    CKeyboardKeyItem* m_hoveredKey = nullptr;

    bool m_writing = false;         // a write started by Apply has not been seen to end
    bool m_closeAfterWrite = false; // OK waits for the write before it closes
    bool m_plainKeyMode = false;    // the keyboard was put into plain-key mode and not yet back
};
