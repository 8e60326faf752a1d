// The frame's buttons while the macro page records or replays: the real FerroglintConfig.exe
// against the simulated middleware, driven with the mouse and the keyboard.
#include "SimulatorFixture.h"
#include "TrayStandInFolder.h"

#include "tests/gui/GuiHarness.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kStartMs = 30000;
constexpr DWORD kStepMs = 10000;

// The frame's buttons that leave the macro page or close the window.
const LPCWSTR kWaysOut[] = {L"BUTTON_ASSIGNKEYS", L"BUTTON_MANAGEPROFILES", L"BUTTON_MANAGEMACROS", L"BUTTON_OK",
                            L"BUTTON_CANCEL",     L"BUTTON_HELP",           L"BUTTON_EXIT",         L"BUTTON_UPDATE"};

class ConfiguratorFrame : public SimulatorTest
{
protected:
    // The configurator starts the tray from the installation folder the registry names: a
    // stand-in there.
    void SetUp() override
    {
        SimulatorTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(InstallTrayStandIn(TempPath(L"frame-install")));
        ASSERT_TRUE(m_main.Load(L"MainPage.xml"));
        ASSERT_TRUE(m_macros.Load(L"ManageMacros.xml"));
        WindowQuery main;
        main.className = L"SINGLE_INSTANCE_APP_KORIN_T2";
        main.visibleOnly = true;
        ASSERT_TRUE(m_program.StartFromDist(L"FerroglintConfig.exe"));
        ASSERT_NE(m_window = m_program.WaitForTopLevel(main, kStartMs), nullptr) << "no main window";
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
    }

    void TearDown() override
    {
        m_program.Terminate();
        ForgetInstallFolder();
        SimulatorTest::TearDown();
    }

    bool Click(const CSkinPage& page, LPCWSTR name)
    {
        return BringToForeground(m_window) && ClickItem(m_window, page, name) && m_program.WaitUntilIdle(kStepMs);
    }

    bool Enabled(const CSkinPage& page, LPCWSTR name)
    {
        HWND item = page.FindItemWindow(m_window, name);
        return item && IsWindowEnabled(item);
    }

    // The frame's ways out that are enabled, by name.
    std::vector<std::wstring> EnabledWaysOut()
    {
        std::vector<std::wstring> enabled;
        for (LPCWSTR name : kWaysOut)
            if (Enabled(m_main, name))
                enabled.push_back(name);
        return enabled;
    }

    // Waits for the macro page's stop button to be offered or not, as a recording or a replay
    // starts or ends.
    bool WaitForStop(bool offered)
    {
        return WaitFor([&] { return Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP") == offered; }, kStepMs);
    }

    int EventRows()
    {
        return int(SendMessageW(m_macros.FindItemWindow(m_window, L"MACRO_DISPLAY"), LVM_GETITEMCOUNT, 0, 0));
    }

    // Settings the configurator writes as it runs go back after the test.
    CRegistryKeyGuard m_settings{L"Software\\Velmo\\Ferroglint"};
    CTestProgram m_program;
    HWND m_window = nullptr;
    CSkinPage m_main, m_macros;
};

// While a macro records or replays the window stays on the macro page and open: the tabs, OK,
// Cancel, Help, Exit and Update are greyed until Stop. Apply is offered for the changes during a
// replay, but not during a recording, whose macro a write would meet half made.
TEST_F(ConfiguratorFrame, ARecordingOrAReplayKeepsTheWindowOnTheMacroPage)
{
    const std::vector<std::wstring> all(std::begin(kWaysOut), std::end(kWaysOut)), none;
    ASSERT_TRUE(Click(m_main, L"BUTTON_MANAGEMACROS"));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(m_macros.FindItemWindow(m_window, L"MACRO_DISPLAY")); }, kStepMs));
    EXPECT_EQ(EnabledWaysOut(), all);
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "nothing to apply";

    // Record start with no macro chosen makes one, named in a popup.
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    WindowQuery popupQuery;
    popupQuery.className = L"#32770";
    popupQuery.visibleOnly = true;
    HWND popup = m_program.WaitForTopLevel(popupQuery, kStepMs);
    ASSERT_NE(popup, nullptr) << "no name popup";
    CSkinPage namePage;
    ASSERT_TRUE(namePage.Load(L"MacroNamePopup.xml"));
    HWND name = namePage.FindItemWindow(popup, L"EDITCTRL_POPUP_NAMEENTRY");
    ASSERT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Long"));
    ASSERT_TRUE(BringToForeground(popup));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(popup); }, kStepMs)) << "the name popup stays";
    ASSERT_TRUE(WaitFor([&] { return Enabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY"); }, kStepMs)) << "no macro made";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY")) << "the new macro waits for Apply";

    // A default delay of a minute between the recorded events, so that the replay outlasts the test.
    ASSERT_TRUE(Click(m_macros, L"BUTTON_INSERTDEFAULT_DELAY"));
    HWND delay = m_macros.FindItemWindow(m_window, L"EDITCTRL_DEFAULT_DELAY");
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(delay); }, kStepMs));
    SendMessageW(delay, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"60000"));

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(WaitForStop(true)) << "no recording";
    EXPECT_EQ(EnabledWaysOut(), none) << "recording";
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "no write during a recording";
    ASSERT_TRUE(BringToForeground(m_window));
    PressKey('A');
    ASSERT_TRUE(WaitFor([&] { return EventRows() >= 3; }, kStepMs)) << EventRows() << " rows";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_TRUE(WaitForStop(false)) << "the recording goes on";
    EXPECT_EQ(EnabledWaysOut(), all) << "after the recording";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY"));

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_PLAY"));
    ASSERT_TRUE(WaitForStop(true)) << "no replay";
    EXPECT_EQ(EnabledWaysOut(), none) << "replaying";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY")) << "the changes may be applied during a replay";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_TRUE(WaitForStop(false)) << "the replay goes on";
    EXPECT_EQ(EnabledWaysOut(), all) << "after the replay";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY"));
}

} // namespace
