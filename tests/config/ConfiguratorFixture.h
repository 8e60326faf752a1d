#pragma once

#include "SimulatorFixture.h"

#include "tests/gui/GuiHarness.h"

#include <string>

// The real FerroglintConfig.exe from the program folder against the simulated middleware, driven
// from outside with the mouse and the keyboard and checked through its windows and the middleware.
// Every page's and flow's tests share it: the configurator as the user sees it, its pages, popups
// and the system's file dialogs.
class Configurator : public SimulatorTest
{
protected:
    static constexpr ULONG KEY_Q = 0x10; // the middleware's key code of Q
    static constexpr DWORD kStepMs = 10000;
    // A whole write of the model, which takes its time on a loaded machine.
    static constexpr DWORD kWriteMs = 60000;
    static constexpr wchar_t kSettingsKey[] = L"Software\\Velmo\\Ferroglint";

    void SetUp() override;
    void TearDown() override;

    // Starts the configurator and waits for its main window, painted and idle.
    void Start();

    // A dialog of the program over the main window: a popup or a message box (tooltips, also
    // top-level windows of the program, are not).
    HWND WaitForPopup(DWORD timeoutMs = kStepMs);
    // A popup whose title (its heading) begins with heading.
    HWND WaitForPopupTitled(const std::wstring& heading, DWORD timeoutMs = kStepMs);
    bool PopupGone(HWND popup);
    // Clicks OK on a popup over its page.
    bool ConfirmPopup(HWND popup, LPCWSTR pageName, LPCWSTR button = L"BUTTON_POPUP_OK");
    // Confirms a warning with the heading given; false when none shows.
    bool AcknowledgeWarning(const std::wstring& heading);
    // Types a name into a name popup and confirms it.
    bool EnterName(LPCWSTR pageName, LPCWSTR name);

    // The item's window, when it is where the page puts it.
    HWND ShownItem(const CSkinPage& page, LPCWSTR name);
    bool Click(const CSkinPage& page, LPCWSTR name);
    bool Enabled(const CSkinPage& page, LPCWSTR name);
    bool WaitEnabled(const CSkinPage& page, LPCWSTR name, bool enabled);
    // What a drop-down field of the main window shows, without the field's left gap.
    std::wstring DropdownText(const CSkinPage& page, LPCWSTR name);
    // Opens a drop-down field of a page and chooses its entry at index.
    bool ChooseDropdownEntry(const CSkinPage& page, LPCWSTR field, int index);
    // The list of the list panel that a drop-down or a row menu opened.
    HWND WaitForPanelList();
    // Clicks an entry of an open list panel and waits for the panel to take it and close.
    bool ClickPanelEntry(HWND list, int index);
    // Right-clicks a point of a list and chooses an entry of the menu (a list panel of the page)
    // that opens there.
    bool ChooseMenuEntry(POINT at, const CSkinPage& page, LPCWSTR panelName, LPCWSTR entry);

    // The key page: a key selected once a running write lets it be, with the given assignment
    // button then enabled (keys are not selected while a write runs: the click is repeated).
    bool SelectKeyOnceWritten(LPCWSTR key, LPCWSTR button);
    // Q given the single key B through the popup, the change then waiting for Apply.
    void AssignBToQ();
    // The macro popup's "play n times" on the selected key, which opens the number popup; it
    // comes back with its field focused.
    void OpenRepeatCount(HWND* count, HWND* field);
    // Applies, and waits for the keyboard's Q to play its macro the given number of times.
    void ApplyQRepeated(int times);

    // The profile page.
    HWND ProfileList();
    bool ShowProfiles();
    bool WaitForRows(int rows);
    // Clicks a row of the profile list in a column.
    bool ClickProfileRow(int row, LPCWSTR column);
    // Chooses an entry of the profile list's row menu on a row.
    bool ChooseRowMenu(int row, LPCWSTR entry);
    // Presses delete on a row's profile and confirms the popup that answers (the question or the
    // refusal), which names the profile.
    void DeleteProfileRow(int row, LPCWSTR name, LPCWSTR answerPage);

    // The macro page.
    HWND MacroEvents();
    int EventRows();
    bool ShowMacros();
    // Clicks an event row of the macro's list.
    bool ClickEventRow(int row);
    // Types into an edit item of the macro page, replacing what it holds.
    bool TypeInto(LPCWSTR item, LPCWSTR text);
    // Gives the delay of an event row of the macro's list a new value through the row's menu and
    // the list's own field.
    bool EditDelayRow(int row, LPCWSTR milliseconds);

    // The system's file dialog answered with a path, set into its name field.
    bool AnswerFileDialog(const std::wstring& path);
    // Types a path into the system's file dialog as a player would, and presses Enter.
    bool TypeIntoFileDialog(const std::wstring& path);

    // Rows of a list view of another process: their count, the selected one, and a point on a row.
    static int RowCount(HWND list);
    static int SelectedRow(HWND list);
    static POINT RowPoint(HWND list, int row, int x);

    // Made before the programs, so that it ends after they are gone.
    CRegistryKeyGuard m_settings{kSettingsKey};
    CTestProgram m_program;
    CTestProgram m_second;
    HWND m_window = nullptr;
    CSkinPage m_main, m_assign, m_keys, m_profiles, m_macros;
    // The installation folder the registry names, where a stand-in takes the tray's place.
    std::wstring m_installDir;
};
