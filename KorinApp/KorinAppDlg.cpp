/*
 * Runs the configurator's main window around one in-memory model, which is read from the keyboard
 * at start, edited by the key, profile and macro pages, and sent back by Apply. OnInitDialog fills
 * the pages if the read was complete, or sets a timer that shows a popup once the window is up.
 * Commands go from OnCommand to the page that owns them, and changes are recorded through
 * SetDirty, which also refreshes the frame's buttons. A write runs in the background: Apply starts
 * it, WatchWrite holds the model still, and OnWriteEndedNotice releases it and carries out a close
 * that OK had requested.
 */
#include "KorinApp/KorinAppDlg.h"

#include "KorinApp/DeviceStart.h"
#include "KorinApp/DialogItems.h"
#include "KorinApp/KorinNameEntryPopup.h"
#include "KorinApp/KorinWarningDlg.h"
#include "resources/FerroglintConfigRes.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/ProgramFolder.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CKeyboardKeyItem.h"
#include "skin/widgets/CMacroDisplayItem.h"
#include "skin/widgets/CTextItem.h"
#include "skin/widgets/CXListCtrl.h"

#include <shellapi.h>

#include "SkinItemIds.h"

namespace {

constexpr UINT_PTR kMissingKeyboardTimer = 1;
constexpr UINT_PTR kUnreadKeyboardTimer = 2;
// Messages from WM_APP up are private to the application, so neither number can collide with a
// system message. This one is also handed to the device, which posts it back.
constexpr UINT kWriteEndedMessage = WM_APP + 1;
constexpr UINT kPopupClosedMessage = WM_APP + 2;
// How long the exit waits for a running write before it gives the keyboard its mode back.
constexpr DWORD kWriteWaitMs = 8000;

const wchar_t kWindowTitle[] = L"Velmo Ferroglint Configurator";
// The maker's driver page for this keyboard.
const wchar_t kUpdateAddress[] = L"https://www.velmo.example/support/ferroglint/drivers";

} // namespace

// The profile and macro pages take the dialog twice, once as page host and once as link to the key
// page, so what they ask of the key page goes through the dialog.
CKorinAppDlg::CKorinAppDlg(IKeyboardDevice* device, IKeyboardConfig* config)
    : CGUIPanel(L"MainPage.xml", IDD_KORINAPP_DIALOG, nullptr),
      m_config(config),
      m_device(device),
      m_keys(this, device, config),
      m_profiles(this, this, device, config),
      m_macros(this, this, device, config)
{
    // LoadIconW returns a shared icon, which must not be destroyed, so the destructor has nothing
    // to release.
    m_icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KORINAPP));
}

CKorinAppDlg::~CKorinAppDlg() = default;

const MessageMap* CKorinAppDlg::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapMessage(WM_CLOSE, &CKorinAppDlg::OnClose),
        MapMessage(WM_ERASEBKGND, &CKorinAppDlg::OnEraseBkgnd),
        MapMessage(WM_QUERYDRAGICON, &CKorinAppDlg::OnQueryDragIcon),
        MapMessage(WM_TIMER, &CKorinAppDlg::OnTimer),
        MapMessage(WM_NCMOUSEMOVE, &CKorinAppDlg::OnNcMouseMove),
        MapMessage(WM_NCHITTEST, &CKorinAppDlg::OnNcHitTest),
        MapMessage(WM_HELP, &CKorinAppDlg::OnHelpInfo),
        MapMessage(WM_KEYITEM_HOVER, &CKorinAppDlg::OnKeyItemHover),
        MapMessage(WM_KEYITEM_CLICKED, &CKorinAppDlg::OnKeyItemClicked),
        MapMessage(WM_DROPDOWN_SELCHANGE, &CKorinAppDlg::OnDropdownSelChange),
        MapMessage(kWriteEndedMessage, &CKorinAppDlg::OnWriteEndedNotice),
        MapMessage(WM_ENABLE, &CKorinAppDlg::OnEnable),
        MapMessage(kPopupClosedMessage, &CKorinAppDlg::OnPopupClosed),
        MapMessage(WM_XLISTCTRL_APPCHANGED, &CKorinAppDlg::OnXListAppChanged),
        MapMessage(WM_XLISTCTRL_CHECKCHANGED, &CKorinAppDlg::OnXListCheckChanged),
        MapMessage(WM_XLISTCTRL_MENUCOMMAND, &CKorinAppDlg::OnXListMenuCommand),
        MapMessage(WM_XLISTCTRL_DBLCLK, &CKorinAppDlg::OnXListDblClk),
        MapMessage(WM_MACRODISPLAY_CHANGED, &CKorinAppDlg::OnMacroDisplayChanged),
        MapMessage(WM_MACRODISPLAY_EDITKEY, &CKorinAppDlg::OnMacroDisplayEditKey),
        MapMessage(WM_MACRODISPLAY_PLAYDONE, &CKorinAppDlg::OnMacroDisplayPlayDone),
    };
    // Both statics are built on the first call and serve every later one. The base class's map is
    // passed in so that its handlers stay reachable for messages not listed here.
    static const MessageMap map = MakeMessageMap(CGUIPanel::GetMessageMap(), entries);
    return &map;
}

BOOL CKorinAppDlg::OnInitDialog()
{
    CGUIPanel::OnInitDialog();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));

    // Magenta parts of the skin are see-through.
    ModifyStyleEx(0, WS_EX_LAYERED);
    // The window needs the layered style before this call. With LWA_COLORKEY alone the alpha
    // argument of 0 is ignored, so the rest of the window stays opaque.
    SetLayeredWindowAttributes(m_hWnd, RGB(0xFF, 0x00, 0xFF), 0, LWA_COLORKEY);
    SetWindowText(kWindowTitle);

    // Without a start object the layout manager keeps the layout it already has.
    if (m_deviceStart)
        GetKeyboardLayoutManager().SelectLayout(m_deviceStart->WaitForLayout());
    // The model's keys are read by the keyboard definition the key page names: with it parsed
    // first, the device's start reads the model while the pages' windows are made.
    const bool definition = m_device->IsConnected() == TRUE && m_keys.LoadDefinition();
    if (m_deviceStart)
        m_deviceStart->AllowRead(definition);
    m_keys.Load(this);

    // Called only after the key page is loaded, because it binds that page's items and the profile
    // dropdown that sits on it.
    OnItemsLoaded();
    ShowPage(kPageAssign);

    // False when there is no start object or when its read cannot be used; the dialog then does
    // the transfer itself further down.
    const bool read = m_deviceStart && m_deviceStart->WaitForRead();
    if (m_device->IsConnected() != TRUE) {
        ShowNoModel();
        // The popup waits for a timer of half a second, so that OnInitDialog can return and the
        // window can appear before a modal popup opens over it.
        m_missingKeyboardTimer = SetTimer(kMissingKeyboardTimer, 500);
        return FALSE;
    }
    bool complete = read && m_deviceStart->ReadComplete();
    // Reading here needs either no start object or one that has loaded. With a start that failed
    // to load, the transfer is skipped and complete stays false, which leads to the question
    // whether to read again.
    if (!read)
        complete = (!m_deviceStart || m_deviceStart->Loaded())
            && m_device->Transfer(m_config, kTransferRead, kTransferReadAll) == TRUE;
    if (!m_config->GetActiveProfile())
        m_config->SetActiveProfile(m_config->GetProfile(0));
    // Reached when even profile 0 does not exist. The pages cannot work without an active profile,
    // so this case ends like a missing keyboard: a warning, then the close.
    if (!m_config->GetActiveProfile()) {
        ShowNoModel();
        m_missingKeyboardTimer = SetTimer(kMissingKeyboardTimer, 500);
        return FALSE;
    }
    // A model read in part is not shown as the keyboard's, nor is it written back.
    if (!complete) {
        ShowNoModel();
        m_unreadKeyboardTimer = SetTimer(kUnreadKeyboardTimer, 500);
        return FALSE;
    }
    LoadPagesFromModel();
    return TRUE;
}

void CKorinAppDlg::ShowNoModel()
{
    // With the dirty flag cleared Apply stays disabled, and OK closes without starting a write.
    EnableAssignButtons(FALSE);
    SetDirty(FALSE);
}

void CKorinAppDlg::AskToReadAgain()
{
    // Each failed attempt brings the question back. Any answer but OK posts the close and leaves
    // the pages unfilled.
    for (;;) {
        if (Warn(L"ReadFailedPopup.xml") != IDOK) {
            PostMessage(WM_CLOSE);
            return;
        }
        if (ReadAgain()) {
            LoadPagesFromModel();
            return;
        }
    }
}

bool CKorinAppDlg::ReadAgain()
{
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // If LoadConfig fails, the transfer is not tried. Unlike at start, a model left without a
    // profile counts here as a failed read, so the user is asked again.
    const bool complete = m_device->LoadConfig(m_config) == TRUE
        && m_device->Transfer(m_config, kTransferRead, kTransferReadAll) == TRUE;
    SetCursor(previous);
    if (!m_config->GetActiveProfile())
        m_config->SetActiveProfile(m_config->GetProfile(0));
    return complete && m_config->GetActiveProfile();
}

void CKorinAppDlg::OnItemsLoaded()
{
    CGUIItemList* frame = GetItems();
    // The order matters: ShowPage sets the tabs' down look by index, 0 for keys, 1 for profiles
    // and 2 for macros.
    const int tabIds[3] = {ID_BUTTON_ASSIGNKEYS, ID_BUTTON_MANAGEPROFILES, ID_BUTTON_MANAGEMACROS};
    for (int i = 0; i < 3; ++i)
        m_tabs[i] = BindItem<CBitmapBtn>(frame, tabIds[i], GUIITEM_BUTTON);
    m_okButton = BindItem<CBitmapBtn>(frame, ID_BUTTON_OK, GUIITEM_BUTTON);
    m_cancelButton = BindItem<CBitmapBtn>(frame, ID_BUTTON_CANCEL, GUIITEM_BUTTON);
    m_applyButton = BindItem<CBitmapBtn>(frame, ID_BUTTON_APPLY, GUIITEM_BUTTON);
    m_helpButton = BindItem<CBitmapBtn>(frame, ID_BUTTON_HELP, GUIITEM_BUTTON);
    m_exitButton = BindItem<CBitmapBtn>(frame, ID_BUTTON_EXIT, GUIITEM_BUTTON);
    m_updateButton = BindItem<CBitmapBtn>(frame, ID_BUTTON_UPDATE, GUIITEM_BUTTON);
    m_firmwareText = BindItem<CTextItem>(frame, ID_TEXT_FIRMWAREVER, GUIITEM_TEXT);
    m_driverText = BindItem<CTextItem>(frame, ID_TEXT_DRIVERVER, GUIITEM_TEXT);

    m_keys.Bind();
    m_profiles.BindDropdown(m_keys.GetItems());
}

// The profile and macro pages are not shown at start: each is loaded, bound and filled from the
// model when it is first shown, which keeps their windows and pictures out of the start-up.
void CKorinAppDlg::LoadHiddenPage(int flags)
{
    // An empty item list marks a page as not loaded yet, so calling this again for a loaded page
    // does nothing. The m_modelShown argument tells the page whether there is a model to fill
    // from.
    if ((flags & kPageProfiles) && m_profiles.GetItems()->IsEmpty())
        m_profiles.Load(this, m_modelShown);
    if ((flags & kPageMacros) && m_macros.GetItems()->IsEmpty())
        m_macros.Load(this, m_modelShown);
}

void CKorinAppDlg::LoadPagesFromModel()
{
    // Set first, so that a page opened from now on is loaded with the model, and the key display
    // may be refreshed when a popup closes.
    m_modelShown = true;
    m_macros.LoadFromModel();
    // The tabs are check-box buttons whose down look only the dialog sets.
    for (CBitmapBtn* tab : m_tabs)
        if (tab)
            tab->SetTogglesOnClick(false);
    m_keys.PrepareForModel();

    CString version;
    if (m_firmwareText && m_device->GetFirmwareVersion(&version)) {
        CString text;
        // The label's own text becomes the prefix: "Firmware" with version "1.2" gives "Firmware:
        // 1.2". A second run would append the version again, so this method is meant to run once
        // per window.
        text.Format(L"%s: %s", m_firmwareText->GetText().GetString(), version.GetString());
        m_firmwareText->SetText(text);
    }
    if (m_driverText && m_device->GetDriverVersion(&version)) {
        CString text;
        text.Format(L"%s: %s", m_driverText->GetText().GetString(), version.GetString());
        m_driverText->SetText(text);
    }
    ShowModel();
    SetDirty(FALSE);
    Invalidate(FALSE);
}

void CKorinAppDlg::ShowModel()
{
    m_profiles.ShowProfileOsd();
    FillProfileList();
    FillProfileDropdown();
    RefreshKeyItems();
    m_keys.ShowSelectedKeyAgain();
    m_macros.ShowWrittenModel();
    // Undoes the disabling done by WatchWrite, but only if a key is still selected, since the
    // buttons act on that key.
    EnableAssignButtons(m_keys.HasSelectedKey());
}

void CKorinAppDlg::ShowPage(int flags)
{
    // kPageAssign is 0x11, so the first test also matches the keyboard flag 0x10 alone. kPageNone
    // (0x8) matches no test and leaves page null, which hides every page.
    CGUIItemList* page = nullptr;
    if (flags & kPageAssign)
        page = m_keys.GetItems();
    else if (flags & kPageProfiles)
        page = m_profiles.GetItems();
    else if (flags & kPageMacros)
        page = m_macros.GetItems();
    // Clicking the tab of the page already shown changes nothing, so the selected key stays
    // selected. A null page never returns here.
    if (page && page == m_currentPage)
        return;
    // Loading must come before showing, otherwise a page opened for the first time would have no
    // items to show.
    LoadHiddenPage(flags);

    ShowGUIItems(m_keys.GetItems(), (flags & kPageAssign) != 0);
    ShowGUIItems(m_profiles.GetItems(), (flags & kPageProfiles) != 0);
    ShowGUIItems(m_macros.GetItems(), (flags & kPageMacros) != 0);
    ShowGUIItems(m_keys.GetKeyboardItems(), (flags & kPageKeyboard) != 0);
    SetButtonDown(m_tabs[0], (flags & kPageAssign) != 0);
    SetButtonDown(m_tabs[1], (flags & kPageProfiles) != 0);
    SetButtonDown(m_tabs[2], (flags & kPageMacros) != 0);

    m_currentPage = page;
    if (page != m_keys.GetItems()) {
        m_keys.Deselect();
        EnableAssignButtons(FALSE);
    }
    Invalidate(FALSE);
}

// With changes pending and a write running, leave is true and apply is false: the user can still
// switch pages or press OK, but cannot start a second write.
FrameButtons ChooseFrameButtons(const PageNeeds& needs, bool dirty, bool writing)
{
    FrameButtons buttons;
    buttons.leave = !needs.busy;
    buttons.apply = dirty && !writing && !needs.holdsWrites;
    return buttons;
}

void CKorinAppDlg::SetDirty(BOOL dirty)
{
    m_dirty = dirty;
    UpdateFrameButtons();
}

void CKorinAppDlg::UpdateFrameButtons()
{
    const FrameButtons buttons = ChooseFrameButtons(m_macros.GetNeeds(), m_dirty != FALSE, m_writing);
    // A skin may lack a button, and one that is bound may have no window yet; both are passed
    // over.
    for (CBitmapBtn* button :
         {m_tabs[0], m_tabs[1], m_tabs[2], m_okButton, m_cancelButton, m_helpButton, m_exitButton, m_updateButton})
        if (button && button->GetSafeHwnd())
            button->EnableWindow(buttons.leave);
    if (m_applyButton)
        m_applyButton->EnableWindow(buttons.apply);
}

bool CKorinAppDlg::CanChangeModel()
{
    // m_writing stays true until the posted notice is handled, even if the device has finished by
    // then, so the model cannot change before the pages are refreshed. IsBusy covers anything else
    // the device is doing.
    return !m_writing && m_device->IsBusy() != TRUE;
}

BOOL CKorinAppDlg::Apply()
{
    // A busy device refuses the write and leaves the dirty flag as it was. The notify window is
    // set before the transfer, so that even a very short write knows where to report.
    if (m_device->IsBusy() == TRUE)
        return FALSE;
    // The device posts the write's outcome to the dialog when it ends.
    m_device->SetWriteNotify(m_hWnd, kWriteEndedMessage);
    if (!m_device->Transfer(m_config, kTransferWrite, kTransferWriteAll)) {
        SetDirty(TRUE);
        return FALSE;
    }
    // Safe to do after the transfer has started: the outcome is a posted message, which cannot be
    // handled before this call returns to the message loop.
    WatchWrite();
    return TRUE;
}

void CKorinAppDlg::WatchWrite()
{
    m_writing = true;
    // Passes the flag back unchanged, only to refresh the buttons now that m_writing is set, which
    // disables Apply.
    SetDirty(m_dirty);
    EnableAssignButtons(FALSE);
    m_profiles.EnableProfileDropdown(false);
}

LRESULT CKorinAppDlg::OnWriteEndedNotice(WPARAM undone, LPARAM)
{
    // Cleared before the pages are refreshed, because they ask IsWriting and must be free to read
    // the model again.
    m_writing = false;
    // The write takes in what was changed on the keyboard meanwhile and the user left alone.
    ShowModel();
    m_profiles.EnableProfileDropdown(true);
    if (undone == 0) {
        SetDirty(FALSE);
        if (m_closeAfterWrite) {
            LeavePlainKeyMode();
            CDialog::OnOK();
        }
        return 0;
    }
    // Nothing of the model is lost: it still holds every change, marked as not applied.
    m_closeAfterWrite = false;
    // The close request has been dropped as well, so a later Apply that succeeds does not close
    // the window unexpectedly.
    SetDirty(TRUE);
    ReportWriteFailure();
    return 0;
}

void CKorinAppDlg::ReportWriteFailure()
{
    Warn(L"ApplyFailedPopup.xml");
}

BOOL CKorinAppDlg::OnCommand(WPARAM w, LPARAM l)
{
    HWND sender = reinterpret_cast<HWND>(l);
    // The delay field is neither a button nor a text item, so it is dealt with before the lookup
    // below sends it to the base class.
    if (HIWORD(w) == EN_KILLFOCUS && m_macros.IsDelayEdit(sender))
        OnKillFocusDelayEdit();
    // Items are found by window, first in the frame and then on the current page, so controls of
    // hidden pages are not acted on.
    CGUIItem* item = FindGUIItemByHwnd(GetItems(), sender);
    if (!item && m_currentPage)
        item = FindGUIItemByHwnd(m_currentPage, sender);
    if (!item || (item->kind != GUIITEM_BUTTON && item->kind != GUIITEM_TEXT))
        return CGUIPanel::OnCommand(w, l);

    switch (item->id) {
    case ID_BUTTON_ASSIGNKEYS: ShowPage(kPageAssign); break;
    case ID_BUTTON_MANAGEPROFILES: ShowPage(kPageProfiles); break;
    case ID_BUTTON_MANAGEMACROS:
        ShowPage(kPageMacros);
        // Follows ShowPage, because the first showing is what loads the macro page whose state is
        // set here.
        SetMacroPageState(m_macros.SelectedMacro() ? kMacroPageIdle : kMacroPageNoMacro);
        break;
    case ID_BUTTON_LIGHTINGMAINTENANCE: ShowPage(kPageNone); break;
    case ID_BUTTON_ENABLE_PROFILE_OSD: m_profiles.OnProfileOsdButton(); break;
    case ID_BUTTON_OK: OnOK(); break;
    case ID_BUTTON_CANCEL:
    // Posted rather than called, so the button's own handling finishes first and the close passes
    // through OnClose and its checks.
    case ID_BUTTON_EXIT: PostMessage(WM_CLOSE); break;
    case ID_BUTTON_APPLY: {
        HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        const BOOL started = Apply();
        SetCursor(previous);
        // A write that cannot even start (no middleware) ends no write to report it.
        if (!started)
            ReportWriteFailure();
        break;
    }
    case ID_BUTTON_HELP: OpenHelp(); break;
    case ID_BUTTON_UPDATE: OpenUpdatePage(); break;
    case ID_BUTTON_RESET: RestoreActiveProfile(); break;
    case ID_BUTTON_NEWPROFILE:
    case ID_BUTTON_IMPORTPROFILE:
    case ID_BUTTON_EXPORTPROFILE:
    case ID_BUTTON_SAVEPROFILE:
    case ID_BUTTON_DELETEPROFILE:
        if (m_currentPage == m_profiles.GetItems())
            m_profiles.OnProfileButton(item->id);
        break;
    default:
        // The macro page is asked first; an id it does not claim goes to the key page.
        if (!m_macros.OnCommand(item->id))
            m_keys.OnCommand(item->id);
        break;
    }
    return CGUIPanel::OnCommand(w, l);
}

BOOL CKorinAppDlg::PreTranslateMessage(MSG* msg)
{
    // Space acts like Enter wherever the dialog manager handles the key.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE)
        msg->wParam = VK_RETURN;
    return CGUIPanel::PreTranslateMessage(msg);
}

void CKorinAppDlg::OnOK()
{
    // Enter during a recording is a recorded key, not a request to close; a replay is let end.
    if (IsMacroPageBusy())
        return;
    // No change is lost by OK: it waits for a running write, applies what is left, and closes
    // only when that write has ended; a failed write keeps the dialog open.
    m_closeAfterWrite = true;
    if (m_writing)
        return;
    // Three outcomes: a started write closes the window later through OnWriteEndedNotice, a
    // refused one withdraws the close and reports it, and with nothing to apply the dialog closes
    // at once.
    if (m_dirty && Apply())
        return;
    if (m_dirty) {
        m_closeAfterWrite = false;
        ReportWriteFailure();
        return;
    }
    LeavePlainKeyMode();
    CDialog::OnOK();
}

void CKorinAppDlg::OnCancel()
{
    if (IsMacroPageBusy())
        return;
    // Changes not yet applied are dropped without a question. If the keyboard is in plain-key
    // mode, this may first wait for a running write.
    LeavePlainKeyMode();
    CDialog::OnCancel();
}

LRESULT CKorinAppDlg::OnClose(WPARAM, LPARAM)
{
    // A close from outside (the taskbar, the system menu, Alt+F4) while recording or replaying is
    // refused, as Escape is: the recording and the unapplied changes stay, and so do the plain
    // keys the recording needs. Stop ends either.
    if (IsMacroPageBusy())
        return 0;
    m_device->LeaveRecordMode();
    m_plainKeyMode = false;
    // The standard dialog procedure answers WM_CLOSE with an IDCANCEL command, and that is how
    // OnCancel comes to end the dialog.
    return Default();
}

void CKorinAppDlg::LeavePlainKeyMode()
{
    if (!m_plainKeyMode)
        return;
    // The device refuses every other operation while a write runs.
    const ULONGLONG deadline = GetTickCount64() + kWriteWaitMs;
    // Polls every 20 ms, at most about 400 times in the 8000 ms allowed. The window handles no
    // messages meanwhile, so the write's notice stays queued.
    while (m_device->IsBusy() == TRUE && GetTickCount64() < deadline)
        Sleep(20);
    // The flag stays set if the device refuses, so a later call tries again.
    if (m_device->LeaveRecordMode())
        m_plainKeyMode = false;
}

LRESULT CKorinAppDlg::OnQueryDragIcon(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_icon);
}

LRESULT CKorinAppDlg::OnTimer(WPARAM w, LPARAM)
{
    if (w == kMissingKeyboardTimer && m_missingKeyboardTimer) {
        // The timer is stopped before the popup opens. A modal popup runs its own message loop, so
        // a live timer would open another one every 500 ms; the zeroed id also rejects a tick
        // already queued.
        KillTimer(m_missingKeyboardTimer);
        m_missingKeyboardTimer = 0;
        ShowMissingKeyboardWarning();
        PostMessage(WM_CLOSE);
    }
    if (w == kUnreadKeyboardTimer && m_unreadKeyboardTimer) {
        KillTimer(m_unreadKeyboardTimer);
        m_unreadKeyboardTimer = 0;
        AskToReadAgain();
    }
    return 0;
}

void CKorinAppDlg::ShowMissingKeyboardWarning()
{
    CKorinWarningDlg warning(this, L"NoFerroglintPopup.xml", nullptr);
    warning.DoModal();
}

LRESULT CKorinAppDlg::OnEnable(WPARAM enable, LPARAM)
{
    // A popup, a list or a file dialog has closed; once its window is gone, the key display
    // shows what is under the pointer without waiting for the mouse to move.
    if (enable)
        PostMessage(kPopupClosedMessage);
    return Default();
}

LRESULT CKorinAppDlg::OnPopupClosed(WPARAM, LPARAM)
{
    // Checked again because another popup may have opened between the post and this call, and the
    // display should then stay as it is.
    if (IsWindowEnabled() && m_modelShown)
        m_keys.ShowKeyUnderPointer();
    return 0;
}

LRESULT CKorinAppDlg::OnNcMouseMove(WPARAM, LPARAM)
{
    // OnNcHitTest reports the background as caption, so pointer moves over it arrive here and not
    // as client moves. This is how the display is cleared when the pointer leaves the keys.
    m_keys.ClearUnlockedDisplay();
    return Default();
}

LRESULT CKorinAppDlg::OnNcHitTest(WPARAM, LPARAM)
{
    // The window is dragged by any point of its background.
    const LRESULT hit = Default();
    // Only client hits are changed; borders and other results keep their meaning.
    return hit == HTCLIENT ? HTCAPTION : hit;
}

LRESULT CKorinAppDlg::OnHelpInfo(WPARAM, LPARAM)
{
    if (!IsMacroPageBusy())
        OpenHelp();
    return TRUE;
}

void CKorinAppDlg::OpenHelp()
{
    const CString path = GetProgramFolder() + L"Manuals\\index.html";
    ShellExecuteW(nullptr, L"OPEN", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void CKorinAppDlg::OpenUpdatePage()
{
    ShellExecuteW(nullptr, L"OPEN", kUpdateAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CKorinAppDlg::OnKeyItemHover(WPARAM, LPARAM l)
{
    m_keys.OnKeyItemHover(int(l));
    return 0;
}

LRESULT CKorinAppDlg::OnKeyItemClicked(WPARAM, LPARAM l)
{
    m_keys.OnKeyItemClicked(int(l));
    return 0;
}

void CKorinAppDlg::RestoreActiveProfile()
{
    // False means nothing was restored, so the changes are not marked. Otherwise only the model
    // has changed, and the keyboard follows with the next Apply.
    if (!m_keys.RestoreActiveProfile())
        return;
    m_profiles.ShowProfileOsd();
    RefreshKeyItems();
    EnableAssignButtons(FALSE);
    Invalidate(FALSE);
    SetDirty(TRUE);
}

bool CKorinAppDlg::IsCurrentPageItem(HWND window)
{
    // List notices from a page that is not shown, or that arrive while no page is, are answered
    // with 0 by the handlers below.
    return m_currentPage && FindGUIItemByHwnd(m_currentPage, window) != nullptr;
}

LRESULT CKorinAppDlg::OnXListMenuCommand(WPARAM w, LPARAM l)
{
    return IsCurrentPageItem(reinterpret_cast<HWND>(w)) ? m_profiles.OnXListMenuCommand(w, l) : 0;
}

LRESULT CKorinAppDlg::OnXListCheckChanged(WPARAM w, LPARAM l)
{
    return IsCurrentPageItem(reinterpret_cast<HWND>(w)) ? m_profiles.OnXListCheckChanged(w, l) : 0;
}

LRESULT CKorinAppDlg::OnXListDblClk(WPARAM w, LPARAM l)
{
    return IsCurrentPageItem(reinterpret_cast<HWND>(w)) ? m_profiles.OnXListDblClk(w, l) : 0;
}

LRESULT CKorinAppDlg::OnXListAppChanged(WPARAM w, LPARAM l)
{
    return IsCurrentPageItem(reinterpret_cast<HWND>(w)) ? m_profiles.OnXListAppChanged(w, l) : 0;
}

INT_PTR CKorinAppDlg::Warn(LPCWSTR page, LPCWSTR name, LPCWSTR message)
{
    CString suffix;
    // A name "Game" gives the suffix ": Game". The string is a local that outlives DoModal, so the
    // pointer passed to the popup stays valid while it is open.
    if (name)
        suffix.Format(L": %s", name);
    CKorinWarningDlg warning(this, page, name ? suffix.GetString() : nullptr);
    if (message)
        warning.SetMessage(message);
    return warning.DoModal();
}

bool CKorinAppDlg::AskName(LPCWSTR page, CString* name)
{
    CKorinNameEntryPopup popup(page, this, name);
    // An empty name counts as a cancel, so callers that get true have a usable name.
    return popup.DoModal() == IDOK && !name->IsEmpty();
}

bool CKorinAppDlg::ModelFree()
{
    // The same test as CanChangeModel, but a refusal is also shown to the user, which suits
    // commands the user has just given.
    if (CanChangeModel())
        return true;
    Warn(L"WriteRunningPopup.xml");
    return false;
}

void CKorinAppDlg::EnterPlainKeyMode()
{
    // The flag is set only if the device accepted, so LeavePlainKeyMode has nothing to undo after
    // a refusal.
    if (m_device->EnterRecordMode())
        m_plainKeyMode = true;
}

void CKorinAppDlg::EndKeyCapture()
{
    // Unlike LeavePlainKeyMode, this neither checks the flag nor waits for a busy device.
    if (m_device->LeaveRecordMode())
        m_plainKeyMode = false;
}

LRESULT CKorinAppDlg::OnDropdownSelChange(WPARAM w, LPARAM l)
{
    const int index = int(w);
    HWND list = reinterpret_cast<HWND>(l);
    // A negative index means no selection and is ignored. The profile page looks at the list
    // first, and one it does not own goes to the macro page.
    if (index >= 0 && !m_profiles.OnDropdownSelChange(index, list))
        m_macros.OnDropdownSelChange(list);
    return 0;
}
