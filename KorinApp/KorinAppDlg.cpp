#include "KorinApp/KorinAppDlg.h"

#include "KorinApp/DialogItems.h"
#include "KorinApp/KeyAssignments.h"
#include "KorinApp/KorinDropdownSelectPopup.h"
#include "KorinApp/KorinMacroAssignmentPopup.h"
#include "KorinApp/KorinNumEntryPopup.h"
#include "KorinApp/KorinWarningDlg.h"
#include "KorinApp/MacroPage.h"
#include "framework/CFileDialog.h"
#include "resources/FerroglintConfigRes.h"
#include "skin/KeyboardDef.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/KeyboardLayoutSetting.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CBitmapWindow.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CEditItem.h"
#include "skin/widgets/CKeyboardKeyItem.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CMacroDisplayItem.h"
#include "skin/widgets/CPopupBoxSingleKeyEntry.h"
#include "skin/widgets/CTextItem.h"
#include "skin/widgets/CXListCtrl.h"

#include <shellapi.h>

#include <vector>

#include "SkinItemIds.h"

namespace {

// The five assignment flows, in the vocabulary's order of their buttons (from
// BUTTON_ASSIGNSELECT_DEFAULT) and captions (from TEXT_ASSIGNSELECT_DEFAULT).
enum AssignFlow { FLOW_DEFAULT, FLOW_SINGLEKEY, FLOW_MACRO, FLOW_PROFILE, FLOW_PROGRAM, FLOW_COUNT };

constexpr UINT_PTR kMissingKeyboardTimer = 1;
constexpr UINT kWriteEndedMessage = WM_APP + 1;
// How long the exit waits for a running write before it gives the keyboard its mode back.
constexpr DWORD kWriteWaitMs = 8000;

const wchar_t kWindowTitle[] = L"Velmo Ferroglint Configurator";
// The maker's driver page for this keyboard.
const wchar_t kUpdateAddress[] = L"https://www.velmo.example/support/ferroglint/drivers";

} // namespace

CKorinAppDlg::CKorinAppDlg(IKeyboardDevice* device, IKeyboardConfig* config)
    : CGUIPanel(L"MainPage.xml", IDD_KORINAPP_DIALOG, nullptr), m_config(config), m_device(device)
{
    m_icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KORINAPP));
}

CKorinAppDlg::~CKorinAppDlg()
{
    DestroyGUIItemList(&m_keyboardPage);
    DestroyGUIItemList(&m_macroPage);
    DestroyGUIItemList(&m_profilePage);
    DestroyGUIItemList(&m_assignPage);
}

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
        MapMessage(WM_XLISTCTRL_APPCHANGED, &CKorinAppDlg::OnXListAppChanged),
        MapMessage(WM_XLISTCTRL_CHECKCHANGED, &CKorinAppDlg::OnXListCheckChanged),
        MapMessage(WM_XLISTCTRL_MENUCOMMAND, &CKorinAppDlg::OnXListMenuCommand),
        MapMessage(WM_XLISTCTRL_DBLCLK, &CKorinAppDlg::OnXListDblClk),
        MapMessage(WM_MACRODISPLAY_CHANGED, &CKorinAppDlg::OnMacroDisplayChanged),
        MapMessage(WM_MACRODISPLAY_EDITKEY, &CKorinAppDlg::OnMacroDisplayEditKey),
        MapMessage(WM_MACRODISPLAY_PLAYDONE, &CKorinAppDlg::OnMacroDisplayPlayDone),
    };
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
    SetLayeredWindowAttributes(m_hWnd, RGB(0xFF, 0x00, 0xFF), 0, LWA_COLORKEY);
    SetWindowText(kWindowTitle);

    LoadSkinPage(&m_assignPage, L"AssignKeys.xml", this);
    CKeyboardLayoutSetting* layout = GetKeyboardLayoutManager().GetActiveSetting();
    LoadSkinPage(&m_keyboardPage, layout ? layout->keyPage : CString(), this);

    OnItemsLoaded();
    ShowPage(PAGE_ASSIGN);

    if (m_device->IsConnected() != TRUE) {
        m_missingKeyboardTimer = SetTimer(kMissingKeyboardTimer, 500);
        return FALSE;
    }
    m_device->Transfer(m_config, kTransferRead, kTransferReadAll);
    if (!m_config->GetActiveProfile())
        m_config->SetActiveProfile(m_config->GetProfile(0));
    if (!m_config->GetActiveProfile()) {
        m_missingKeyboardTimer = SetTimer(kMissingKeyboardTimer, 500);
        return FALSE;
    }
    LoadPagesFromModel();
    return TRUE;
}

void CKorinAppDlg::OnItemsLoaded()
{
    CGUIItemList* frame = GetItems();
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

    for (int i = 0; i < FLOW_COUNT; ++i) {
        m_assignButtons[i] = BindItem<CBitmapBtn>(&m_assignPage, ID_BUTTON_ASSIGNSELECT_DEFAULT + i, GUIITEM_BUTTON);
        m_assignCaptions[i] = BindItem<CTextItem>(&m_assignPage, ID_TEXT_ASSIGNSELECT_DEFAULT + i, GUIITEM_TEXT);
    }
    m_display = BindItem<CBitmapWindow>(&m_assignPage, ID_BITMAPWIN_ASSIGNKEY, GUIITEM_BITMAPWINDOW);
    m_profileDropdown = BindItem<CDropdownListItem>(&m_assignPage, ID_LIST_GLOBALPROFILELIST, GUIITEM_DROPDOWN);
}

// The profile and macro pages are not shown at start: each is loaded, bound and filled from the
// model when it is first shown, which keeps their windows and pictures out of the start-up.
void CKorinAppDlg::LoadHiddenPage(int flags)
{
    if ((flags & PAGE_PROFILES) && m_profilePage.IsEmpty()) {
        LoadSkinPage(&m_profilePage, L"ManageProfiles.xml", this);
        m_profileList = BindItem<CXListCtrl>(&m_profilePage, ID_LIST_PROFILELIST, GUIITEM_LIST);
        m_profileMenu = BindItem<CListPanelItem>(&m_profilePage, ID_LISTPANEL_PROFILEOPTIONS, GUIITEM_LISTPANEL);
        m_profileOsdButton = BindItem<CBitmapBtn>(&m_profilePage, ID_BUTTON_ENABLE_PROFILE_OSD, GUIITEM_BUTTON);
        if (m_profileList)
            m_profileList->m_menu = m_profileMenu;
        if (m_modelShown) {
            IKeyboardProfile* active = m_config->GetActiveProfile();
            SetButtonDown(m_profileOsdButton, active && active->GetProfileOsd());
            FillProfileList();
        }
    }
    if ((flags & PAGE_MACROS) && m_macroPage.IsEmpty()) {
        LoadSkinPage(&m_macroPage, L"ManageMacros.xml", this);
        BindMacroPage();
        if (m_modelShown)
            LoadMacroPage();
    }
}

void CKorinAppDlg::LoadPagesFromModel()
{
    m_modelShown = true;
    LoadMacroPage();
    // The tabs and the assignment buttons are check-box buttons whose down look only the dialog sets.
    for (CBitmapBtn* tab : m_tabs)
        if (tab)
            tab->m_togglesOnClick = false;
    for (CBitmapBtn* button : m_assignButtons)
        if (button)
            button->m_togglesOnClick = false;
    if (m_display)
        m_display->m_showAssignment = true;
    IKeyboardProfile* active = m_config->GetActiveProfile();
    SetButtonDown(m_profileOsdButton, active && active->GetProfileOsd());

    CString version;
    if (m_firmwareText && m_device->GetFirmwareVersion(&version)) {
        CString text;
        text.Format(L"%s: %s", m_firmwareText->GetText().GetString(), version.GetString());
        m_firmwareText->SetText(text);
    }
    if (m_driverText && m_device->GetDriverVersion(&version)) {
        CString text;
        text.Format(L"%s: %s", m_driverText->GetText().GetString(), version.GetString());
        m_driverText->SetText(text);
    }
    FillProfileList();
    FillProfileDropdown();
    RefreshKeyItems();
    EnableAssignButtons(m_selectedKey != nullptr);
    SetDirty(FALSE);
    Invalidate(FALSE);
}

void CKorinAppDlg::ShowPage(int flags)
{
    CGUIItemList* page = nullptr;
    if (flags & PAGE_ASSIGN)
        page = &m_assignPage;
    else if (flags & PAGE_PROFILES)
        page = &m_profilePage;
    else if (flags & PAGE_MACROS)
        page = &m_macroPage;
    if (page && page == m_currentPage)
        return;
    LoadHiddenPage(flags);

    ShowGUIItems(&m_assignPage, (flags & PAGE_ASSIGN) != 0);
    ShowGUIItems(&m_profilePage, (flags & PAGE_PROFILES) != 0);
    ShowGUIItems(&m_macroPage, (flags & PAGE_MACROS) != 0);
    ShowGUIItems(&m_keyboardPage, (flags & 0x10) != 0);
    SetButtonDown(m_tabs[0], (flags & PAGE_ASSIGN) != 0);
    SetButtonDown(m_tabs[1], (flags & PAGE_PROFILES) != 0);
    SetButtonDown(m_tabs[2], (flags & PAGE_MACROS) != 0);

    m_currentPage = page;
    if (page != &m_assignPage) {
        Deselect();
        EnableAssignButtons(FALSE);
    }
    Invalidate(FALSE);
}

void CKorinAppDlg::SetDirty(BOOL dirty)
{
    m_dirty = dirty;
    // Nothing to apply while the last Apply's write is still running, nor during a recording.
    if (m_applyButton)
        m_applyButton->EnableWindow(OffersApply(m_macroPageState, dirty != FALSE, m_writing));
}

bool CKorinAppDlg::CanChangeModel()
{
    return !m_writing && m_device->IsBusy() != TRUE;
}

BOOL CKorinAppDlg::Apply()
{
    if (m_device->IsBusy() == TRUE)
        return FALSE;
    // The device posts the write's outcome to the dialog when it ends.
    m_device->SetWriteNotify(m_hWnd, kWriteEndedMessage);
    if (!m_device->Transfer(m_config, kTransferWrite, kTransferWriteAll)) {
        SetDirty(TRUE);
        return FALSE;
    }
    WatchWrite();
    return TRUE;
}

void CKorinAppDlg::WatchWrite()
{
    m_writing = true;
    SetDirty(m_dirty);
    EnableAssignButtons(FALSE);
    EnableProfileDropdown(false);
}

LRESULT CKorinAppDlg::OnWriteEndedNotice(WPARAM undone, LPARAM)
{
    m_writing = false;
    RefreshKeyItems();
    EnableAssignButtons(m_selectedKey != nullptr);
    EnableProfileDropdown(true);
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
    if (HIWORD(w) == EN_KILLFOCUS && m_delayEdit && sender == m_delayEdit->GetSafeHwnd())
        OnKillFocusDelayEdit();
    CGUIItem* item = FindGUIItemByHwnd(GetItems(), sender);
    if (!item && m_currentPage)
        item = FindGUIItemByHwnd(m_currentPage, sender);
    if (!item || (item->kind != GUIITEM_BUTTON && item->kind != GUIITEM_TEXT))
        return CGUIPanel::OnCommand(w, l);

    switch (item->id) {
    case ID_BUTTON_ASSIGNKEYS: ShowPage(PAGE_ASSIGN); break;
    case ID_BUTTON_MANAGEPROFILES: ShowPage(PAGE_PROFILES); break;
    case ID_BUTTON_MANAGEMACROS:
        ShowPage(PAGE_MACROS);
        SetMacroPageState(SelectedMacro() ? kMacroPageIdle : kMacroPageNoMacro);
        break;
    case ID_BUTTON_LIGHTINGMAINTENANCE: ShowPage(PAGE_NONE); break;
    case ID_BUTTON_ENABLE_PROFILE_OSD:
        if (CanChangeModel() && m_profileOsdButton) {
            m_config->SetProfileOsdAll(m_profileOsdButton->m_down ? TRUE : FALSE);
            SetDirty(TRUE);
        }
        break;
    case ID_BUTTON_OK: OnOK(); break;
    case ID_BUTTON_CANCEL:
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
        if (m_currentPage == &m_profilePage)
            OnProfileButton(item->id);
        break;
    default:
        if (OnMacroCommand(item->id))
            break;
        if (item->id >= ID_BUTTON_ASSIGNSELECT_DEFAULT && item->id < ID_BUTTON_ASSIGNSELECT_DEFAULT + FLOW_COUNT) {
            switch (item->id - ID_BUTTON_ASSIGNSELECT_DEFAULT) {
            case FLOW_DEFAULT: AssignDefault(); break;
            case FLOW_SINGLEKEY: AssignSingleKey(); break;
            case FLOW_MACRO: AssignMacro(); break;
            case FLOW_PROFILE: AssignProfileSwitch(); break;
            case FLOW_PROGRAM: AssignLaunchProgram(); break;
            }
        }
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
    // Enter during a recording is a recorded key, not a request to close.
    if (IsRecordingMacro())
        return;
    // No change is lost by OK: it waits for a running write, applies what is left, and closes
    // only when that write has ended; a failed write keeps the dialog open.
    m_closeAfterWrite = true;
    if (m_writing)
        return;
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
    if (IsRecordingMacro())
        return;
    LeavePlainKeyMode();
    CDialog::OnCancel();
}

LRESULT CKorinAppDlg::OnClose(WPARAM, LPARAM)
{
    // A close from outside (the taskbar, the system menu) while recording is refused, as Escape
    // is: the recording and the unapplied changes stay, and so do the plain keys the recording
    // needs. Stop ends the recording.
    if (IsRecordingMacro())
        return 0;
    m_device->LeaveRecordMode();
    m_plainKeyMode = false;
    return Default();
}

void CKorinAppDlg::LeavePlainKeyMode()
{
    if (!m_plainKeyMode)
        return;
    // The device refuses every other operation while a write runs.
    const ULONGLONG deadline = GetTickCount64() + kWriteWaitMs;
    while (m_device->IsBusy() == TRUE && GetTickCount64() < deadline)
        Sleep(20);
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
        KillTimer(m_missingKeyboardTimer);
        m_missingKeyboardTimer = 0;
        ShowMissingKeyboardWarning();
        PostMessage(WM_CLOSE);
    }
    return 0;
}

void CKorinAppDlg::ShowMissingKeyboardWarning()
{
    CKorinWarningDlg warning(this, L"NoFerroglintPopup.xml", nullptr);
    warning.DoModal();
}

LRESULT CKorinAppDlg::OnNcMouseMove(WPARAM, LPARAM)
{
    if (m_display && !m_display->m_locked)
        ClearAssignmentDisplay();
    return Default();
}

LRESULT CKorinAppDlg::OnNcHitTest(WPARAM, LPARAM)
{
    // The window is dragged by any point of its background.
    const LRESULT hit = Default();
    return hit == HTCLIENT ? HTCAPTION : hit;
}

LRESULT CKorinAppDlg::OnHelpInfo(WPARAM, LPARAM)
{
    if (!IsRecordingMacro())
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

// The key-assignment page.

CKeyboardKeyItem* CKorinAppDlg::FindKeyItem(int skinId)
{
    return BindItem<CKeyboardKeyItem>(&m_keyboardPage, skinId, GUIITEM_KEYBOARDKEY);
}

LRESULT CKorinAppDlg::OnKeyItemHover(WPARAM, LPARAM l)
{
    CKeyboardKeyItem* previous = m_hoveredKey;
    m_hoveredKey = FindKeyItem(int(l));
    if (!m_display || m_display->m_locked)
        return 0;
    if (m_hoveredKey != previous) {
        if (m_hoveredKey)
            ShowKeyAssignment(m_hoveredKey);
        else
            ClearAssignmentDisplay();
    }
    return 0;
}

LRESULT CKorinAppDlg::OnKeyItemClicked(WPARAM, LPARAM l)
{
    // The marks of the keys come from the model, which the write is reading.
    if (m_writing)
        return 0;
    CKeyboardKeyItem* clicked = FindKeyItem(int(l));
    if (m_display && m_display->m_locked) {
        if (!clicked)
            return 0;
        if (clicked == m_selectedKey) {
            Deselect();
        } else {
            m_selectedKey->m_selected = false;
            m_selectedKey = clicked;
            m_selectedKey->m_selected = true;
            m_display->m_locked = false;
            ShowKeyAssignment(m_selectedKey);
            m_display->m_locked = true;
        }
    } else {
        if (m_selectedKey)
            m_selectedKey->m_selected = false;
        m_selectedKey = clicked;
        if (m_selectedKey) {
            ShowKeyAssignment(m_selectedKey);
            if (m_display)
                m_display->m_locked = true;
            m_selectedKey->m_selected = true;
        }
    }
    RefreshKeyItems();
    EnableAssignButtons(m_selectedKey != nullptr);
    Invalidate(FALSE);
    return 0;
}

void CKorinAppDlg::ShowKeyAssignment(CKeyboardKeyItem* key)
{
    // The write thread reads the model; the display keeps what it shows until the write ends.
    if (!key || !m_display || !m_config->GetActiveProfile() || !key->m_keyDef || !CanChangeModel())
        return;
    KEYASSIGNMENT record;
    m_config->GetKeyAssignment(&record, key->m_keyDef->keyId, nullptr);
    int type = GetAssignmentType(record);
    if (type == kActionNone)
        type = kActionDefaultKey;
    m_display->m_keyPicture = &key->m_bitmapInfo;
    m_display->m_keyLabel = key->m_label;
    m_display->m_keyAssigned = type != kActionDefaultKey;
    m_display->m_assignmentKind = type;
    m_display->SetText(DescribeAssignment(record, m_config, key->m_label));
    m_display->Invalidate(FALSE);
}

void CKorinAppDlg::ClearAssignmentDisplay()
{
    if (!m_display)
        return;
    m_display->m_keyPicture = nullptr;
    m_display->m_keyLabel.Empty();
    m_display->m_keyAssigned = false;
    m_display->m_assignmentKind = 0;
    m_display->SetText(L"");
    m_display->Invalidate(FALSE);
}

void CKorinAppDlg::Deselect()
{
    if (m_selectedKey) {
        m_selectedKey->Deselect();
        m_selectedKey = nullptr;
    }
    if (m_display) {
        m_display->m_locked = false;
        ClearAssignmentDisplay();
    }
}

void CKorinAppDlg::RefreshKeyItems()
{
    IKeyboardProfile* active = m_config->GetActiveProfile();
    for (int id = ID_BUTTON_KB_ESC; id <= ID_BUTTON_KB_LANG1_HANG_ENG; ++id) {
        CKeyboardKeyItem* key = FindKeyItem(id);
        if (!key || !key->m_keyDef)
            continue;
        if (key == m_selectedKey) {
            key->m_selected = true;
            key->Invalidate(FALSE);
            continue;
        }
        BOOL down = FALSE;
        if (active) {
            KEYASSIGNMENT record;
            active->GetKeyAssignment(&record, key->m_keyDef->keyId);
            const int type = GetAssignmentType(record);
            down = type != kActionDefaultKey && type != kActionNone;
        }
        if (key->m_down != down || key->m_selected) {
            key->m_selected = false;
            key->m_down = down;
            key->Invalidate(FALSE);
        }
    }
}

void CKorinAppDlg::EnableAssignButtons(BOOL enable)
{
    // Nothing is assigned, and the model is not looked at, while a write reads it.
    const bool open = enable != FALSE && !m_writing;
    const AssignButtonStates states
        = ChooseAssignButtonStates(open, open ? m_config->GetMacroCount() : 0, open ? m_config->GetProfileCount() : 0);
    const bool enabled[FLOW_COUNT]
        = {states.defaultKey, states.singleKey, states.macro, states.profile, states.program};
    for (int i = 0; i < FLOW_COUNT; ++i) {
        if (m_assignButtons[i])
            m_assignButtons[i]->EnableWindow(enabled[i]);
        if (CTextItem* caption = m_assignCaptions[i])
            caption->SetDisabled(!(m_assignButtons[i] && enabled[i]));
    }
}

void CKorinAppDlg::StoreAssignment(const KEYASSIGNMENT& record)
{
    m_config->SetKeyAssignment(m_selectedKey->m_keyDef->keyId, record, nullptr);
    m_selectedKey->m_down = GetAssignmentType(record) != kActionDefaultKey;
    Deselect();
    RefreshKeyItems();
    EnableAssignButtons(FALSE);
    Invalidate(FALSE);
    SetDirty(TRUE);
}

void CKorinAppDlg::AssignDefault()
{
    if (!m_selectedKey || !m_selectedKey->m_keyDef || !CanChangeModel())
        return;
    StoreAssignment(DefaultAssignment(m_selectedKey->m_keyDef->keyId));
    ReleaseCapture();
}

void CKorinAppDlg::AssignSingleKey()
{
    if (!m_selectedKey || !m_selectedKey->m_keyDef || !CanChangeModel())
        return;
    // Plain keys while one is captured, so that the key's own assignment does not act.
    if (m_device->EnterRecordMode())
        m_plainKeyMode = true;
    SINGLEKEYENTRY entry;
    CPopupBoxSingleKeyEntry popup(this, &entry);
    popup.DoModal();
    if (m_device->LeaveRecordMode())
        m_plainKeyMode = false;
    if (!entry.text.IsEmpty() && entry.scanCode != 0)
        StoreAssignment(MakeSingleKeyAssignment(entry.scanCode, entry.virtualKey, entry.extended));
}

void CKorinAppDlg::AssignMacro()
{
    if (!m_selectedKey || !m_selectedKey->m_keyDef || !CanChangeModel() || m_config->GetMacroCount() < 1)
        return;
    std::vector<CMacro*> macros;
    CStringArray names;
    for (UINT i = 0; i < m_config->GetMacroCount(); ++i) {
        macros.push_back(m_config->GetMacro(i));
        names.push_back(macros.back()->GetName());
    }
    KEYASSIGNMENT current;
    m_config->GetKeyAssignment(&current, m_selectedKey->m_keyDef->keyId, nullptr);
    int preset = -1;
    int mode = kPlayModeOnce;
    if (GetAssignmentType(current) == kActionMacro) {
        for (size_t i = 0; i < macros.size(); ++i)
            if (macros[i]->GetGuid() == GetAssignmentGuid(current))
                preset = int(i);
        mode = int(current.words[kKaPlayMode]);
    }
    int chosen = preset;
    const CStringArray shown = DistinctNames(names);
    CKorinMacroAssignmentPopup popup(this, &mode, &shown, &chosen);
    if (popup.DoModal() != IDOK || chosen < 0 || chosen >= int(macros.size()))
        return;

    int repeat = 0;
    if (mode == int(kPlayModeNTimes)) {
        CKorinNumEntryPopup count(L"MacroRepeatEntryPopup.xml", this, &repeat, kMinRepeatCount, kMaxRepeatCount);
        if (count.DoModal() != IDOK)
            mode = kPlayModeOnce;
    }
    StoreAssignment(MakeMacroAssignment(macros[size_t(chosen)], DWORD(mode), repeat));
}

void CKorinAppDlg::AssignProfileSwitch()
{
    if (!m_selectedKey || !m_selectedKey->m_keyDef || !CanChangeModel() || m_config->GetProfileCount() < 2)
        return;
    // By the profile itself, not its name: names may repeat.
    std::vector<IKeyboardProfile*> profiles;
    CStringArray names;
    IKeyboardProfile* active = m_config->GetActiveProfile();
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i) {
        IKeyboardProfile* profile = m_config->GetProfile(i);
        if (profile == active)
            continue;
        profiles.push_back(profile);
        names.push_back(profile->GetName());
    }
    KEYASSIGNMENT current;
    m_config->GetKeyAssignment(&current, m_selectedKey->m_keyDef->keyId, nullptr);
    int chosen = -1;
    if (GetAssignmentType(current) == kActionProfile) {
        IKeyboardProfile* target = m_config->FindProfileByGuid(GetAssignmentGuid(current));
        for (size_t i = 0; i < profiles.size(); ++i)
            if (profiles[i] == target)
                chosen = int(i);
    }
    const CStringArray shown = DistinctNames(names);
    CKorinDropdownSelectPopup popup(L"SelectProfilePopup.xml", this, &shown, &chosen);
    if (popup.DoModal() != IDOK || chosen < 0 || chosen >= int(profiles.size()))
        return;
    StoreAssignment(MakeProfileAssignment(profiles[size_t(chosen)]));
}

void CKorinAppDlg::AssignLaunchProgram()
{
    if (!m_selectedKey || !m_selectedKey->m_keyDef || !CanChangeModel())
        return;
    // The dialog's owner is kept from input while it is open, as with every dialog of the program.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, L"*.exe|*.exe||", this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (path.GetLength() >= 256) {
        CKorinWarningDlg warning(this, L"PathLengthLimitReachedPopUp.xml", nullptr);
        warning.SetMessage(L"$LaunchProgram");
        warning.DoModal();
        return;
    }
    CVmApp* app = m_config->FindAppByPath(path);
    if (!app)
        app = m_config->AddApp(path);
    if (app)
        StoreAssignment(MakeProgramAssignment(app));
}

void CKorinAppDlg::RestoreActiveProfile()
{
    IKeyboardProfile* active = m_config->GetActiveProfile();
    if (!active || !CanChangeModel())
        return;
    CKorinWarningDlg question(this, L"RestorePopup.xml", nullptr);
    if (question.DoModal() != IDOK)
        return;
    active->RestoreDefaultKeys();
    m_config->SetProfileOsdAll(active->GetProfileOsd());
    Deselect();
    SetButtonDown(m_profileOsdButton, active->GetProfileOsd());
    RefreshKeyItems();
    EnableAssignButtons(FALSE);
    Invalidate(FALSE);
    SetDirty(TRUE);
}

KEYASSIGNMENT CKorinAppDlg::DefaultAssignment(int keyId)
{
    const KeyCode code = GetKeyboardDef().GetDefaultCode(keyId);
    KEYASSIGNMENT record = MakeKeyAssignment(kActionDefaultKey);
    record.words[kKaCode] = WORD(code.code);
    record.words[kKaModifiers] = code.flag != 0 ? kKeyModExtended : 0;
    return record;
}

template <class Points> void CKorinAppDlg::ResetAssignments(Points pointsAtTarget)
{
    for (UINT i = 0; i < m_config->GetProfileCount(); ++i) {
        IKeyboardProfile* profile = m_config->GetProfile(i);
        for (int id = ID_BUTTON_KB_ESC; id <= ID_BUTTON_KB_LANG1_HANG_ENG; ++id) {
            CKeyboardKeyItem* key = FindKeyItem(id);
            if (!key || !key->m_keyDef)
                continue;
            KEYASSIGNMENT record;
            profile->GetKeyAssignment(&record, key->m_keyDef->keyId);
            if (!pointsAtTarget(record))
                continue;
            profile->SetKeyAssignment(key->m_keyDef->keyId, DefaultAssignment(key->m_keyDef->keyId));
            key->m_selected = false;
            key->m_down = false;
            key->Invalidate(FALSE);
        }
    }
}

void CKorinAppDlg::ResetAssignmentsToMacro(CMacro* macro)
{
    ResetAssignments([macro](const KEYASSIGNMENT& record) { return PointsAtMacro(record, macro); });
}

void CKorinAppDlg::ResetAssignmentsToProfile(IKeyboardProfile* profile)
{
    ResetAssignments([profile](const KEYASSIGNMENT& record) { return PointsAtProfile(record, profile); });
}

bool CKorinAppDlg::IsRecordingMacro() const
{
    return m_macroPageState == kMacroPageRecording;
}

void CKorinAppDlg::OnProfileButton(int id)
{
    switch (id) {
    case ID_BUTTON_NEWPROFILE: CreateProfile(); break;
    case ID_BUTTON_IMPORTPROFILE: ImportProfile(); break;
    case ID_BUTTON_EXPORTPROFILE:
    case ID_BUTTON_SAVEPROFILE: ExportProfile(SelectedProfileRow()); break;
    case ID_BUTTON_DELETEPROFILE: DeleteProfile(SelectedProfileRow()); break;
    }
}

LRESULT CKorinAppDlg::OnDropdownSelChange(WPARAM w, LPARAM l)
{
    const int index = int(w);
    HWND list = reinterpret_cast<HWND>(l);
    if (index < 0)
        return 0;
    if (m_profileDropdown && list == m_profileDropdown->GetSafeHwnd()) {
        // The entry stands for the profile at its position.
        IKeyboardProfile* profile = m_config->GetProfile(UINT(index));
        if (profile && profile != m_config->GetActiveProfile()) {
            if (ModelFree())
                ActivateProfile(profile);
            else
                FillProfileDropdown();
        }
    } else if (m_macroDropdown && list == m_macroDropdown->GetSafeHwnd()) {
        if (CMacro* macro = SelectedMacro())
            ShowMacro(macro);
    }
    return 0;
}
