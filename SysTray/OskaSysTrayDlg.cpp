#include "SysTray/OskaSysTrayDlg.h"

#include "SysTray/AutoSwitch.h"
#include "SysTray/DeviceManager.h"
#include "SysTray/OtfMacroRecorder.h"
#include "SysTray/PcManager.h"
#include "SysTray/ProfileName.h"
#include "SysTray/TrayMenu.h"

#include "resources/FerroglintTray.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/RawInputRegistration.h"
#include "skin/SkinVocabulary.h"

#include <shellapi.h>
#include <wtsapi32.h>

#include <cstddef>
#include <cwchar>
#include <initializer_list>

namespace {

// GUID_DEVINTERFACE_MOUSE: the keyboard's middleware device presents itself in this class.
const GUID kKeyboardInterfaceClass = {0x378DE44C, 0x56EF, 0x11D1, {0xBC, 0x8C, 0x00, 0xA0, 0xC9, 0x14, 0x05, 0xDD}};

// Posted to the dialog itself when middleware events wait to be handled.
constexpr UINT kMiddlewareEventsMessage = WM_APP + 1;
constexpr USHORT kUsageKeyboard = 6;
constexpr USHORT kUsageMouse = 2;
constexpr int kDpiLevels = 20;
constexpr int kMaxLevelText = 4;

} // namespace

bool IsKeyboardInterfaceName(LPCWSTR name)
{
    CString upper(name);
    upper.MakeUpper();
    return upper.Find(L"VID_7F3A") >= 0 && upper.Find(L"PID_010E") >= 0;
}

bool IsKeyboardInterfaceNotice(const DEV_BROADCAST_HDR* header)
{
    if (!header || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE
        || header->dbch_size < offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name))
        return false;
    const auto* notice = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
    const size_t room = (header->dbch_size - offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name)) / sizeof(wchar_t);
    return IsKeyboardInterfaceName(CString(notice->dbcc_name, int(wcsnlen(notice->dbcc_name, room))));
}

BOOL IsKeyboardPresent()
{
    CDeviceManager manager;
    return manager.IsDevicePresent();
}

COskaSysTrayDlg::COskaSysTrayDlg() : CDialog(IDD_OSKASYSTRAY_DIALOG)
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    m_appIcon = LoadIconW(module, MAKEINTRESOURCEW(IDR_MAINFRAME));
    m_trayIconImage = LoadIconW(module, MAKEINTRESOURCEW(IDI_TRAYICON));
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

COskaSysTrayDlg::~COskaSysTrayDlg()
{
    // The connections hold middleware objects: they go before COM does. Ending COM would let go
    // of a hung middleware's objects and wait for it.
    DisconnectEventSinks();
    m_osd.reset();
    if (m_comStarted && !m_middlewareHung)
        CoUninitialize();
    ResetLanguageState();
}

const MessageMap* COskaSysTrayDlg::GetMessageMap() const
{
    using D = COskaSysTrayDlg;
    static const MessageEntry entries[] = {
        MapMessage(WM_SYSCOMMAND, &D::OnSysCommand),
        MapMessage(WM_PAINT, &D::OnPaint),
        MapMessage(WM_QUERYDRAGICON, &D::OnQueryDragIcon),
        MapMessage(WM_DEVICECHANGE, &D::OnDeviceChange),
        MapMessage(WM_WTSSESSION_CHANGE, &D::OnSessionChange),
        MapMessage(WM_CLOSE, &D::OnClose),
        MapMessage(WM_TIMER, &D::OnTimer),
        MapMessage(WM_INPUT, &D::OnRawInput),
        MapMessage(CTrayNotifyIcon::kCallbackMessage, &D::OnTrayNotify),
        MapMessage(kMiddlewareEventsMessage, &D::OnMiddlewareEvents),
        MapCommand(ID_LOADCONFIGURATOR, 0, &D::OnLoadConfigurator),
        MapCommandRange(ID_PROFILE1, ID_PROFILE11, 0, &D::OnProfileMenu),
        MapCommand(ID_CLOSETRAYICON, 0, &D::OnCloseTrayIcon),
    };
    static const MessageMap map = MakeMessageMap(CDialog::GetMessageMap(), entries);
    return &map;
}

BOOL COskaSysTrayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    wchar_t about[64] = {};
    if (LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, about, _countof(about)) > 0) {
        if (HMENU systemMenu = GetSystemMenu(m_hWnd, FALSE)) {
            AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_appIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_appIcon));

    LoadTrayLanguage();
    CString tooltip = L"Velmo Ferroglint";
    if (CLangTable* table = GetCurrentLangTable())
        table->Translate(L"$VelmoFerroglint", &tooltip);

    if (!m_trayIcon.Create(this, tooltip, m_trayIconImage)) {
        MessageBoxW(m_hWnd, L"Failed to create tray icon 1", nullptr, MB_ICONERROR | MB_OK);
        return TRUE;
    }
    m_iconMade = true;

    m_osd = std::make_unique<COnScreenDisplay>();
    m_osd->SetLevelCount(kDpiLevels);
    if (FAILED(m_osd->CreateOsdWindows()))
        m_osd.reset();

    SetTimer(kSwitchTimer, kSwitchPeriod);
    RegisterDeviceNotices();
    WTSRegisterSessionNotification(m_hWnd, NOTIFY_FOR_THIS_SESSION);
    // A middleware that does not answer yet is connected to by a later tick.
    if (m_probe.Answers())
        ConnectEventSinks();
    return TRUE;
}

void COskaSysTrayDlg::LoadTrayLanguage()
{
    InitVocabularyTables();
    LoadSkinPage(&m_languageItems, L"Language.xml", nullptr);
    int id = kFirstLanguageId;
    CString name;
    if (ReadLanguageSetting(&name))
        id = LookupLanguageId(name);
    if (CLangTable* table = FindLanguageTable(id))
        SetCurrentLangTable(table);
}

void COskaSysTrayDlg::RegisterDeviceNotices()
{
    if (m_deviceNotify)
        return;
    DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kKeyboardInterfaceClass;
    m_deviceNotify = RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void COskaSysTrayDlg::ConnectEventSinks()
{
    if (IsConnected())
        return;
    CDeviceManager manager;
    if (!m_profileConnection)
        m_profileConnection = manager.ConnectProfileEvents(this);
    if (!m_macroConnection)
        m_macroConnection = manager.ConnectMacroEvents(this);
    if (!m_launchConnection)
        m_launchConnection = manager.ConnectLaunchAppEvents(this);
    if (!IsConnected())
        DropConnections();
}

void COskaSysTrayDlg::DisconnectEventSinks()
{
    if (IsConnected())
        DropConnections();
}

void COskaSysTrayDlg::DropLostConnections()
{
    if (IsConnected() && (m_profileConnection->IsLost() || m_macroConnection->IsLost() || m_launchConnection->IsLost()))
        DropConnections();
}

void COskaSysTrayDlg::AbandonConnections()
{
    static_cast<void>(m_dpiConnection.release());
    static_cast<void>(m_profileConnection.release());
    static_cast<void>(m_macroConnection.release());
    static_cast<void>(m_launchConnection.release());
}

void COskaSysTrayDlg::DropConnections()
{
    m_dpiConnection.reset();
    m_profileConnection.reset();
    m_macroConnection.reset();
    m_launchConnection.reset();
}

void COskaSysTrayDlg::Resume()
{
    SetTimer(kSwitchTimer, kSwitchPeriod);
    ConnectEventSinks();
    // A recording the removal cut off is ended on the keyboard too, now that it can hear it.
    if (m_recordingCutOff) {
        CDeviceManager manager;
        if (manager.IsDevicePresent()) {
            manager.CancelRecording();
            m_recordingCutOff = false;
        }
    }
    if (m_normalModeOwed && !IsConfiguratorRunning() && CDeviceManager().CancelRecording())
        m_normalModeOwed = false;
}

void COskaSysTrayDlg::OnKeyboardRemoved(bool endConfigurator)
{
    KillTimer(kSwitchTimer);
    OnKeyboardGone();
    DisconnectEventSinks();
    if (endConfigurator) {
        TerminateConfigurator();
        m_normalModeOwed = true;
    }
}

LRESULT COskaSysTrayDlg::OnDeviceChange(WPARAM event, LPARAM data)
{
    // A tray without its icon asked for no device notices: it hears none.
    if (!m_iconMade)
        return TRUE;
    // The system sends the notice and waits: it is answered at once and handled from the
    // dialog's own queue, since the handling calls the middleware, which COM refuses from within
    // a message another process sent.
    switch (event) {
    case DBT_DEVNODES_CHANGED:
        // The middleware may miss the keyboard for a moment while devices settle: that suspends the
        // tray, and the next change that finds the keyboard again resumes it. A configurator that
        // may be applying is not ended on such a guess; only the keyboard's removal ends it.
        // A tray that the session suspended stays so until the session resumes.
        Defer([this] {
            if (!IsKeyboardPresent())
                OnKeyboardRemoved(false);
            else if (m_sessionActive && !IsConnected())
                Resume();
        });
        break;
    case DBT_DEVICEARRIVAL:
    case DBT_DEVICEREMOVECOMPLETE:
        if (!IsKeyboardInterfaceNotice(reinterpret_cast<const DEV_BROADCAST_HDR*>(data)))
            break;
        if (event == DBT_DEVICEARRIVAL)
            Defer([this] { Resume(); });
        else
            Defer([this] { OnKeyboardRemoved(true); });
        break;
    default: break;
    }
    return TRUE;
}

LRESULT COskaSysTrayDlg::OnSessionChange(WPARAM state, LPARAM)
{
    // Without its icon the tray asked for no session notices either.
    if (!m_iconMade)
        return 0;
    switch (state) {
    case WTS_CONSOLE_CONNECT:
    case WTS_SESSION_LOGON:
    case WTS_SESSION_UNLOCK:
        m_sessionActive = true;
        Defer([this] { Resume(); });
        break;
    case WTS_CONSOLE_DISCONNECT:
    case WTS_SESSION_LOGOFF:
    case WTS_SESSION_LOCK:
        m_sessionActive = false;
        KillTimer(kSwitchTimer);
        Defer([this] {
            DisconnectEventSinks();
            CancelRecording();
        });
        break;
    default: break;
    }
    return 0;
}

void COskaSysTrayDlg::TearDown()
{
    m_osd.reset();
    if (m_probe.Answers()) {
        CancelRecording();
        DisconnectEventSinks();
    } else {
        // Letting go of a hung middleware's objects would wait for it for ever; the process is
        // ending, and takes them along.
        m_middlewareHung = true;
        AbandonConnections();
    }
    WTSUnRegisterSessionNotification(m_hWnd);
    if (m_deviceNotify && UnregisterDeviceNotification(m_deviceNotify))
        m_deviceNotify = nullptr;
    KillTimer(kSwitchTimer);
}

LRESULT COskaSysTrayDlg::OnClose(WPARAM, LPARAM)
{
    TearDown();
    DestroyWindow();
    return 0;
}

LRESULT COskaSysTrayDlg::OnCloseTrayIcon(WPARAM, LPARAM)
{
    TearDown();
    DestroyWindow();
    return 0;
}

LRESULT COskaSysTrayDlg::OnSysCommand(WPARAM w, LPARAM)
{
    if ((w & 0xFFF0) == IDM_ABOUTBOX) {
        CDialog about(IDD_ABOUTBOX, this);
        about.DoModal();
        return 0;
    }
    return Default();
}

LRESULT COskaSysTrayDlg::OnPaint(WPARAM, LPARAM)
{
    if (!IsIconic(m_hWnd))
        return Default();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    const CRect client = GetClientRect();
    const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_appIcon);
    EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT COskaSysTrayDlg::OnQueryDragIcon(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_appIcon);
}

LRESULT COskaSysTrayDlg::OnTrayNotify(WPARAM id, LPARAM event)
{
    switch (LOWORD(event)) {
    case WM_LBUTTONDOWN:
        GetCursorPos(&m_clickPoint);
        m_clickTimer = SetTimer(kClickTimer, GetDoubleClickTime());
        break;
    case WM_LBUTTONDBLCLK:
        KillTimer(kClickTimer);
        m_clickTimer = 0;
        if (!IsConfiguratorRunning())
            StartConfigurator();
        return 0;
    case WM_RBUTTONUP: RebuildTrayMenu(); break;
    default: break;
    }
    m_trayIcon.OnTrayNotification(id, event);
    return 0;
}

LRESULT COskaSysTrayDlg::OnTimer(WPARAM id, LPARAM)
{
    if (id == kClickTimer && id == m_clickTimer) {
        KillTimer(kClickTimer);
        m_clickTimer = 0;
        RebuildTrayMenu();
        m_trayIcon.HandleNotification(CTrayNotifyIcon::kIconId, WM_RBUTTONUP, &m_clickPoint);
    } else if (id == kSwitchTimer) {
        SwitchToForegroundProfile();
    } else if (id == kEventsTimer) {
        KillTimer(kEventsTimer);
        PostMessage(kMiddlewareEventsMessage);
    }
    return Default();
}

void COskaSysTrayDlg::ReadProfileNames()
{
    CDeviceManager manager;
    manager.GetProfileNames(m_profileNames);
}

void COskaSysTrayDlg::RebuildTrayMenu()
{
    // A middleware that does not answer lists no profiles: the menu still starts the configurator
    // and closes the tray.
    if (!m_probe.Answers()) {
        m_profileNames.clear();
        if (HMENU menu = BuildTrayMenu(m_profileNames, -1, GetCurrentLangTable()))
            m_trayIcon.SetMenu(menu);
        return;
    }
    ReadProfileNames();
    // The active profile is checked by its identity: a namesake of it is another profile.
    int active = -1;
    {
        CDeviceManager manager;
        manager.GetActiveProfileIndex(&active);
    }
    if (HMENU menu = BuildTrayMenu(m_profileNames, active, GetCurrentLangTable()))
        m_trayIcon.SetMenu(menu);
}

void COskaSysTrayDlg::ActivateMenuProfile(int index)
{
    if (index < 0 || size_t(index) >= m_profileNames.size() || !m_probe.Answers())
        return;
    CDeviceManager manager;
    if (!manager.ActivateProfileAt(index, m_profileNames[size_t(index)]))
        return;
    // The profile just made active decides whether its name is shown, not another of its name.
    CString name;
    _Profile_Setting_ setting;
    if (manager.GetActiveProfileFlags(&name, &setting) && setting.profileOsd)
        ShowProfileOsd(name);
}

LRESULT COskaSysTrayDlg::OnProfileMenu(WPARAM w, LPARAM)
{
    ActivateMenuProfile(int(LOWORD(w)) - ID_PROFILE1);
    return 0;
}

LRESULT COskaSysTrayDlg::OnLoadConfigurator(WPARAM, LPARAM)
{
    if (!IsConfiguratorRunning())
        StartConfigurator();
    return 0;
}

void COskaSysTrayDlg::SwitchToForegroundProfile()
{
    if (!m_probe.Answers())
        return;
    // One middleware client serves the whole tick, the presence test included.
    CDeviceManager manager;
    if (!manager.IsDevicePresent())
        return;
    // Connections that could not be made at the last try, or whose middleware has gone since (it
    // ended or was restarted), are made again while the keyboard is here.
    DropLostConnections();
    ConnectEventSinks();
    // Profiles by their identity: the one bound to the program, not the first of its name.
    GUID active = {};
    if (!manager.GetProfileSettings(m_profileSettings) || !manager.GetActiveProfileId(&active))
        return;
    const _Profile_Setting_* chosen = FindAutoSwitchProfile(m_profileSettings, GetForegroundImageName());
    if (!chosen || IsEqualGUID(chosen->id, active))
        return;
    if (manager.ActivateProfileById(chosen->id) && chosen->profileOsd)
        ShowProfileOsd(chosen->name);
}

void COskaSysTrayDlg::ShowProfileOsd(const CString& name)
{
    if (m_osd)
        m_osd->ShowProfileName(ShortProfileName(name));
}

void COskaSysTrayDlg::Defer(std::function<void()> handling)
{
    m_events.push_back(std::move(handling));
    if (m_events.size() == 1)
        PostMessage(kMiddlewareEventsMessage);
}

LRESULT COskaSysTrayDlg::OnMiddlewareEvents(WPARAM, LPARAM)
{
    // Handled once the middleware answers again, in their order.
    if (!m_events.empty() && !m_probe.Answers()) {
        SetTimer(kEventsTimer, kEventsRetryMs);
        return 0;
    }
    while (!m_events.empty()) {
        std::function<void()> handling = std::move(m_events.front());
        m_events.pop_front();
        handling();
    }
    return 0;
}

void COskaSysTrayDlg::OnProfileChanged(LONG)
{
    Defer([this] { ShowActiveProfileName(); });
}

void COskaSysTrayDlg::OnLaunchApp(LONG action, LPCWSTR path)
{
    const CString program(path);
    Defer([this, action, program] { LaunchProgram(action, program); });
}

void COskaSysTrayDlg::OnDpiChanged(LONG x, LONG y)
{
    Defer([this, x, y] { ShowDpi(x, y); });
}

void COskaSysTrayDlg::OnRecordStart()
{
    Defer([this] { StartRecording(); });
}

void COskaSysTrayDlg::OnRecordEnd()
{
    Defer([this] { EndRecording(); });
}

void COskaSysTrayDlg::OnRecordCancel()
{
    Defer([this] { CancelRecording(); });
}

void COskaSysTrayDlg::OnRecordAssign(LONG type, LONG key)
{
    Defer([this, type, key] { AssignRecording(type, key); });
}

void COskaSysTrayDlg::ShowActiveProfileName()
{
    // The change is read through the connection that reported it; after a disconnection the
    // event is dropped.
    if (!m_profileConnection)
        return;
    CDeviceManager manager(m_profileConnection->GetProfileManager());
    CString name;
    _Profile_Setting_ setting;
    if (manager.GetActiveProfileFlags(&name, &setting) && setting.profileOsd)
        ShowProfileOsd(name);
}

void COskaSysTrayDlg::LaunchProgram(LONG action, const CString& path)
{
    // The shell's open is known to handle a path of MAX_PATH characters, not every longer one (past
    // some 2,000 it overruns): a longer path fails quietly, as a program that cannot start does.
    if (action == 1 && !path.IsEmpty() && path.GetLength() < MAX_PATH)
        ShellExecuteW(nullptr, L"open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void COskaSysTrayDlg::ShowDpi(LONG x, LONG y)
{
    CDeviceManager manager;
    CString name;
    _Profile_Setting_ setting;
    manager.GetActiveProfileFlags(&name, &setting);
    // Without a range there is no level to show.
    if (!m_osd || !setting.dpiOsd || m_osd->GetDpiMaximum() <= 0)
        return;
    const LONG maximum = m_osd->GetDpiMaximum();
    CString xText, yText;
    xText.Format(L"%ld", x);
    yText.Format(L"%ld", y);
    if (x == y) {
        if (xText.GetLength() <= kMaxLevelText)
            m_osd->ShowDpiOsdSingle(UINT(x * kDpiLevels / maximum), xText);
    } else if (yText.GetLength() <= kMaxLevelText) {
        m_osd->ShowDpiOsdDual(UINT(x * kDpiLevels / maximum), xText, UINT(y * kDpiLevels / maximum), yText);
    }
}

void COskaSysTrayDlg::StartRecording()
{
    {
        CDeviceManager manager;
        manager.BeginRecording();
    }
    GetOtfMacroRecorder().Start();
    CRawInputRegistration& registration = GetRawInputRegistration();
    registration.AddUsage(kUsageKeyboard);
    registration.AddUsage(kUsageMouse);
    registration.Register(m_hWnd);
}

// The recording stops before the middleware is called at its end: while the tray waits for a
// call, COM hands it the input that queued up, which came after the end. An end without a
// recording (one cut off by the keyboard's removal, or never started) changes no light.
void COskaSysTrayDlg::EndRecording()
{
    if (!GetOtfMacroRecorder().IsRecording())
        return;
    GetRawInputRegistration().Unregister();
    GetOtfMacroRecorder().Stop();
    CDeviceManager manager;
    manager.ShowRecordingEnded();
}

void COskaSysTrayDlg::AssignRecording(LONG type, LONG key)
{
    // Without a recording there is nothing to save: no empty macro goes on a key.
    if (!GetOtfMacroRecorder().IsUnderWay())
        return;
    GetRawInputRegistration().Unregister();
    GetOtfMacroRecorder().Stop();
    {
        CDeviceManager manager;
        manager.FinishRecording(type, key);
    }
    GetOtfMacroRecorder().Clear();
}

void COskaSysTrayDlg::CancelRecording()
{
    GetRawInputRegistration().Unregister();
    GetOtfMacroRecorder().Stop();
    GetOtfMacroRecorder().Clear();
    CDeviceManager manager;
    manager.CancelRecording();
}

void COskaSysTrayDlg::OnKeyboardGone()
{
    GUID lit = {};
    if (GetOtfMacroRecorder().IsUnderWay() || GetOtfMacroRecorder().GetLitProfile(&lit))
        m_recordingCutOff = true;
    GetRawInputRegistration().Unregister();
    GetOtfMacroRecorder().Stop();
    GetOtfMacroRecorder().Clear();
    CDeviceManager manager;
    manager.SetRecordLedOff();
}

LRESULT COskaSysTrayDlg::OnRawInput(WPARAM, LPARAM input)
{
    GetOtfMacroRecorder().OnRawInput(reinterpret_cast<HRAWINPUT>(input));
    return Default();
}
