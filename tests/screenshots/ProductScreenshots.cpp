// Screenshots of every page and popup of the configurator and of the tray's windows, in English
// and German, written to build/screenshots/ for review by eye (<language>.<page>.bmp). The real
// FerroglintConfig.exe and FerroglintTray.exe run against the simulated middleware and are driven
// to each page and popup they open; a popup page neither program opens yet is shown in this
// process by the toolkit's popup, from the same program folder and language file.
#include "SimulatorFixture.h"

#include "tests/gui/GuiHarness.h"
#include "tests/tray/Backdrop.h"

#include "framework/CWnd.h"
#include "skin/GUIItemList.h"
#include "skin/LanguageState.h"
#include "skin/LangTable.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CPopupBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const wchar_t kSettingsKey[] = L"Software\\Velmo\\Ferroglint";
constexpr UINT kTrayCallbackMessage = 0x464; // the tray icon's notifications
constexpr UINT kTrayIconId = 129;
constexpr DWORD kStartMs = 30000;
constexpr DWORD kStepMs = 10000;
// The classic desktop colour, under the tray's see-through display.
constexpr COLORREF kDesktopColour = RGB(0x3A, 0x6E, 0xA5);

struct Language
{
    LPCWSTR name; // as the registry and the file names say it
    int id;
};
const Language kLanguages[] = {{L"English", 341}, {L"German", 346}};

// The popups that the configurator opens in these tests; every other popup page is shown in process.
const LPCWSTR kOpenedByTheConfigurator[]
    = {L"SingleKeyPopup", L"SelectProfilePopup", L"RestorePopup", L"SelectMacroPopup", L"NoFerroglintPopup"};

// A text value of the settings key, put back as it was when the object goes.
class CSettingValue
{
public:
    explicit CSettingValue(LPCWSTR name) : m_name(name)
    {
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
        wchar_t value[MAX_PATH] = {};
        DWORD size = sizeof(value) - sizeof(wchar_t);
        m_had = m_key
            && RegQueryValueExW(m_key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
        m_original = value;
    }
    ~CSettingValue()
    {
        if (!m_key)
            return;
        if (m_had)
            Set(m_original.c_str());
        else
            RegDeleteValueW(m_key, m_name);
        RegCloseKey(m_key);
    }
    bool Set(LPCWSTR text)
    {
        return m_key
            && RegSetValueExW(m_key, m_name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                              DWORD((wcslen(text) + 1) * sizeof(wchar_t)))
            == ERROR_SUCCESS;
    }

private:
    LPCWSTR m_name;
    HKEY m_key = nullptr;
    bool m_had = false;
    std::wstring m_original;
};

class ProductScreenshots : public SimulatorTest
{
protected:
    void TearDown() override
    {
        m_program.Terminate();
        SimulatorTest::TearDown();
    }

    std::wstring Name(const Language& language, LPCWSTR what) { return std::wstring(language.name) + L"." + what; }

    // Saves the window once what it shows has settled.
    void Shoot(HWND window, const Language& language, LPCWSTR what)
    {
        // The pointer out of the window, so that no hover look or tooltip shows.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        m_program.WaitUntilIdle(kStepMs);
        EXPECT_FALSE(SaveScreenshot(window, Name(language, what).c_str()).empty()) << what;
    }

    // Starts the configurator. It starts the tray from the installation folder, which names an empty
    // folder here: a tray it started would outlive the test.
    void Start()
    {
        ASSERT_TRUE(m_noTray.Set(m_emptyFolder.c_str()));
        m_window = StartConfigurator(m_program);
        ASSERT_NE(m_window, nullptr) << "no main window, or it does not come to rest";
    }

    // A visible dialog of the program other than those given: a popup, a list or a message box.
    HWND WaitForNewDialog(std::initializer_list<HWND> known, DWORD timeoutMs = kStepMs)
    {
        HWND found = nullptr;
        WaitFor(
            [&] {
                for (HWND window : m_program.TopLevelWindows(true))
                    if (WindowClass(window) == L"#32770"
                        && std::find(known.begin(), known.end(), window) == known.end())
                        found = window;
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    // Clicks a button of the main window until the popup it opens shows: on a busy machine a click
    // can come before the window takes it. The main window takes no click while a popup runs.
    HWND OpenPopup(const CSkinPage& page, LPCWSTR button)
    {
        HWND popup = nullptr;
        WaitFor(
            [&] {
                if (BringToForeground(m_window) && ClickItem(m_window, page, button))
                    popup = WaitForNewDialog({m_window}, 3000);
                return popup != nullptr;
            },
            3 * kStepMs);
        return popup;
    }

    // The profile list's row menu, with the pointer over its second entry.
    void ShootRowMenu(const Language& language)
    {
        CSkinPage profiles;
        ASSERT_TRUE(profiles.Load(L"ManageProfiles.xml"));
        HWND list = profiles.FindItemWindow(m_window, L"LIST_PROFILELIST");
        RECT row;
        ASSERT_TRUE(list && ListRowScreenRect(list, 0, &row));
        ASSERT_TRUE(BringToForeground(m_window));
        ClickAt(POINT{row.left + 200, (row.top + row.bottom) / 2}, true);
        HWND menu = WaitForNewDialog({m_window});
        ASSERT_NE(menu, nullptr) << "no row menu";
        HWND entries = FindDescendant(menu, WindowQuery{L"SysListView32"});
        RECT second;
        if (entries && ListRowScreenRect(entries, 1, &second)) {
            MoveMouse(RectCentre(second));
            m_program.WaitUntilIdle(kStepMs);
            EXPECT_FALSE(
                SaveScreenRect(ScreenRect(menu), Name(language, L"MainPage.ManageProfiles.RowMenu").c_str()).empty());
        } else {
            ADD_FAILURE() << "the row menu has no second entry";
        }
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(Gone(menu));
    }

    // The macro page with the focus in the delay field.
    void ShootFocusedField(const Language& language)
    {
        CSkinPage macros;
        ASSERT_TRUE(macros.Load(L"ManageMacros.xml"));
        HWND field = macros.FindItemWindow(m_window, L"EDITCTRL_DELAY");
        ASSERT_NE(field, nullptr);
        if (!IsWindowEnabled(field))
            return;
        ASSERT_TRUE(BringToForeground(m_window) && ClickItem(m_window, macros, L"EDITCTRL_DELAY"));
        ASSERT_TRUE(WaitFor([&] { return FocusOf(m_window) == field; }, kStepMs));
        Shoot(m_window, language, L"MainPage.ManageMacros.FieldFocused");
    }

    bool Gone(HWND popup)
    {
        return WaitFor([&] { return !IsWindow(popup) || !IsWindowVisible(popup); }, kStepMs);
    }

    // Made before the programs and the values, so that it ends after they are gone.
    CRegistryKeyGuard m_settings{kSettingsKey};
    CTestProgram m_program;
    HWND m_window = nullptr;
    CSettingValue m_noTray{L"InstallDir"};
    const std::wstring m_emptyFolder = [] {
        const std::wstring folder = TempPath(L"screenshots-install");
        CreateDirectoryW(folder.c_str(), nullptr);
        return folder + L"\\";
    }();
};

// Clicks a popup's button until the popup goes: another program can take the mouse capture
// between the press and the release.
bool ClickUntilGone(HWND popup, const CSkinPage& page, LPCWSTR button)
{
    return WaitFor(
        [&] {
            BringToForeground(popup);
            ClickItem(popup, page, button);
            return WaitFor([&] { return !IsWindow(popup) || !IsWindowVisible(popup); }, 2000);
        },
        3 * kStepMs);
}

// Closes a popup of the configurator with its Cancel button, or with Escape where it has none.
bool ClosePopup(HWND popup, LPCWSTR page)
{
    CSkinPage skinPage;
    RECT rect;
    if (!skinPage.Load(page))
        return false;
    if (skinPage.ItemRect(L"BUTTON_POPUP_CANCEL", &rect))
        return ClickUntilGone(popup, skinPage, L"BUTTON_POPUP_CANCEL");
    BringToForeground(popup);
    PressKey(VK_ESCAPE);
    return WaitFor([&] { return !IsWindow(popup) || !IsWindowVisible(popup); }, kStepMs);
}

TEST_F(ProductScreenshots, ConfiguratorPagesAndPopups)
{
    CSettingValue setting(L"Language");
    CSkinPage main, assign, keys;
    ASSERT_TRUE(main.Load(L"MainPage.xml"));
    ASSERT_TRUE(assign.Load(L"AssignKeys.xml"));
    ASSERT_TRUE(keys.Load(L"KeysUS.xml"));
    for (const Language& language : kLanguages) {
        ASSERT_TRUE(setting.Set(language.name));
        ASSERT_NO_FATAL_FAILURE(Start());
        Shoot(m_window, language, L"MainPage.AssignKeys.KeysUS");
        const struct
        {
            LPCWSTR tab, shot;
        } tabs[] = {{L"BUTTON_MANAGEPROFILES", L"MainPage.ManageProfiles"},
                    {L"BUTTON_MANAGEMACROS", L"MainPage.ManageMacros"},
                    {L"BUTTON_ASSIGNKEYS", L"MainPage.AssignKeys.KeySelected"}};
        for (const auto& tab : tabs) {
            ASSERT_TRUE(BringToForeground(m_window) && ClickItem(m_window, main, tab.tab)) << tab.tab;
            if (wcscmp(tab.tab, L"BUTTON_ASSIGNKEYS") == 0) {
                ASSERT_TRUE(ClickItem(m_window, keys, L"BUTTON_KB_Q"));
                ASSERT_TRUE(WaitFor(
                    [&] {
                        return IsWindowEnabled(assign.FindItemWindow(m_window, L"BUTTON_ASSIGNSELECT_SINGLEKEY"))
                            != FALSE;
                    },
                    kStepMs));
            }
            Shoot(m_window, language, tab.shot);
            if (wcscmp(tab.tab, L"BUTTON_MANAGEPROFILES") == 0)
                ShootRowMenu(language);
            else if (wcscmp(tab.tab, L"BUTTON_MANAGEMACROS") == 0)
                ShootFocusedField(language);
        }

        // The popups of the assignment buttons and of the reset button.
        const struct
        {
            LPCWSTR button, page;
        } popups[] = {{L"BUTTON_ASSIGNSELECT_SINGLEKEY", L"SingleKeyPopup"},
                      {L"BUTTON_ASSIGNSELECT_PROFILE", L"SelectProfilePopup"},
                      {L"BUTTON_RESET", L"RestorePopup"}};
        for (const auto& p : popups) {
            HWND popup = OpenPopup(assign, p.button);
            ASSERT_NE(popup, nullptr) << p.page;
            Shoot(popup, language, p.page);
            if (wcscmp(p.page, L"SelectProfilePopup") == 0) {
                // Its drop-down's list.
                CSkinPage profilePage;
                ASSERT_TRUE(profilePage.Load(L"SelectProfilePopup.xml"));
                HWND field = profilePage.FindItemWindow(popup, L"LIST_DROPDOWN_POPUP");
                ASSERT_NE(field, nullptr);
                // The press alone opens the list; the pointer stays where it is, off the list.
                ASSERT_TRUE(BringToForeground(popup));
                PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
                if (HWND list = WaitForNewDialog({m_window, popup})) {
                    Shoot(list, language, L"SelectProfilePopup.List");
                    PressKey(VK_ESCAPE);
                    Gone(list);
                } else {
                    ADD_FAILURE() << "the profile list did not open";
                }
            }
            ASSERT_TRUE(ClosePopup(popup, (std::wstring(p.page) + L".xml").c_str())) << p.page;
        }

        // The macro choice, the last: the program is ended over it. A click that closed a popup late
        // may have gone on to the key under it, so Q is selected again where it is not.
        HWND macroButton = assign.FindItemWindow(m_window, L"BUTTON_ASSIGNSELECT_MACRO");
        ASSERT_TRUE(WaitFor(
            [&] {
                if (!IsWindowEnabled(macroButton) && BringToForeground(m_window)
                    && ClickItem(m_window, keys, L"BUTTON_KB_Q"))
                    WaitFor([&] { return IsWindowEnabled(macroButton) != FALSE; }, 2000);
                return IsWindowEnabled(macroButton) != FALSE;
            },
            kStepMs))
            << "no key is selected for the macro choice";
        HWND choice = OpenPopup(assign, L"BUTTON_ASSIGNSELECT_MACRO");
        ASSERT_NE(choice, nullptr) << "no macro choice";
        Shoot(choice, language, L"SelectMacroPopup");
        // With the page around it, to see the popup's edge against the page.
        RECT around = ScreenRect(choice);
        InflateRect(&around, 24, 24);
        EXPECT_FALSE(SaveScreenRect(around, Name(language, L"SelectMacroPopup.OverPage").c_str()).empty());
        m_program.Terminate();

        // Without the keyboard.
        Control()->SetDevicePresent(0, 0);
        ASSERT_TRUE(m_program.StartFromDist(L"FerroglintConfig.exe"));
        m_window = nullptr;
        if (HWND warning = WaitForNewDialog({m_window}, kStartMs)) {
            Shoot(warning, language, L"NoFerroglintPopup");
        } else {
            ADD_FAILURE() << "no warning without the keyboard";
        }
        m_program.Terminate();
        Control()->SetDevicePresent(0, 1);
    }
}

// The key page of a German keyboard.
TEST_F(ProductScreenshots, GermanKeyboardPage)
{
    ASSERT_TRUE(SUCCEEDED(Control()->SetKeyboardLayout(3)));
    CSettingValue setting(L"Language");
    for (const Language& language : kLanguages) {
        ASSERT_TRUE(setting.Set(language.name));
        ASSERT_NO_FATAL_FAILURE(Start());
        Shoot(m_window, language, L"MainPage.AssignKeys.KeysDE");
        m_program.Terminate();
    }
}

// The tray's menu and its on-screen display of a profile switch.
TEST_F(ProductScreenshots, TrayMenuAndOnScreenDisplay)
{
    CSettingValue setting(L"Language");
    for (const Language& language : kLanguages) {
        ASSERT_TRUE(setting.Set(language.name));
        ASSERT_TRUE(m_program.StartFromDist(L"FerroglintTray.exe"));
        WindowQuery dialog;
        dialog.className = L"#32770";
        HWND tray = m_program.WaitForTopLevel(dialog, kStartMs);
        ASSERT_NE(tray, nullptr) << "no tray dialog";
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));

        PostMessageW(tray, kTrayCallbackMessage, kTrayIconId, WM_RBUTTONUP);
        WindowQuery menu;
        menu.className = L"#32768";
        menu.visibleOnly = true;
        if (HWND shown = m_program.WaitForTopLevel(menu, kStepMs)) {
            Shoot(shown, language, L"Tray.Menu");
            PressKey(VK_ESCAPE);
            WaitFor([&] { return !IsWindowVisible(shown); }, kStepMs);
            PostMessageW(tray, WM_CANCELMODE, 0, 0);
        } else {
            ADD_FAILURE() << "no tray menu";
        }

        // The display's band is see-through but for its letters: over the bare virtual display
        // it would show black, so a desktop's colour lies under it, as on a user's screen.
        HWND osd = m_program.FindTopLevel(WindowQuery{L"qvd_osd", std::wstring(), WindowQuery::kAnyId, false});
        ASSERT_NE(osd, nullptr) << "no on-screen display window";
        CBackdrop desktop(ScreenRect(osd), kDesktopColour);
        ASSERT_TRUE(SUCCEEDED(Control()->SwitchProfile(0, 1)));
        if (WaitFor([&] { return IsWindowVisible(osd) != FALSE; }, kStepMs))
            Shoot(osd, language, L"Tray.OnScreenDisplay");
        else
            ADD_FAILURE() << "no on-screen display after a profile switch";
        m_program.Terminate();
    }
}

// Every other popup page of the program folder, in the toolkit's popup as the configurator shows it.
class ProductScreenshotsInProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitVocabularyTables();
        SetProgramFolder(CTestProgram::DistPath(L"").c_str());
        SetSelectedLanguageId(-1);
        LoadSkinPage(&m_languages, L"Language.xml", nullptr);
    }
    void TearDown() override
    {
        SetCurrentLangTable(nullptr);
        ResetLanguageState();
        DestroyGUIItemList(&m_languages);
    }

    CGUIItemList m_languages;
};

TEST_F(ProductScreenshotsInProcess, PopupPagesTheProgramsDoNotOpen)
{
    std::vector<std::wstring> pages;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(CTestProgram::DistPath(L"xml\\*.xml").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        std::wstring name = found.cFileName;
        std::wstring lower = name;
        for (wchar_t& c : lower)
            c = towlower(c);
        name.resize(name.size() - 4);
        bool opened = false;
        for (LPCWSTR page : kOpenedByTheConfigurator)
            opened = opened || name == page;
        if (lower.find(L"popup") != std::wstring::npos && !opened)
            pages.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    ASSERT_FALSE(pages.empty());

    for (const Language& language : kLanguages) {
        CLangTable* table = FindLanguageTable(language.id);
        ASSERT_NE(table, nullptr) << language.name;
        SetCurrentLangTable(table);
        for (const std::wstring& page : pages) {
            CPopupBox popup((page + L".xml").c_str(), kPopupTemplateId, nullptr);
            ASSERT_TRUE(popup.Create(kPopupTemplateId, nullptr)) << page;
            RECT work;
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            const CRect rect = popup.GetWindowRect();
            ::SetWindowPos(popup.m_hWnd, HWND_TOPMOST, (work.right - rect.Width()) / 2,
                           (work.bottom - rect.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
            popup.UpdateWindow();
            // The popup's items paint from this thread's queue.
            WaitFor([] { return false; }, 300);
            EXPECT_FALSE(SaveScreenshot(popup.m_hWnd, (std::wstring(language.name) + L"." + page).c_str()).empty())
                << page;
            popup.DestroyWindow();
        }
    }
}

} // namespace
