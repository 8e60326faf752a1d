#pragma once

#include "KorinApp/KeyPage.h"
#include "KorinApp/KeyPageLink.h"
#include "KorinApp/MacroPage.h"
#include "KorinApp/PageHost.h"
#include "KorinApp/ProfilePage.h"
#include "keyboard/IKeyboardConfig.h"
#include "skin/widgets/CGUIPanel.h"

class CBitmapBtn;
class CDeviceStart;
class CTextItem;

// What the frame's buttons offer. A busy page keeps the window on itself and open: no tab, OK,
// Cancel, Help, Exit or Update. Apply is offered for unapplied changes while no write runs and no
// page holds writes back.
struct FrameButtons
{
    bool leave; // the tabs, OK, Cancel, Help, Exit and Update
    bool apply;
};
FrameButtons ChooseFrameButtons(const PageNeeds& needs, bool dirty, bool writing);

// The configurator's main window: a skinned, layered, borderless dialog over "MainPage.xml" that
// shows one of its pages at a time (key assignment with the keyboard, profiles, macros), dispatches
// the skin buttons by item id, and writes the model to the keyboard with Apply. Each page keeps its
// items and operations in a class of its own; the dialog keeps the frame, the popups and the write.
//
// While a write runs the model stays still: commands that would change it are refused and the key
// display does not read it. Apply's outcome is watched until the write ends: a failed write is
// reported and leaves the changes marked as not applied, and OK closes only once the changes are
// on the keyboard (or the user cancels).
class CKorinAppDlg : public CGUIPanel, public IPageHost, public IKeyPageLink
{
public:
    CKorinAppDlg(IKeyboardDevice* device, IKeyboardConfig* config);
    ~CKorinAppDlg() override;

    // The device's start running on another thread: the dialog takes the keyboard's layout from it
    // and lets it read the model while the pages load. Without one the dialog reads the model.
    void SetDeviceStart(CDeviceStart* start) { m_deviceStart = start; }

    void OnItemsLoaded() override;

    void ShowPage(int flags);
    void SetDirty(BOOL dirty) override;
    // Starts writing the whole model; FALSE when no write could be started.
    BOOL Apply();
    void LoadPagesFromModel();
    void LoadHiddenPage(int flags);

    // The dialog's named operations, each carried out by its page.
    void AssignDefault() { m_keys.AssignDefault(); }
    void AssignLaunchProgram() { m_keys.AssignLaunchProgram(); }
    void AssignMacro() { m_keys.AssignMacro(); }
    void AssignProfileSwitch() { m_keys.AssignProfileSwitch(); }
    void AssignSingleKey() { m_keys.AssignSingleKey(); }
    void ShowKeyAssignment(CKeyboardKeyItem* key) { m_keys.ShowKeyAssignment(key); }
    void ActivateFirstProfile() { m_profiles.ActivateFirstProfile(); }
    void ActivateProfile(IKeyboardProfile* profile) { m_profiles.ActivateProfile(profile); }
    void CopyProfile(int row) { m_profiles.CopyProfile(row); }
    void CreateProfile() { m_profiles.CreateProfile(); }
    void DeleteProfile(int row) { m_profiles.DeleteProfile(row); }
    void ExportProfile(int row) { m_profiles.ExportProfile(row); }
    void ImportProfile() { m_profiles.ImportProfile(); }
    void RenameProfile(int row) { m_profiles.RenameProfile(row); }
    void AddPredefinedCommand(const CString& name) { m_macros.AddPredefinedCommand(name); }
    void CreateMacro() { m_macros.CreateMacro(); }
    void DeleteMacro() { m_macros.DeleteMacro(); }
    void ExportMacro() { m_macros.ExportMacro(); }
    void FillCommandLists() { m_macros.FillCommandLists(); }
    void FillMacroList() { m_macros.FillMacroList(); }
    void ImportMacro() { m_macros.ImportMacro(); }
    void InsertDelay() { m_macros.InsertDelay(); }
    void PlayMacro() { m_macros.PlayMacro(); }
    void SelectFirstEvent() { m_macros.SelectFirstEvent(); }
    void SelectLastEvent() { m_macros.SelectLastEvent(); }
    void SetIgnoreDelays(BOOL on) { m_macros.SetIgnoreDelays(on); }
    void SetInsertDefaultDelay(BOOL on) { m_macros.SetInsertDefaultDelay(on); }
    void StartRecording() { m_macros.StartRecording(); }
    void StopPlayback() { m_macros.StopPlayback(); }
    void StopRecording() { m_macros.StopRecording(); }

    // Page flags of ShowPage.
    enum : int {
        kPageKeyboard = 0x10,              // the keyboard picture, shown with the key-assignment page
        kPageAssign = 0x1 | kPageKeyboard, // the key-assignment page with the keyboard
        kPageProfiles = 0x2,
        kPageMacros = 0x4,
        kPageNone = 0x8,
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
    LRESULT OnEnable(WPARAM enable, LPARAM);
    LRESULT OnPopupClosed(WPARAM, LPARAM);
    LRESULT OnNcHitTest(WPARAM, LPARAM);
    LRESULT OnHelpInfo(WPARAM, LPARAM);
    LRESULT OnKeyItemHover(WPARAM, LPARAM l);
    LRESULT OnKeyItemClicked(WPARAM, LPARAM l);
    LRESULT OnDropdownSelChange(WPARAM, LPARAM);
    // wParam: what the write left undone, 0 when it wrote everything.
    LRESULT OnWriteEndedNotice(WPARAM, LPARAM);
    LRESULT OnXListAppChanged(WPARAM w, LPARAM l);
    LRESULT OnXListCheckChanged(WPARAM w, LPARAM l);
    LRESULT OnXListMenuCommand(WPARAM w, LPARAM l);
    LRESULT OnXListDblClk(WPARAM w, LPARAM l);
    LRESULT OnMacroDisplayChanged(WPARAM w, LPARAM l) { return m_macros.OnMacroDisplayChanged(w, l); }
    LRESULT OnMacroDisplayEditKey(WPARAM w, LPARAM l) { return m_macros.OnMacroDisplayEditKey(w, l); }
    LRESULT OnMacroDisplayPlayDone(WPARAM w, LPARAM l) { return m_macros.OnMacroDisplayPlayDone(w, l); }

private:
    // IPageHost
    CWnd* GetHostWindow() override { return this; }
    bool IsWriting() const override { return m_writing; }
    void PageNeedsChanged() override { UpdateFrameButtons(); }
    bool CanChangeModel() override;
    bool ModelFree() override;
    INT_PTR Warn(LPCWSTR page, LPCWSTR name = nullptr, LPCWSTR message = nullptr) override;
    bool AskName(LPCWSTR page, CString* name) override;
    void EnterPlainKeyMode() override;
    void LeavePlainKeyMode() override;
    void EndKeyCapture() override;

    // IKeyPageLink, for the profile and macro pages: the key page's answers.
    void RefreshKeyItems() override { m_keys.RefreshKeyItems(); }
    void ShowSelectedKeyAgain() override { m_keys.ShowSelectedKeyAgain(); }
    void ResetAssignmentsToMacro(CMacro* macro) override { m_keys.ResetAssignmentsToMacro(macro); }
    void ResetAssignmentsToProfile(IKeyboardProfile* profile) override { m_keys.ResetAssignmentsToProfile(profile); }

    // The pages' operations the frame calls.
    void EnableAssignButtons(BOOL enable) { m_keys.EnableAssignButtons(enable); }
    void RestoreActiveProfile();
    void FillProfileList() { m_profiles.FillProfileList(); }
    void FillProfileDropdown() { m_profiles.FillProfileDropdown(); }
    bool IsCurrentPageItem(HWND window);
    void SetMacroPageState(int state) { m_macros.SetMacroPageState(state); }
    void OnKillFocusDelayEdit() { m_macros.OnKillFocusDelayEdit(); }
    // While a macro records or replays, OK, Cancel, Escape, the close and Help are refused.
    bool IsMacroPageBusy() const { return m_macros.GetNeeds().busy; }
    // The frame's buttons from the unapplied changes, the write and what the pages need.
    void UpdateFrameButtons();

    void OpenHelp();
    void OpenUpdatePage();
    void ShowMissingKeyboardWarning();
    // Asks until the keyboard is read or the player gives up, who then closes the configurator.
    void AskToReadAgain();
    bool ReadAgain();
    // The pages as the model now has them (after a read or a write); the selected key and the
    // chosen macro stay chosen.
    void ShowModel();
    // Nothing to assign or apply while the pages hold no model read from the keyboard.
    void ShowNoModel();
    // Holds the model still until the device posts the write's end (OnWriteEndedNotice).
    void WatchWrite();
    void ReportWriteFailure();

    HICON m_icon = nullptr;
    CDeviceStart* m_deviceStart = nullptr;
    IKeyboardConfig* m_config;
    IKeyboardDevice* m_device;
    CKeyPage m_keys;
    CProfilePage m_profiles;
    CMacroPage m_macros;
    // Set once the pages show the model read at start.
    bool m_modelShown = false;
    CGUIItemList* m_currentPage = nullptr;
    UINT_PTR m_missingKeyboardTimer = 0;
    UINT_PTR m_unreadKeyboardTimer = 0;
    BOOL m_dirty = FALSE;

    CBitmapBtn* m_tabs[3] = {};
    CBitmapBtn* m_okButton = nullptr;
    CBitmapBtn* m_cancelButton = nullptr;
    CBitmapBtn* m_applyButton = nullptr;
    CBitmapBtn* m_helpButton = nullptr;
    CBitmapBtn* m_exitButton = nullptr;
    CBitmapBtn* m_updateButton = nullptr;
    CTextItem* m_firmwareText = nullptr;
    CTextItem* m_driverText = nullptr;

    bool m_writing = false;         // a write started by Apply has not been seen to end
    bool m_closeAfterWrite = false; // OK waits for the write before it closes
    bool m_plainKeyMode = false;    // the keyboard was put into plain-key mode and not yet back
};
