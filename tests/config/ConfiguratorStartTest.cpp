// The configurator as it starts: the keyboard's layout and the settings' language, the tray it
// starts, a second start, and a start without the keyboard or with a read that fails.
#include "ConfiguratorFixture.h"
#include "TrayStandInFolder.h"

#include "middleware/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <string>

TEST_F(Configurator, StartsOnTheKeyPageOfTheKeyboardsLayoutAndStartsTheTray)
{
    Start();
    EXPECT_EQ(WindowText(m_window), L"Velmo Ferroglint Configurator");
    EXPECT_NE(ShownItem(m_keys, L"BUTTON_KB_Q"), nullptr);
    EXPECT_NE(ShownItem(m_keys, L"BUTTON_KB_VRTLINE"), nullptr) << "the US page";
    EXPECT_NE(ShownItem(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT"), nullptr);
    EXPECT_FALSE(Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT")) << "no key is selected yet";
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "nothing to apply";
    EXPECT_FALSE(SaveScreenshot(m_window, L"Configurator.MainWindow").empty());

    // By its full path in the installation folder.
    std::wstring startedFrom;
    ASSERT_TRUE(WaitFor([&] { return !(startedFrom = TrayStandInStartedFrom(m_installDir)).empty(); }, kStepMs))
        << "the tray is not started";
    EXPECT_EQ(_wcsicmp(startedFrom.c_str(), (m_installDir + L"\\FerroglintTray.exe").c_str()), 0)
        << std::string(startedFrom.begin(), startedFrom.end());
}

TEST_F(Configurator, AGermanKeyboardGetsTheGermanKeys)
{
    ASSERT_TRUE(SUCCEEDED(Control()->SetKeyboardLayout(3)));
    Start();
    CSkinPage germanKeys;
    ASSERT_TRUE(germanKeys.Load(L"KeysDE.xml"));
    EXPECT_NE(ShownItem(germanKeys, L"BUTTON_KB_EU1_NOTE2"), nullptr) << "the German page's own key";
    EXPECT_EQ(ShownItem(m_keys, L"BUTTON_KB_VRTLINE"), nullptr) << "no US page";
}

// The language the settings name is the language the user reads.
TEST_F(Configurator, TheLanguageOfTheSettingsIsShown)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    const std::wstring german = L"German";
    RegSetValueExW(key, L"Language", 0, REG_SZ, reinterpret_cast<const BYTE*>(german.c_str()),
                   DWORD((german.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_TRUE(ClickProfileRow(0, L"LCITEM_PROFILENAME"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_DELETEPROFILE"));
    HWND refusal = WaitForPopupTitled(L"L\u00F6schen nicht m\u00F6glich: Default");
    ASSERT_NE(refusal, nullptr) << "the first profile's refusal is not in German";
    EXPECT_TRUE(ConfirmPopup(refusal, L"DisallowDeletePopup.xml"));
}

TEST_F(Configurator, ASecondStartBringsTheFirstForwardAndEnds)
{
    Start();
    // Something else in front first.
    ASSERT_TRUE(m_second.Start(GUI_PROBE_EXE, GUI_PROBE_PAGE));
    WindowQuery probe;
    probe.className = L"FerroGuiProbe";
    probe.visibleOnly = true;
    HWND other = m_second.WaitForTopLevel(probe, kStepMs);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(BringToForeground(other));

    CTestProgram again;
    ASSERT_TRUE(again.StartFromDist(L"FerroglintConfig.exe"));
    DWORD exitCode = 1;
    ASSERT_TRUE(again.WaitForExit(kStepMs, &exitCode));
    EXPECT_TRUE(again.TopLevelWindows(true).empty());
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == m_window; }, kStepMs));
    EXPECT_TRUE(m_program.IsRunning());
}

// The warning is answered by its button, Enter or Escape; the program then ends. The page behind
// it, which has no keyboard data, offers nothing to assign or apply.
TEST_F(Configurator, WithoutTheKeyboardItWarnsAndEnds)
{
    Control()->SetDevicePresent(0, 0);
    for (WORD key : {WORD(0), WORD(VK_RETURN), WORD(VK_ESCAPE)}) {
        Start();
        HWND warning = WaitForPopup();
        ASSERT_NE(warning, nullptr) << "no warning";
        EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY"));
        EXPECT_FALSE(Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT"));
        if (key) {
            ASSERT_TRUE(BringToForeground(warning));
            PressKey(key);
        } else {
            ASSERT_TRUE(ConfirmPopup(warning, L"NoFerroglintPopup.xml"));
        }
        DWORD exitCode = 1;
        EXPECT_TRUE(m_program.WaitForExit(kStepMs, &exitCode)) << key;
    }
}

// A start whose read fails shows no keyboard data and says so. OK reads again, as often as it takes,
// and the keyboard then takes changes as it always does; Cancel ends the configurator.
TEST_F(Configurator, AReadThatFailsAtStartIsSaidAndReadAgain)
{
    Fail(L"IKeyAssignments::GetAssignments", 0);
    for (LPCWSTR button : {L"BUTTON_POPUP_CANCEL", L"BUTTON_POPUP_OK"}) {
        SCOPED_TRACE(button);
        Start();
        HWND question = WaitForPopupTitled(L"Keyboard not read");
        ASSERT_NE(question, nullptr) << "the failure is not said";
        EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY"));
        EXPECT_FALSE(Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT"));
        ASSERT_TRUE(ConfirmPopup(question, L"ReadFailedPopup.xml", button));
        if (std::wstring(button) == L"BUTTON_POPUP_CANCEL") {
            ASSERT_TRUE(m_program.WaitForExit(kStepMs)) << "Cancel ends the configurator";
        }
    }
    HWND question = WaitForPopupTitled(L"Keyboard not read");
    ASSERT_NE(question, nullptr) << "the second read fails too";
    Control()->ClearFaults();
    ASSERT_TRUE(ConfirmPopup(question, L"ReadFailedPopup.xml"));
    ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    EXPECT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs));
    EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", false)) << "the write succeeded";
    EXPECT_EQ(WaitForPopupTitled(L"Not applied", 2000), nullptr);
}

// A configurator that ended without leaving plain-key mode (ended from outside during a key
// capture) left the keyboard in it: the next one starts with the keyboard in normal mode.
TEST_F(Configurator, ItStartsWithTheKeyboardInNormalMode)
{
    ASSERT_TRUE(SUCCEEDED(FeatureOf<IDeviceMode>(Middleware())->SetMode(2)));
    Start();
    EXPECT_EQ(DeviceMode(), 1);
}
