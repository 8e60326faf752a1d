#pragma once

#include "SettingsKey.h"
#include "TraySimFixture.h"

#include "tests/gui/GuiHarness.h"

#include <string>
#include <vector>

// The real tray program of the program folder against the simulator: an installation folder of
// the test's own named by the settings key, where stand-ins take the configurator's and other
// programs' places and record how they were started. Everything the test or the tray started is
// ended when the test ends, the tray first and by its own close.
class TrayProgram : public TraySimTest
{
protected:
    static constexpr DWORD kStepMs = 10000;
    static constexpr DWORD kStartMs = 30000;

    void SetUp() override;
    void TearDown() override;

    // Starts the tray and waits until it listens to the middleware.
    void StartTray();
    // The middleware ended and started again, with the test's own objects of it made anew.
    void RestartMiddleware();
    // Whether each of the three event kinds the tray listens to has that many sinks.
    bool SinksAdvised(LONG each) const;
    // Runs vmmwctl with the arguments; its exit code.
    int Ctl(const std::wstring& arguments);

    // Opens the icon's menu as a right click does; the menu's window, NULL when none shows.
    HWND OpenMenu();
    HWND OpenMenuWindow() const;
    static void PostMenuKey(HWND menu, WORD virtualKey);
    // The screen position of the icon in the system's tray, in front; x is -1 when it is not shown.
    POINT IconCentre() const;

    // Replaces the keyboard's profiles by count new ones, the first of them active; their names.
    std::vector<std::wstring> MakeProfiles(int count);
    // A program entry for the path, started by the key in the profile.
    void BindLaunchKey(const wchar_t* profile, ULONG key, const std::wstring& path);
    // A stand-in installed as LaunchedStandIn(), started by the key in the profile Default.
    void BindLaunchedStandIn(ULONG key);
    std::wstring LaunchedStandIn() const { return InstallFile(L"TrayLaunched.exe"); }
    // Whether that stand-in has started, waiting for it.
    bool WaitForLaunchedStandIn() const;

    // Starts a stand-in titled title; its window, NULL when none shows.
    HWND StartStandIn(CTestProgram* program, const std::wstring& exe, const std::wstring& title);
    std::wstring InstallFile(const std::wstring& name) const { return m_installDir + L"\\" + name; }
    // The command lines of the stand-ins that ran, one a line.
    std::wstring StandInLog() const;
    // How many processes run from exactly that path.
    static int RunningFrom(const std::wstring& path);

    // Returns once the tray has taken out of its queue the raw input of that many inputs: each
    // sent message is handled before the queued input, and between two of them the tray takes
    // out one message at least.
    void DrainTrayInput(int inputs) const;

    CSettingsKey m_settings;
    CTestProgram m_tray;
    HWND m_dialog = nullptr;

private:
    // Holds an object of every middleware interface the tray uses for the whole test. Under Wine
    // a server whose last object of an interface goes while another client's call on that
    // interface waits for the server's thread waits for that call for ever: with one held here,
    // the interface never goes.
    void PinInterfaces();

    std::vector<CComRef<IUnknown>> m_pins;
    std::wstring m_installDir;
    std::wstring m_logPath;
};

int CountScreenColour(const RECT& rect, COLORREF colour);
