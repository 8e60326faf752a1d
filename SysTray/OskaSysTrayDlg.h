#pragma once

#include "SysTray/DpiEventConnection.h"
#include "SysTray/LaunchAppEventConnection.h"
#include "SysTray/MacroEventConnection.h"
#include "SysTray/MiddlewareProbe.h"
#include "SysTray/OnScreenDisplay.h"
#include "SysTray/ProfileEventConnection.h"
#include "SysTray/ProfileSetting.h"
#include "SysTray/TrayNotifyIcon.h"

#include "framework/CDialog.h"
#include "skin/GUIItemList.h"

#include <dbt.h>

#include <deque>
#include <functional>
#include <memory>

// The tray's hidden main window for the whole run: it owns the icon, the on-screen display and the
// middleware connections, and routes every timer, device notice and session notice.
class COskaSysTrayDlg : public CDialog,
                        public IDpiEventHandler,
                        public IProfileEventHandler,
                        public IMacroEventHandler,
                        public ILaunchAppEventHandler
{
public:
    static constexpr UINT_PTR kSwitchTimer = 700;
    static constexpr UINT kSwitchPeriod = 5000;
    static constexpr UINT_PTR kClickTimer = 701;
    // Events wait while the middleware does not answer, and are tried again after this.
    static constexpr UINT_PTR kEventsTimer = 702;
    static constexpr UINT kEventsRetryMs = 1000;

    COskaSysTrayDlg();
    ~COskaSysTrayDlg() override;

    // The middleware's events, as its sinks pass them on. Each is handled once the middleware's
    // call has returned, from this window's own queue in the order they came: the handling calls
    // the middleware again, which must not happen while it waits on its own event call.
    void OnDpiChanged(LONG x, LONG y) override;
    void OnProfileChanged(LONG value) override;
    void OnRecordStart() override;
    void OnRecordEnd() override;
    void OnRecordCancel() override;
    void OnRecordAssign(LONG type, LONG key) override;
    void OnLaunchApp(LONG action, LPCWSTR path) override;

    void ShowProfileOsd(const CString& name);

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void PostNcDestroy() override { delete this; }
    // Neither Enter nor Escape ends the hidden window.
    void OnOK() override {}
    void OnCancel() override {}

private:
    LRESULT OnSysCommand(WPARAM w, LPARAM l);
    LRESULT OnPaint(WPARAM w, LPARAM l);
    LRESULT OnQueryDragIcon(WPARAM w, LPARAM l);
    LRESULT OnDeviceChange(WPARAM event, LPARAM data);
    LRESULT OnSessionChange(WPARAM state, LPARAM sessionId);
    LRESULT OnClose(WPARAM w, LPARAM l);
    LRESULT OnCloseTrayIcon(WPARAM w, LPARAM l);
    LRESULT OnTrayNotify(WPARAM id, LPARAM event);
    LRESULT OnTimer(WPARAM id, LPARAM l);
    LRESULT OnRawInput(WPARAM w, LPARAM input);
    LRESULT OnLoadConfigurator(WPARAM w, LPARAM l);
    LRESULT OnProfileMenu(WPARAM w, LPARAM l);
    LRESULT OnMiddlewareEvents(WPARAM w, LPARAM l);
    void Defer(std::function<void()> handling);

    void ShowDpi(LONG x, LONG y);
    void ShowActiveProfileName();
    void StartRecording();
    void EndRecording();
    void CancelRecording();
    void AssignRecording(LONG type, LONG key);
    void LaunchProgram(LONG action, const CString& path);

    void LoadTrayLanguage();
    void RegisterDeviceNotices();
    bool IsConnected() const { return m_profileConnection && m_macroConnection && m_launchConnection; }
    void ConnectEventSinks();
    void DisconnectEventSinks();
    // Forgets connections whose middleware has gone, so that the next connection is made anew.
    void DropLostConnections();
    // The connections come and go together.
    void DropConnections();
    // Forgets the connections without letting go of their middleware objects.
    void AbandonConnections();
    // Timer and connections on (keyboard arrival, session resume).
    void Resume();
    // Timer and connections off, the recording dropped; ends our configurator when asked to.
    void OnKeyboardRemoved(bool endConfigurator);
    void OnKeyboardGone();
    void TearDown();
    void ReadProfileNames();
    void RebuildTrayMenu();
    void ActivateMenuProfile(int index);
    void SwitchToForegroundProfile();

    HICON m_appIcon;
    HICON m_trayIconImage;
    CTrayNotifyIcon m_trayIcon;
    CStringArray m_profileNames;
    CProfileSettingArray m_profileSettings;
    POINT m_clickPoint = {};
    UINT_PTR m_clickTimer = 0;
    std::unique_ptr<COnScreenDisplay> m_osd;
    HDEVNOTIFY m_deviceNotify = nullptr;
    // Never connected: the resolution display is kept unused (see CDpiEventConnection).
    std::unique_ptr<CDpiEventConnection> m_dpiConnection;
    std::unique_ptr<CProfileEventConnection> m_profileConnection;
    std::unique_ptr<CMacroEventConnection> m_macroConnection;
    std::unique_ptr<CLaunchAppEventConnection> m_launchConnection;
    CGUIItemList m_languageItems;
    bool m_comStarted = false;
    // The icon was made, and with it the timer and the notices: a tray without them never wakes.
    bool m_iconMade = false;
    // The session is neither locked, logged off nor disconnected from the console.
    bool m_sessionActive = true;
    // The keyboard went while a recording was under way: its mode and light are set back when it
    // comes again.
    bool m_recordingCutOff = false;
    // The keyboard went away with a configurator that may have left it in plain-key mode: it is
    // set back once it is here again and no configurator runs.
    bool m_normalModeOwed = false;
    std::deque<std::function<void()>> m_events;
    // Every action that calls the middleware asks it first: a hung one must not stop the tray.
    CMiddlewareProbe m_probe;
    // Closed while the middleware did not answer: its objects are left to the process's end.
    bool m_middlewareHung = false;
};

// Whether a device interface's name is the keyboard's: it holds the vendor and product ids, in
// any case.
bool IsKeyboardInterfaceName(LPCWSTR name);
// Whether a device-interface broadcast names the keyboard; its name is read within its size.
bool IsKeyboardInterfaceNotice(const DEV_BROADCAST_HDR* header);
BOOL IsKeyboardPresent();
