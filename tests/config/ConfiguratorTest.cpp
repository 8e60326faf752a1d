// The real FerroglintConfig.exe from the program folder, against the simulated middleware, driven
// from outside with the mouse and the keyboard and checked through its windows and the middleware.
#include "SimulatorFixture.h"
#include "TrayStandInFolder.h"

#include "tests/gui/GuiHarness.h"

#include "middleware/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t kMainClass[] = L"SINGLE_INSTANCE_APP_KORIN_T2";
const wchar_t kSettingsKey[] = L"Software\\Velmo\\Ferroglint";
const ULONG KEY_Q = 0x10; // the middleware's key code of Q
constexpr DWORD kStartMs = 30000;
constexpr DWORD kStepMs = 10000;
// A whole write of the model, which takes its time on a loaded machine.
constexpr DWORD kWriteMs = 60000;

std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

// A UTF-8 text file (with or without its byte-order mark) as UTF-16.
std::wstring ReadText(const std::wstring& path)
{
    std::string bytes = ReadBytes(path);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    std::wstring text(bytes.size(), L'\0');
    text.resize(size_t(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), &text[0], int(text.size()))));
    return text;
}

// The entries of a list panel of a page in the program folder, in order.
std::vector<std::wstring> PanelEntries(LPCWSTR page, const std::wstring& panel)
{
    std::vector<std::wstring> entries;
    const std::wstring text = ReadText(CTestProgram::DistPath((std::wstring(L"xml\\") + page).c_str()));
    size_t at = text.find(L"name=\"" + panel + L"\"");
    const size_t end = text.find(L"</LISTPANEL>", at);
    const std::wstring open = L"<LISTPANELITEM>", close = L"</LISTPANELITEM>";
    while (at != std::wstring::npos && (at = text.find(open, at)) < end) {
        at += open.size();
        entries.push_back(text.substr(at, text.find(close, at) - at));
    }
    return entries;
}

// Rows of a list view of another process: their count, the selected one, and a point on a row.
int RowCount(HWND list)
{
    return int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

int SelectedRow(HWND list)
{
    return int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

POINT RowPoint(HWND list, int row, int x)
{
    const LRESULT one = SendMessageW(list, LVM_APPROXIMATEVIEWRECT, 1, MAKELPARAM(-1, -1));
    const LRESULT two = SendMessageW(list, LVM_APPROXIMATEVIEWRECT, 2, MAKELPARAM(-1, -1));
    const int height = HIWORD(two) - HIWORD(one);
    HWND header = ListView_GetHeader(list);
    const RECT client = ClientScreenRect(list);
    const int top = header && IsWindowVisible(header) ? ScreenRect(header).bottom : client.top;
    return {client.left + x, top + row * height + height / 2};
}

// The horizontal centre of a column of a list of a page, from the columns' widths.
int ColumnCentre(LPCWSTR page, const std::wstring& column)
{
    const std::wstring text = ReadText(CTestProgram::DistPath((std::wstring(L"xml\\") + page).c_str()));
    int left = 0;
    for (size_t at = text.find(L"<LISTCOLUMN "); at != std::wstring::npos; at = text.find(L"<LISTCOLUMN ", at + 1)) {
        const size_t widthAt = text.find(L"width=\"", at) + 7;
        const int width = _wtoi(text.c_str() + widthAt);
        if (text.compare(text.find(L"name=\"", at) + 6, column.size() + 1, column + L"\"") == 0)
            return left + width / 2;
        left += width;
    }
    return -1;
}

// An attribute of a profile in the middleware's state ("app", "flags").
std::wstring ProfileAttribute(const std::wstring& state, const std::wstring& profile, const std::wstring& name)
{
    const size_t at = state.find(L"name=\"" + profile + L"\"");
    if (at == std::wstring::npos)
        return {};
    const size_t start = state.rfind(L"<", at), end = state.find(L">", at);
    const std::wstring node = state.substr(start, end - start);
    const size_t value = node.find(L" " + name + L"=\"");
    if (value == std::wstring::npos)
        return {};
    const size_t first = value + name.size() + 3;
    return node.substr(first, node.find(L"\"", first) - first);
}

class Configurator : public SimulatorTest
{
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        if (HasFatalFailure())
            return;
        // The tray program is started from the installation folder the registry names: a stand-in
        // there records how it was started.
        m_installDir = TempPath(L"config-install");
        CreateDirectoryW(m_installDir.c_str(), nullptr);
        m_trayMarker = m_installDir + L"\\started.txt";
        DeleteFileW(m_trayMarker.c_str());
        ASSERT_TRUE(InstallTrayStandIn(m_installDir));
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegDeleteValueW(key, L"Language");
        RegCloseKey(key);
        ASSERT_TRUE(m_main.Load(L"MainPage.xml"));
        ASSERT_TRUE(m_assign.Load(L"AssignKeys.xml"));
        ASSERT_TRUE(m_keys.Load(L"KeysUS.xml"));
        ASSERT_TRUE(m_profiles.Load(L"ManageProfiles.xml"));
        ASSERT_TRUE(m_macros.Load(L"ManageMacros.xml"));
    }

    void TearDown() override
    {
        m_second.Terminate();
        m_program.Terminate();
        ForgetInstallFolder();
        SimulatorTest::TearDown();
    }

    // Starts the configurator and waits for its main window, painted and idle.
    void Start()
    {
        ASSERT_TRUE(m_program.StartFromDist(L"FerroglintConfig.exe"));
        WindowQuery query;
        query.className = kMainClass;
        query.visibleOnly = true;
        m_window = m_program.WaitForTopLevel(query, kStartMs);
        ASSERT_NE(m_window, nullptr) << "no main window";
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
    }

    // A dialog of the program over the main window: a popup or a message box (tooltips, also
    // top-level windows of the program, are not).
    HWND WaitForPopup(DWORD timeoutMs = kStepMs)
    {
        WindowQuery dialog;
        dialog.className = L"#32770";
        dialog.visibleOnly = true;
        return m_program.WaitForTopLevel(dialog, timeoutMs);
    }

    bool PopupGone(HWND popup)
    {
        return WaitFor([&] { return !IsWindow(popup) || !IsWindowVisible(popup); }, kStepMs);
    }

    // The item's window, when it is where the page puts it.
    HWND ShownItem(const CSkinPage& page, LPCWSTR name)
    {
        HWND item = page.FindItemWindow(m_window, name);
        RECT expected = {};
        if (!item || !page.ItemRect(name, &expected) || !IsWindowVisible(item))
            return nullptr;
        RECT actual = ScreenRect(item);
        MapWindowPoints(HWND_DESKTOP, m_window, reinterpret_cast<POINT*>(&actual), 2);
        return EqualRect(&actual, &expected) ? item : nullptr;
    }

    bool Click(const CSkinPage& page, LPCWSTR name)
    {
        return BringToForeground(m_window) && ClickItem(m_window, page, name);
    }

    bool Enabled(const CSkinPage& page, LPCWSTR name)
    {
        HWND item = page.FindItemWindow(m_window, name);
        return item && IsWindowEnabled(item);
    }

    bool WaitEnabled(const CSkinPage& page, LPCWSTR name, bool enabled)
    {
        return WaitFor([&] { return Enabled(page, name) == enabled; }, kStepMs);
    }

    // Clicks OK on a popup over its page.
    bool ConfirmPopup(HWND popup, LPCWSTR pageName, LPCWSTR button = L"BUTTON_POPUP_OK")
    {
        CSkinPage page;
        if (!page.Load(pageName))
            return false;
        BringToForeground(popup);
        return ClickItem(popup, page, button) && PopupGone(popup);
    }

    // Gives Q the single key B through the popup; the change is then waiting for Apply.
    void AssignBToQ()
    {
        ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
        ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY", true)) << "the key is not selected";
        ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY"));
        HWND popup = WaitForPopup();
        ASSERT_NE(popup, nullptr) << "no single-key popup";
        CSkinPage keyPage;
        ASSERT_TRUE(keyPage.Load(L"SingleKeyPopup.xml"));
        HWND field = keyPage.FindItemWindow(popup, L"EDITCTRL_POPUP_SINGLEKEYENTRY");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(BringToForeground(popup));
        ASSERT_TRUE(WaitFor([&] { return FocusOf(popup) == field; }, kStepMs)) << "the field has no focus";
        PressKey('B');
        ASSERT_TRUE(WaitFor([&] { return !WindowText(field).empty(); }, kStepMs)) << "no key captured";
        ASSERT_TRUE(ConfirmPopup(popup, L"SingleKeyPopup.xml"));
        ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the change is not marked";
    }

    // Plays the selected key's macro a number of times: the macro popup's "play n times" opens the
    // number popup, which comes back with its field focused.
    void OpenRepeatCount(HWND* count, HWND* field)
    {
        ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_MACRO"));
        HWND choice = WaitForPopup();
        ASSERT_NE(choice, nullptr);
        CSkinPage macroPage;
        ASSERT_TRUE(macroPage.Load(L"SelectMacroPopup.xml"));
        ASSERT_TRUE(BringToForeground(choice));
        ASSERT_TRUE(ClickItem(choice, macroPage, L"BUTTON_MACRO_PLAY_MULTIPLE"));
        ASSERT_TRUE(ConfirmPopup(choice, L"SelectMacroPopup.xml"));
        *count = WaitForPopup();
        ASSERT_NE(*count, nullptr) << "no number popup";
        CSkinPage countPage;
        ASSERT_TRUE(countPage.Load(L"MacroRepeatEntryPopup.xml"));
        *field = countPage.FindItemWindow(*count, L"EDITCTRL_POPUP_NUMENTRY");
        ASSERT_NE(*field, nullptr);
        ASSERT_TRUE(BringToForeground(*count));
        ASSERT_TRUE(WaitFor([&] { return FocusOf(*count) == *field; }, kStepMs));
    }

    // Applies, and waits for the keyboard's Q to play its macro the given number of times.
    void ApplyQRepeated(int times)
    {
        ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
        ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
        ASSERT_TRUE(WaitFor([&] { return KeyRecord(L"Default", KEY_Q).type == kRecordMacroRepeat; }, kWriteMs));
        EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordRepeatCount), times);
    }

    // A popup whose title (its heading) begins with heading.
    HWND WaitForPopupTitled(const std::wstring& heading, DWORD timeoutMs = kStepMs)
    {
        HWND found = nullptr;
        WaitFor(
            [&] {
                for (HWND window : m_program.TopLevelWindows(true))
                    if (WindowClass(window) == L"#32770" && WindowText(window).compare(0, heading.size(), heading) == 0)
                        found = window;
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    // Answers the system's file dialog with a path.
    bool AnswerFileDialog(const std::wstring& path)
    {
        HWND dialog = nullptr, field = nullptr;
        WaitFor(
            [&] {
                for (HWND window : m_program.TopLevelWindows(true)) {
                    HWND name = GetDlgItem(window, 0x47C); // the file name's combo box
                    if (!name)
                        name = GetDlgItem(window, 0x480);
                    if (name) {
                        dialog = window;
                        field = name;
                    }
                }
                return dialog != nullptr;
            },
            kStepMs);
        if (!dialog)
            return false;
        // The dialog's file list may still fill the name field from its first selection after the
        // dialog shows, taking the path set here: the path is set again and OK pressed again until
        // the dialog has closed.
        const ULONGLONG deadline = NowMs() + kStepMs;
        do {
            if (FieldText(field) != path)
                SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
            PostCommand(dialog, IDOK, GetDlgItem(dialog, IDOK));
            if (WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 1500))
                return true;
        } while (NowMs() < deadline && IsWindowEnabled(dialog));
        ADD_FAILURE() << "the file dialog stayed open; its name field holds \"" << FieldText(field) << "\"";
        return false;
    }

    static std::wstring FieldText(HWND field)
    {
        wchar_t text[1024] = {};
        GetWindowTextW(field, text, static_cast<int>(std::size(text)));
        return text;
    }

    // Types a path into the system's file dialog as a player would, and presses Enter.
    bool TypeIntoFileDialog(const std::wstring& path)
    {
        HWND dialog = nullptr, field = nullptr;
        WaitFor(
            [&] {
                for (HWND window : m_program.TopLevelWindows(true))
                    if (HWND name = GetDlgItem(window, 0x47C)) {
                        dialog = window;
                        field = name;
                    }
                return dialog != nullptr;
            },
            kStepMs);
        if (!dialog || !BringToForeground(dialog)
            || !WaitFor([&] { return FocusOf(dialog) && IsChild(field, FocusOf(dialog)); }, kStepMs))
            return false;
        if (!TypeIntoFocusedField(dialog, path, kStepMs))
            return false;
        PressKey(VK_RETURN);
        return PopupGone(dialog);
    }

    // Types a name into a name popup and confirms it.
    bool EnterName(LPCWSTR pageName, LPCWSTR name)
    {
        HWND popup = WaitForPopup();
        CSkinPage page;
        if (!popup || !page.Load(pageName)) {
            ADD_FAILURE() << "no name popup";
            return false;
        }
        HWND field = page.FindItemWindow(popup, L"EDITCTRL_POPUP_NAMEENTRY");
        if (!field || !BringToForeground(popup) || !WaitFor([&] { return FocusOf(popup) == field; }, kStepMs)) {
            ADD_FAILURE() << "the name field has no focus";
            return false;
        }
        TypeText(name);
        if (!WaitFor([&] { return WindowText(field) == name; }, kStepMs)) {
            ADD_FAILURE() << "the name was not typed in full";
            return false;
        }
        if (!ConfirmPopup(popup, pageName)) {
            ADD_FAILURE() << "the name popup stays";
            return false;
        }
        return m_program.WaitUntilIdle(kStepMs);
    }

    // Confirms a warning with the heading given; false when none shows.
    bool AcknowledgeWarning(const std::wstring& heading)
    {
        HWND warning = WaitForPopupTitled(heading);
        if (!warning || !BringToForeground(warning))
            return false;
        PressKey(VK_RETURN);
        return PopupGone(warning);
    }

    HWND ProfileList() { return m_profiles.FindItemWindow(m_window, L"LIST_PROFILELIST"); }

    bool ShowProfiles()
    {
        return Click(m_main, L"BUTTON_MANAGEPROFILES")
            && WaitFor([&] { return ProfileList() && IsWindowVisible(ProfileList()); }, kStepMs);
    }

    // Clicks a row of the profile list in a column.
    bool ClickProfileRow(int row, LPCWSTR column)
    {
        HWND list = ProfileList();
        if (!list || !BringToForeground(m_window))
            return false;
        ClickAt(RowPoint(list, row, ColumnCentre(L"ManageProfiles.xml", column)));
        return m_program.WaitUntilIdle(kStepMs);
    }

    HWND MacroEvents() { return m_macros.FindItemWindow(m_window, L"MACRO_DISPLAY"); }

    int EventRows() { return RowCount(MacroEvents()); }

    bool ShowMacros()
    {
        return Click(m_main, L"BUTTON_MANAGEMACROS")
            && WaitFor([&] { return MacroEvents() && IsWindowVisible(MacroEvents()); }, kStepMs);
    }

    // Clicks an event row of the macro's list.
    bool ClickEventRow(int row)
    {
        if (!BringToForeground(m_window))
            return false;
        ClickAt(RowPoint(MacroEvents(), row, 120));
        return m_program.WaitUntilIdle(kStepMs);
    }

    // Types into an edit item of the macro page, replacing what it holds.
    bool TypeInto(LPCWSTR item, LPCWSTR text)
    {
        HWND field = m_macros.FindItemWindow(m_window, item);
        if (!field || !BringToForeground(m_window))
            return false;
        ClickWindow(field);
        for (int i = 0; i < 8; ++i)
            PressKey(VK_BACK);
        PressKey(VK_DELETE);
        TypeText(text);
        return WaitFor([&] { return WindowText(field) == text; }, kStepMs);
    }

    // The list of the list panel that a drop-down or a row menu opened.
    HWND WaitForPanelList()
    {
        HWND list = nullptr;
        WaitFor(
            [&] {
                for (HWND window : m_program.TopLevelWindows(true))
                    if (WindowClass(window) == L"#32770")
                        if (HWND found = FindDescendant(window, {L"SysListView32"}))
                            list = found;
                return list != nullptr;
            },
            kStepMs);
        return list;
    }

    // Clicks an entry of an open list panel once the panel's list holds the mouse (a click before
    // that is lost) and waits for the panel to take it and close. The click is never repeated: a
    // second click after the choice was taken lands on the window below, which the window manager
    // then raises over a popup that the choice opened.
    bool ClickPanelEntry(HWND list, int index)
    {
        HWND panel = GetAncestor(list, GA_ROOT);
        const DWORD thread = GetWindowThreadProcessId(list, nullptr);
        auto holdsMouse = [&] {
            GUITHREADINFO gui = {sizeof(gui)};
            return GetGUIThreadInfo(thread, &gui) && gui.hwndCapture == list;
        };
        if (!WaitFor(holdsMouse, kStepMs))
            return false;
        const POINT entry = RowPoint(list, index, 24);
        MoveMouse(entry);
        m_program.WaitUntilIdle(kStepMs);
        ClickAt(entry);
        return WaitFor([&] { return !IsWindow(panel) || !IsWindowVisible(panel); }, kStepMs)
            && m_program.WaitUntilIdle(kStepMs);
    }

    // Opens a drop-down field of a page and chooses its entry at index.
    bool ChooseDropdownEntry(const CSkinPage& page, LPCWSTR field, int index)
    {
        // The field opens its list on the press; an injected press and release closes the list
        // again under Wine before the test sees it, so the press comes alone. A page shown for
        // the first time makes its items one by one: the field may come after the item the
        // caller waited for.
        HWND item = nullptr;
        if (!WaitFor([&] { return (item = page.FindItemWindow(m_window, field)) && IsWindowVisible(item); }, kStepMs)
            || !BringToForeground(m_window))
            return false;
        PostMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        HWND list = WaitForPanelList();
        return list && ClickPanelEntry(list, index) && m_program.WaitUntilIdle(kStepMs);
    }

    // Right-clicks a point of a list and chooses an entry of the menu (a list panel of the page)
    // that opens there.
    bool ChooseMenuEntry(POINT at, LPCWSTR page, LPCWSTR panelName, LPCWSTR entry)
    {
        const std::vector<std::wstring> entries = PanelEntries(page, panelName);
        const auto place = std::find(entries.begin(), entries.end(), entry);
        if (place == entries.end() || !BringToForeground(m_window))
            return false;
        ClickAt(at, true);
        HWND menu = WaitForPanelList();
        return menu && ClickPanelEntry(menu, int(place - entries.begin()));
    }

    // Chooses an entry of the profile list's row menu on a row.
    bool ChooseRowMenu(int row, LPCWSTR entry)
    {
        const POINT at = RowPoint(ProfileList(), row, ColumnCentre(L"ManageProfiles.xml", L"LCITEM_PROFILENAME"));
        return ChooseMenuEntry(at, L"ManageProfiles.xml", L"LISTPANEL_PROFILEOPTIONS", entry);
    }

    // Gives the delay of an event row of the macro's list a new value through the row's menu and
    // the list's own field.
    bool EditDelayRow(int row, LPCWSTR milliseconds)
    {
        if (!ChooseMenuEntry(RowPoint(MacroEvents(), row, 120), L"ManageMacros.xml", L"LISTPANEL_MACROOPTIONS",
                             L"$Edit"))
            return false;
        HWND field = nullptr;
        WindowQuery edit;
        edit.className = L"Edit";
        edit.visibleOnly = true;
        if (!WaitFor([&] { return (field = FindDescendant(MacroEvents(), edit)) != nullptr; }, kStepMs))
            return false;
        PressKey(VK_END);
        for (int i = 0; i < 10; ++i)
            PressKey(VK_BACK);
        TypeText(milliseconds);
        if (!WaitFor([&] { return WindowText(field) == milliseconds; }, kStepMs))
            return false;
        PressKey(VK_RETURN);
        return WaitFor([&] { return !IsWindow(field) || !IsWindowVisible(field); }, kStepMs)
            && m_program.WaitUntilIdle(kStepMs);
    }

    // Presses delete on a row's profile and confirms the popup that answers (the question or the
    // refusal), which names the profile.
    void DeleteProfileRow(int row, LPCWSTR name, LPCWSTR answerPage)
    {
        ASSERT_TRUE(ClickProfileRow(row, L"LCITEM_PROFILENAME"));
        ASSERT_TRUE(WaitFor([&] { return SelectedRow(ProfileList()) == row; }, kStepMs));
        ASSERT_TRUE(Click(m_profiles, L"BUTTON_DELETEPROFILE"));
        HWND popup = WaitForPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(WindowText(popup).find(std::wstring(L": ") + name), std::wstring::npos) << WindowText(popup);
        ASSERT_TRUE(ConfirmPopup(popup, answerPage));
    }

    bool WaitForRows(int rows)
    {
        return WaitFor([&] { return RowCount(ProfileList()) == rows; }, kStepMs);
    }

    // What a drop-down field of the main window shows, without the field's left gap.
    std::wstring DropdownText(const CSkinPage& page, LPCWSTR name)
    {
        std::wstring text = WindowText(page.FindItemWindow(m_window, name));
        text.erase(0, text.find_first_not_of(L' '));
        return text;
    }

    // Made before the programs, so that it ends after they are gone.
    CRegistryKeyGuard m_settings{kSettingsKey};
    CTestProgram m_program;
    CTestProgram m_second;
    HWND m_window = nullptr;
    CSkinPage m_main, m_assign, m_keys, m_profiles, m_macros;
    std::wstring m_installDir;
    std::wstring m_trayMarker;
};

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
    ASSERT_TRUE(WaitFor([&] { return GetFileAttributesW(m_trayMarker.c_str()) != INVALID_FILE_ATTRIBUTES; }, kStepMs));
    EXPECT_EQ(_wcsicmp(ReadText(m_trayMarker).c_str(), (m_installDir + L"\\FerroglintTray.exe").c_str()), 0)
        << ReadText(m_trayMarker);
}

TEST_F(Configurator, AGermanKeyboardGetsTheGermanKeys)
{
    // The simulator keeps the layout code in its state file: a copy that says German (code 3).
    ASSERT_TRUE(SUCCEEDED(Control()->Flush()));
    std::string state = ReadBytes(StatePath());
    const size_t layout = state.find("layout=\"1\"");
    ASSERT_NE(layout, std::string::npos);
    state.replace(layout, 10, "layout=\"3\"");
    const std::wstring german = TempPath(L"config-german-state.xml");
    ASSERT_TRUE(WriteBytes(german, state));
    ASSERT_TRUE(SUCCEEDED(Control()->UseStateFile(german.c_str())));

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

TEST_F(Configurator, ADefaultAndASingleKeyAreAssignedAppliedAndReadBack)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    EXPECT_EQ(DeviceMode(), 1) << "the capture's plain-key mode is left";
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", false));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
        << "Q is not B on the keyboard";

    // Back to its default. Keys are not selected while the write runs: the click is repeated
    // until it takes.
    ASSERT_TRUE(WaitFor(
        [&] {
            Click(m_keys, L"BUTTON_KB_Q");
            m_program.WaitUntilIdle(kStepMs);
            return Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT");
        },
        kWriteMs));
    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT"));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == KEY_Q; }, kWriteMs));
}

// A key and the active profile's name changed on the keyboard while the window is open (another
// program, an on-the-fly recording) survive an Apply of another change, and the key page then shows
// the key as the keyboard has it.
TEST_F(Configurator, AnApplyKeepsAndShowsWhatChangedOnTheKeyboardMeanwhile)
{
    const ULONG keyF1 = 0x3B;
    Start();
    HWND display = m_assign.FindItemWindow(m_window, L"BITMAPWIN_ASSIGNKEY");
    ASSERT_NE(display, nullptr);
    POINT f1 = {}, background = {};
    ASSERT_TRUE(m_keys.ItemScreenCentre(m_window, L"BUTTON_KB_F1", &f1));
    ASSERT_TRUE(m_assign.ItemScreenCentre(m_window, L"BUTTON_RESET", &background));
    background.y -= 40;
    ASSERT_TRUE(BringToForeground(m_window));
    MoveMouse(f1);
    ASSERT_TRUE(WaitFor([&] { return !WindowText(display).empty(); }, kStepMs));
    const std::wstring f1Default = WindowText(display);

    ASSIGNMENT_RECORD outside = KeyRecord(L"Default", keyF1);
    SetRecordField(outside, kRecordMakeCode, 0x30);
    SetKeyRecord(L"Default", outside);
    ASSERT_TRUE(SUCCEEDED(FindProfile(L"Default")->SetName(L"Home")));

    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY", false)) << "Q is still selected";
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor([&] { return GetRecordField(KeyRecord(L"Home", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
        << "Q is not B on the keyboard, or the profile's name was undone";
    EXPECT_EQ(GetRecordField(KeyRecord(L"Home", keyF1), kRecordMakeCode), 0x30) << "F1 was undone";

    // The display shows nothing new while the write runs: the pointer goes on and off F1 until it does.
    std::wstring shown;
    EXPECT_TRUE(WaitFor(
        [&] {
            MoveMouse(background);
            MoveMouse(f1);
            m_program.WaitUntilIdle(kStepMs);
            shown = WindowText(display);
            return !shown.empty() && shown != f1Default;
        },
        kWriteMs))
        << "F1 still shows " << std::string(shown.begin(), shown.end());
    EXPECT_NE(shown.find(L'B'), std::wstring::npos);
    EXPECT_EQ(ProfileNames(), (std::vector<std::wstring>{L"Home", L"Gaming", L"Office"}));
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "nothing waits for Apply";
}

// How the dialog ends with a change waiting, and what reaches the keyboard: OK, Enter and Space
// apply it, Cancel and Escape do not; every way leaves the keyboard in its normal mode.
TEST_F(Configurator, EveryWayOutAppliesOrDropsTheChangeAsAsked)
{
    const struct
    {
        LPCWSTR how;
        LPCWSTR button; // or a key
        WORD key;
        bool applied;
    } cases[] = {
        {L"OK", L"BUTTON_OK", 0, true},         {L"Cancel", L"BUTTON_CANCEL", 0, false},
        {L"Enter", nullptr, VK_RETURN, true},   {L"Space", nullptr, VK_SPACE, true},
        {L"Escape", nullptr, VK_ESCAPE, false},
    };
    const ASSIGNMENT_RECORD original = KeyRecord(L"Default", KEY_Q);
    for (const auto& c : cases) {
        SetKeyRecord(L"Default", original);
        Start();
        ASSERT_NO_FATAL_FAILURE(AssignBToQ());
        if (c.button) {
            ASSERT_TRUE(Click(m_main, c.button)) << c.how;
        } else {
            ASSERT_TRUE(BringToForeground(m_window));
            PressKey(c.key);
        }
        ASSERT_TRUE(m_program.WaitForExit(kWriteMs)) << c.how;
        EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), c.applied ? 0x30 : KEY_Q) << c.how;
        EXPECT_EQ(DeviceMode(), 1) << c.how;
    }
}

// Closing while Apply's write still runs lets the write finish first.
TEST_F(Configurator, ClosingDuringAWriteLetsItFinish)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(Click(m_main, L"BUTTON_CANCEL"));
    ASSERT_TRUE(m_program.WaitForExit(kWriteMs));
    EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), 0x30);
    EXPECT_EQ(DeviceMode(), 1);
}

// The reset question: its OK and Enter restore the keys, its Cancel and Escape leave them.
TEST_F(Configurator, TheResetQuestionAnswersByButtonsAndKeys)
{
    ASSIGNMENT_RECORD custom = KeyRecord(L"Default", KEY_Q);
    SetRecordField(custom, kRecordMakeCode, 0x30);
    SetKeyRecord(L"Default", custom);
    const struct
    {
        LPCWSTR how;
        LPCWSTR button;
        WORD key;
        bool restored;
    } cases[] = {
        {L"Cancel", L"BUTTON_POPUP_CANCEL", 0, false},
        {L"Escape", nullptr, VK_ESCAPE, false},
        {L"OK", L"BUTTON_POPUP_OK", 0, true},
    };
    Start();
    for (const auto& c : cases) {
        ASSERT_TRUE(Click(m_assign, L"BUTTON_RESET")) << c.how;
        HWND question = WaitForPopup();
        ASSERT_NE(question, nullptr) << c.how;
        if (c.button) {
            ASSERT_TRUE(ConfirmPopup(question, L"RestorePopup.xml", c.button)) << c.how;
        } else {
            ASSERT_TRUE(BringToForeground(question));
            PressKey(c.key);
            ASSERT_TRUE(PopupGone(question)) << c.how;
        }
        EXPECT_EQ(WaitEnabled(m_main, L"BUTTON_APPLY", c.restored), true) << c.how;
    }
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == KEY_Q; }, kWriteMs));
}

// A macro played a number of times: the number popup refuses 300 with a message, takes 3, and
// the keyboard gets the macro with its count.
TEST_F(Configurator, AMacroPlayedNTimesTakesOnlyCountsItCanKeep)
{
    Start();
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_MACRO", true)) << "the simulator has a macro";
    HWND count = nullptr, field = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRepeatCount(&count, &field));
    TypeText(L"300");
    ASSERT_TRUE(WaitFor([&] { return WindowText(field) == L"300"; }, kStepMs));
    CSkinPage countPage;
    ASSERT_TRUE(countPage.Load(L"MacroRepeatEntryPopup.xml"));
    ASSERT_TRUE(ClickItem(count, countPage, L"BUTTON_POPUP_OK"));

    // The refusal: a popup of the skin over the number popup, which stays, headed by the range.
    HWND message = WaitForPopupTitled(L"Allowed numbers: 1\u2013255");
    ASSERT_NE(message, nullptr) << "300 was taken, or refused without the range";
    ASSERT_TRUE(ConfirmPopup(message, L"NumberRangePopup.xml"));
    EXPECT_TRUE(IsWindowVisible(count));

    ASSERT_TRUE(BringToForeground(count));
    ClickWindow(field);
    // Wherever the click left the caret in "300", three keys each way empty the field.
    for (int i = 0; i < 3; ++i) {
        PressKey(VK_BACK);
        PressKey(VK_DELETE);
    }
    TypeText(L"3");
    ASSERT_TRUE(WaitFor([&] { return WindowText(field) == L"3"; }, kStepMs));
    ASSERT_TRUE(ConfirmPopup(count, L"MacroRepeatEntryPopup.xml"));

    ASSERT_NO_FATAL_FAILURE(ApplyQRepeated(3));
}

// A profile switch offers the other profiles and writes the chosen one's identity.
TEST_F(Configurator, AProfileSwitchIsWrittenByTheProfilesIdentity)
{
    Start();
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_PROFILE", true)) << "the simulator has three profiles";
    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_PROFILE"));
    HWND choice = WaitForPopup();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ConfirmPopup(choice, L"SelectProfilePopup.xml"));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor([&] { return KeyRecord(L"Default", KEY_Q).type == kRecordProfile; }, kWriteMs));
    const ASSIGNMENT_RECORD record = KeyRecord(L"Default", KEY_Q);
    EXPECT_NE(GetRecordField(record, kRecordProfileId), GUID_NULL);
}

// A write the middleware refuses part of: the user is told, the changes stay waiting for Apply,
// OK does not close over them, and OK once the middleware takes them writes and closes.
TEST_F(Configurator, AFailedWriteIsReportedAndLosesNothing)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    Fail(L"IKeyAssignments::SetAssignments", 1);
    for (LPCWSTR button : {L"BUTTON_APPLY", L"BUTTON_OK"}) {
        ASSERT_TRUE(Click(m_main, button)) << button;
        HWND message = WaitForPopup(kWriteMs);
        ASSERT_NE(message, nullptr) << button << ": the failure is not reported";
        ASSERT_TRUE(BringToForeground(message));
        PressKey(VK_RETURN);
        ASSERT_TRUE(PopupGone(message));
        EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << button << ": the change is no longer marked";
        EXPECT_TRUE(m_program.IsRunning()) << button;
        Fail(L"IKeyAssignments::SetAssignments", 1);
    }
    Control()->ClearFaults();
    ASSERT_TRUE(Click(m_main, L"BUTTON_OK"));
    ASSERT_TRUE(m_program.WaitForExit(kWriteMs)) << "a clean write closes";
    EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), 0x30);
}

// The active-profile drop-down of the key page shows the active profile from the start and makes
// the chosen one active, by its place in the list where two profiles have one name.
// An Apply that cannot reach the middleware at all says so, like one that fails part-way, and keeps
// the change for the next Apply.
TEST_F(Configurator, AnApplyWithoutTheMiddlewareIsReported)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    ASSERT_TRUE(SUCCEEDED(Control()->SetMiddlewareAbsent(1)));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    HWND message = WaitForPopupTitled(L"Not applied");
    ASSERT_NE(message, nullptr) << "the failure is not reported";
    ASSERT_TRUE(ConfirmPopup(message, L"ApplyFailedPopup.xml"));
    EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the change is no longer marked";

    ASSERT_TRUE(SUCCEEDED(Control()->SetMiddlewareAbsent(0)));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    EXPECT_TRUE(
        WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs));
}

TEST_F(Configurator, TheProfileDropDownShowsAndChoosesTheActiveProfile)
{
    CComRef<IProfile> first = FindProfile(L"Gaming");
    CComRef<IProfile> second = FindProfile(L"Office");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(SUCCEEDED(second->SetName(L"Gaming")));
    CComRef<IProfileManager> profiles;
    ASSERT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IProfileManager), profiles.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(profiles->SetActiveProfile(second.Get())));
    GUID firstId = {};
    first->GetId(&firstId);

    Start();
    EXPECT_EQ(DropdownText(m_assign, L"LIST_GLOBALPROFILELIST"), L"Gaming (2)");
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY"));

    ASSERT_TRUE(ChooseDropdownEntry(m_assign, L"LIST_GLOBALPROFILELIST", 1));
    EXPECT_TRUE(WaitFor([&] { return DropdownText(m_assign, L"LIST_GLOBALPROFILELIST") == L"Gaming (1)"; }, kStepMs))
        << DropdownText(m_assign, L"LIST_GLOBALPROFILELIST");
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the choice is not marked as a change";
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor(
        [&] {
            CComRef<IProfile> active;
            GUID id = {};
            return SUCCEEDED(profiles->GetActiveProfile(active.Put())) && active && SUCCEEDED(active->GetId(&id))
                && id == firstId;
        },
        kWriteMs))
        << "the first of the two is not active on the keyboard";
    EXPECT_EQ(DropdownText(m_assign, L"LIST_GLOBALPROFILELIST"), L"Gaming (1)");
}

// The display of the key-assignment page follows the pointer: a key released by a second click is
// shown while the pointer stays on it, a key comes back when the pointer returns to it from the
// background, and once a popup or a drop-down's list closes the key under the pointer is shown
// without the mouse moving.
TEST_F(Configurator, TheKeyDisplayFollowsThePointer)
{
    Start();
    HWND display = m_assign.FindItemWindow(m_window, L"BITMAPWIN_ASSIGNKEY");
    ASSERT_NE(display, nullptr);
    auto shows
        = [&](const std::wstring& text) { return WaitFor([&] { return WindowText(display) == text; }, kStepMs); };
    POINT esc = {}, background = {};
    ASSERT_TRUE(m_keys.ItemScreenCentre(m_window, L"BUTTON_KB_ESC", &esc));
    ASSERT_TRUE(m_assign.ItemScreenCentre(m_window, L"BUTTON_RESET", &background));
    // Beside the reset button: the page's own ground, no item.
    background.y -= 40;
    ASSERT_TRUE(BringToForeground(m_window));
    ASSERT_EQ(WindowFromPoint(background), m_window) << "no background where the test expected it";
    MoveMouse(esc);
    ASSERT_TRUE(WaitFor([&] { return !WindowText(display).empty(); }, kStepMs)) << "hovering Esc shows nothing";
    const std::wstring escText = WindowText(display);

    MoveMouse(background);
    ASSERT_TRUE(shows(L"")) << "the background clears the display";
    MoveMouse(esc);
    EXPECT_TRUE(shows(escText)) << "blank on coming back to Esc";

    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_W"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT", true));
    const std::wstring wText = WindowText(display);
    EXPECT_FALSE(wText.empty());
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_W"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT", false)) << "W is still selected";
    EXPECT_TRUE(shows(wText)) << "blank on the released W";

    // The macro popup, confirmed by Enter with the pointer on Esc: Q plays the macro, and the
    // display shows Esc at once.
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_MACRO", true));
    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_MACRO"));
    HWND popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    MoveMouse(esc);
    ASSERT_NE(GetAncestor(WindowFromPoint(esc), GA_ROOT), popup) << "the popup covers Esc";
    ASSERT_TRUE(BringToForeground(popup));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PopupGone(popup));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    EXPECT_TRUE(shows(escText)) << "after the popup: " << WindowText(display);

    // The active profile chosen by the keys in its drop-down's list, the pointer again on Esc.
    const std::wstring profile = DropdownText(m_assign, L"LIST_GLOBALPROFILELIST");
    HWND field = m_assign.FindItemWindow(m_window, L"LIST_GLOBALPROFILELIST");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(BringToForeground(m_window));
    PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    HWND list = WaitForPanelList();
    ASSERT_NE(list, nullptr);
    MoveMouse(esc);
    ASSERT_TRUE(BringToForeground(GetAncestor(list, GA_ROOT)));
    PressKey(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return SelectedRow(list) >= 0; }, kStepMs)) << "Down lights no entry";
    PressKey(VK_RETURN);
    ASSERT_TRUE(PopupGone(GetAncestor(list, GA_ROOT)));
    EXPECT_TRUE(WaitFor([&] { return DropdownText(m_assign, L"LIST_GLOBALPROFILELIST") != profile; }, kStepMs))
        << "Enter chose nothing";
    EXPECT_TRUE(shows(escText)) << "after the list: " << WindowText(display);
}

// The assignment popups take Enter as OK and Escape as Cancel; Escape changes nothing and keeps the
// key selected. The single-key popup captures Enter and Escape as keys, so neither closes it; the
// number popup's digits-only field leaves both to the popup.
TEST_F(Configurator, ThePopupsAnswerEnterAndEscape)
{
    Start();
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_MACRO", true));
    for (LPCWSTR flow : {L"BUTTON_ASSIGNSELECT_MACRO", L"BUTTON_ASSIGNSELECT_PROFILE"}) {
        ASSERT_TRUE(Click(m_assign, flow)) << flow;
        HWND popup = WaitForPopup();
        ASSERT_NE(popup, nullptr) << flow;
        ASSERT_TRUE(BringToForeground(popup));
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(PopupGone(popup)) << flow;
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
        EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << flow << ": something changed";
        EXPECT_TRUE(Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT")) << flow << ": the key is no longer selected";
    }

    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY"));
    HWND keyPopup = WaitForPopup();
    ASSERT_NE(keyPopup, nullptr);
    for (WORD key : {VK_ESCAPE, VK_RETURN}) {
        ASSERT_TRUE(BringToForeground(keyPopup));
        PressKey(key);
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
        EXPECT_TRUE(IsWindowVisible(keyPopup)) << key << " closed the single-key popup";
    }
    ASSERT_TRUE(ConfirmPopup(keyPopup, L"SingleKeyPopup.xml", L"BUTTON_POPUP_CANCEL"));
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY"));
    EXPECT_TRUE(WaitFor([&] { return DeviceMode() == 1; }, kStepMs)) << "the capture's plain-key mode is not left";

    // The count of play n times: its field takes digits only, and Escape and Enter in it are the
    // popup's Cancel (the macro is then played once) and OK, as in every popup.
    HWND count = nullptr, field = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRepeatCount(&count, &field));
    TypeText(L"x7");
    ASSERT_TRUE(WaitFor([&] { return WindowText(field) == L"7"; }, kStepMs));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PopupGone(count)) << "Escape did not cancel the number popup";
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the macro is not assigned to play once";
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_MACRO", true));
    ASSERT_NO_FATAL_FAILURE(OpenRepeatCount(&count, &field));
    TypeText(L"2");
    ASSERT_TRUE(WaitFor([&] { return WindowText(field) == L"2"; }, kStepMs));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PopupGone(count)) << "Enter did not confirm the number popup";
    ASSERT_NO_FATAL_FAILURE(ApplyQRepeated(2));

    // Enter takes the entry shown: the first other profile, then the macro played once.
    const struct
    {
        LPCWSTR flow;
        ULONG type;
    } enters[] = {{L"BUTTON_ASSIGNSELECT_PROFILE", kRecordProfile}, {L"BUTTON_ASSIGNSELECT_MACRO", kRecordMacroRepeat}};
    for (const auto& c : enters) {
        ASSERT_TRUE(WaitFor(
            [&] {
                Click(m_keys, L"BUTTON_KB_Q");
                m_program.WaitUntilIdle(kStepMs);
                return Enabled(m_assign, c.flow);
            },
            kWriteMs))
            << c.flow;
        ASSERT_TRUE(Click(m_assign, c.flow)) << c.flow;
        HWND popup = WaitForPopup();
        ASSERT_NE(popup, nullptr) << c.flow;
        ASSERT_TRUE(BringToForeground(popup));
        PressKey(VK_RETURN);
        ASSERT_TRUE(PopupGone(popup)) << c.flow;
        ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << c.flow;
        ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY")) << c.flow;
        EXPECT_TRUE(WaitFor([&] { return KeyRecord(L"Default", KEY_Q).type == c.type; }, kWriteMs)) << c.flow;
    }
}

// A click on a button that the click disables (Apply, an assignment button) leaves the keys their
// meaning: Enter and Space still apply and close, Escape still closes.
TEST_F(Configurator, TheKeysKeepTheirMeaningAfterTheClickedButtonIsDisabled)
{
    const struct
    {
        LPCWSTR how;
        LPCWSTR clicked;
        WORD key;
        ULONG makeCode; // Q's on the keyboard at the end
    } cases[] = {
        {L"Apply, then Enter", L"BUTTON_APPLY", VK_RETURN, 0x30},
        {L"Apply, then Space", L"BUTTON_APPLY", VK_SPACE, 0x30},
        {L"Apply, then Escape", L"BUTTON_APPLY", VK_ESCAPE, 0x30},
        {L"Default, then Enter", L"BUTTON_ASSIGNSELECT_DEFAULT", VK_RETURN, KEY_Q},
    };
    const ASSIGNMENT_RECORD original = KeyRecord(L"Default", KEY_Q);
    for (const auto& c : cases) {
        SetKeyRecord(L"Default", original);
        Start();
        ASSERT_NO_FATAL_FAILURE(AssignBToQ());
        ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY")) << c.how;
        ASSERT_TRUE(
            WaitFor([&] { return GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode) == 0x30; }, kWriteMs))
            << c.how;
        if (std::wstring(c.clicked) != L"BUTTON_APPLY") {
            // Keys are not selected while the write runs: the click is repeated until it takes.
            ASSERT_TRUE(WaitFor(
                [&] {
                    Click(m_keys, L"BUTTON_KB_Q");
                    m_program.WaitUntilIdle(kStepMs);
                    return Enabled(m_assign, c.clicked);
                },
                kWriteMs))
                << c.how;
            ASSERT_TRUE(Click(m_assign, c.clicked)) << c.how;
            ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << c.how;
        }
        ASSERT_TRUE(WaitFor([&] { return !Enabled(m_main, c.clicked) && !Enabled(m_assign, c.clicked); }, kWriteMs))
            << c.how;
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
        ASSERT_TRUE(BringToForeground(m_window));
        PressKey(c.key);
        ASSERT_TRUE(m_program.WaitForExit(kWriteMs)) << c.how << ": the key did nothing";
        EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), c.makeCode) << c.how;
    }
}

// The keyboard taken away while Apply writes: the user is told, the change stays waiting, and once
// the keyboard is back another Apply writes it.
TEST_F(Configurator, AKeyboardUnpluggedDuringAWriteLosesNothing)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    Control()->ClearCallLog();
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor([&] { return CountCalls(L"IKeyAssignments::SetAssignments") > 0; }, kWriteMs))
        << "the write does not start";
    Control()->SetDevicePresent(0, 0);
    HWND message = WaitForPopup(kWriteMs);
    ASSERT_NE(message, nullptr) << "the failed write is not reported";
    ASSERT_TRUE(BringToForeground(message));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PopupGone(message));
    EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the change is no longer marked";

    Control()->SetDevicePresent(0, 1);
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    // The write has ended once a key can be selected again (or its failure is shown).
    ASSERT_TRUE(WaitFor(
        [&] {
            Click(m_keys, L"BUTTON_KB_W");
            m_program.WaitUntilIdle(kStepMs);
            return WaitForPopup(0) != nullptr || Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT");
        },
        kWriteMs));
    EXPECT_EQ(WaitForPopup(0), nullptr) << "the second write failed too";
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY"));
    EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordMakeCode), 0x30);
}

// A long session leaves the process's GDI objects, windows and handles where they were, and the
// window answers throughout: 1,000 key hovers with a click on every tenth, every popup of the key
// page opened and closed five times, and 50 assignments, applied in ten writes.
TEST_F(Configurator, ALongSessionLeavesItsResourcesWhereTheyWere)
{
    const LPCWSTR keys[] = {L"BUTTON_KB_Q", L"BUTTON_KB_W", L"BUTTON_KB_E", L"BUTTON_KB_R", L"BUTTON_KB_T",
                            L"BUTTON_KB_Y", L"BUTTON_KB_U", L"BUTTON_KB_I", L"BUTTON_KB_O", L"BUTTON_KB_P",
                            L"BUTTON_KB_A", L"BUTTON_KB_S", L"BUTTON_KB_D", L"BUTTON_KB_F", L"BUTTON_KB_G"};
    const size_t keyCount = sizeof(keys) / sizeof(keys[0]);
    Start();
    ULONGLONG slowest = 0;
    // Waits for the window to have handled everything, and keeps the longest wait.
    auto idle = [&] {
        const ULONGLONG start = NowMs();
        const bool answered = m_program.WaitUntilIdle(kStepMs);
        slowest = std::max(slowest, NowMs() - start);
        return answered;
    };
    // Selects a key, waiting out a running write, which holds the keys still.
    auto select = [&](LPCWSTR key) {
        return WaitFor(
            [&] {
                Click(m_keys, key);
                idle();
                return Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT");
            },
            kWriteMs);
    };
    auto openAndEscape = [&](LPCWSTR flow) {
        if (!Click(m_assign, flow))
            return false;
        HWND popup = WaitForPopup();
        if (!popup || !BringToForeground(popup))
            return false;
        PressKey(VK_ESCAPE);
        return PopupGone(popup);
    };
    auto popups = [&] {
        if (!select(L"BUTTON_KB_H"))
            return false;
        for (LPCWSTR flow : {L"BUTTON_ASSIGNSELECT_MACRO", L"BUTTON_ASSIGNSELECT_PROFILE"})
            if (!openAndEscape(flow))
                return false;
        if (!Click(m_assign, L"BUTTON_ASSIGNSELECT_SINGLEKEY"))
            return false;
        HWND keyPopup = WaitForPopup();
        if (!keyPopup || !ConfirmPopup(keyPopup, L"SingleKeyPopup.xml", L"BUTTON_POPUP_CANCEL"))
            return false;
        Click(m_keys, L"BUTTON_KB_H");
        return idle() && openAndEscape(L"BUTTON_RESET");
    };
    auto assignDefault = [&](LPCWSTR key) {
        return select(key) && Click(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT")
            && WaitEnabled(m_main, L"BUTTON_APPLY", true);
    };

    // One round of everything first, so that the program's and the system's caches are filled and
    // each key has made its tip window.
    for (LPCWSTR key : keys) {
        POINT centre = {};
        ASSERT_TRUE(m_keys.ItemScreenCentre(m_window, key, &centre));
        MoveMouse(centre);
        ASSERT_TRUE(idle());
    }
    ASSERT_TRUE(popups());
    ASSERT_TRUE(assignDefault(L"BUTTON_KB_Z"));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(select(L"BUTTON_KB_Z"));
    Click(m_keys, L"BUTTON_KB_Z");
    ASSERT_TRUE(idle());
    // The session in two halves: the first also fills what the program and the system make once,
    // on first use; the second must add nothing to it.
    auto session = [&](int hovers, int popupRounds, int assignments) {
        for (int i = 0; i < hovers; ++i) {
            POINT centre = {};
            if (!m_keys.ItemScreenCentre(m_window, keys[size_t(i) % keyCount], &centre))
                return false;
            if (i % 10 == 9)
                ClickAt(centre);
            else
                MoveMouse(centre);
            if (i % 20 == 19 && !idle())
                return false;
        }
        for (int round = 0; round < popupRounds; ++round)
            if (!popups())
                return false;
        for (int i = 0; i < assignments; ++i) {
            if (!assignDefault(keys[size_t(i) % keyCount]))
                return false;
            if (i % 5 == 4 && !Click(m_main, L"BUTTON_APPLY"))
                return false;
        }
        // Every write has ended once a key can be selected again; then back to nothing selected.
        if (!select(L"BUTTON_KB_Z"))
            return false;
        Click(m_keys, L"BUTTON_KB_Z");
        return idle() && WaitForPopup(0) == nullptr;
    };
    const ProcessResources before = m_program.Resources();
    ASSERT_GT(before.gdi, 0u) << "GDI objects are not counted";
    ASSERT_GT(before.user, 0u) << "windows are not counted";
    ASSERT_GT(before.handles, 0u) << "handles are not counted";
    ASSERT_TRUE(session(500, 3, 25)) << "the first half";
    const ProcessResources half = m_program.Resources();
    ASSERT_TRUE(session(500, 2, 25)) << "the second half";
    const ProcessResources after = m_program.Resources();
    std::printf("GDI objects %lu, %lu, %lu; windows %lu, %lu, %lu; handles %lu, %lu, %lu (start, half, end); "
                "longest wait for the window %llu ms\n",
                before.gdi, half.gdi, after.gdi, before.user, half.user, after.user, before.handles, half.handles,
                after.handles, slowest);
    EXPECT_EQ(after.gdi, half.gdi);
    EXPECT_EQ(after.user, half.user);
    EXPECT_EQ(after.handles, half.handles);
    EXPECT_LT(slowest, 5000u) << "the window stopped answering for a while";
}

} // namespace

namespace {

// Profiles are created, copied, renamed and deleted in the list and reach the keyboard with
// Apply; refusals (a name in use, the first profile) change nothing.
TEST_F(Configurator, ProfilesAreCreatedCopiedRenamedAndDeleted)
{
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3)) << "Default, Gaming and Office";

    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"Racing"));
    ASSERT_TRUE(WaitForRows(4));
    EXPECT_EQ(SelectedRow(ProfileList()), 3) << "the new profile is the active one";

    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"Racing"));
    EXPECT_TRUE(AcknowledgeWarning(L"Name in use: Racing"));
    EXPECT_EQ(RowCount(ProfileList()), 4);

    ASSERT_TRUE(ChooseRowMenu(3, L"$Copy"));
    ASSERT_TRUE(WaitForRows(5)) << "Racing(2)";
    ASSERT_TRUE(ChooseRowMenu(4, L"$Rename"));
    ASSERT_TRUE(EnterName(L"ProfileRenamePopup.xml", L"Drift"));

    // Gaming goes after its question; the first profile stays.
    ASSERT_NO_FATAL_FAILURE(DeleteProfileRow(1, L"Gaming", L"ConfirmDeletePopup.xml"));
    ASSERT_TRUE(WaitForRows(4));
    ASSERT_NO_FATAL_FAILURE(DeleteProfileRow(0, L"Default", L"DisallowDeletePopup.xml"));
    EXPECT_EQ(RowCount(ProfileList()), 4);

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    const std::vector<std::wstring> expected = {L"Default", L"Office", L"Racing", L"Drift"};
    EXPECT_TRUE(WaitFor([&] { return ProfileNames() == expected; }, kWriteMs));
    EXPECT_TRUE(WaitFor([&] { return ActiveProfileName() == L"Drift"; }, kWriteMs)) << "the copy was made active";
    for (LPCWSTR name : {L"Racing", L"Drift"}) {
        const ASSIGNMENT_RECORD q = KeyRecord(name, KEY_Q);
        EXPECT_TRUE(q.type == kRecordSingleKey && GetRecordField(q, kRecordMakeCode) == KEY_Q)
            << name << ": Q is not Q";
    }
}

// A typed name loses the white space at its ends, and one of spaces alone is no name: nothing is
// created or renamed with it, for profiles as for macros.
TEST_F(Configurator, TypedNamesAreTrimmedAndBlankOnesRefused)
{
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"   "));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"  Racing  "));
    EXPECT_TRUE(WaitForRows(4));
    ASSERT_TRUE(ChooseRowMenu(1, L"$Rename"));
    ASSERT_TRUE(EnterName(L"ProfileRenamePopup.xml", L" "));

    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"  "));
    EXPECT_EQ(DropdownText(m_macros, L"LIST_GLOBALMACROLIST"), L"Hello");
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L" Burst "));
    EXPECT_EQ(DropdownText(m_macros, L"LIST_GLOBALMACROLIST"), L"Burst");

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    const std::vector<std::wstring> expected = {L"Default", L"Gaming", L"Office", L"Racing"};
    EXPECT_TRUE(WaitFor([&] { return ProfileNames() == expected; }, kWriteMs));
}

// Profiles that the keyboard does not know yet are not the first profile: each can be deleted.
TEST_F(Configurator, UnappliedProfilesCanBeDeleted)
{
    Start();
    ASSERT_TRUE(ShowProfiles());
    int rows = 3;
    for (LPCWSTR name : {L"One", L"Two"}) {
        ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
        ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", name));
        ASSERT_TRUE(WaitForRows(++rows));
    }
    ASSERT_NO_FATAL_FAILURE(DeleteProfileRow(3, L"One", L"ConfirmDeletePopup.xml"));
    EXPECT_TRUE(WaitForRows(4));
}

// A profile goes to a file and comes back from it as a profile of its own, at once on the
// keyboard; an import with unapplied profiles, an export of an unapplied profile and an import
// beyond ten profiles are refused with their warnings.
TEST_F(Configurator, AProfileIsExportedAndImportedAgain)
{
    const std::wstring file = TempPath(L"config-gaming.vmp");
    DeleteFileW(file.c_str());
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_TRUE(ClickProfileRow(1, L"LCITEM_PROFILENAME"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_EXPORTPROFILE"));
    ASSERT_TRUE(AnswerFileDialog(file));
    ASSERT_TRUE(WaitFor([&] { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, kStepMs));

    // Gaming is there already: its file is refused, and the keyboard keeps no copy of it.
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_IMPORTPROFILE"));
    ASSERT_TRUE(AnswerFileDialog(file));
    EXPECT_TRUE(AcknowledgeWarning(L"Not imported: " + file.substr(file.rfind(L'\\') + 1)));
    EXPECT_EQ(RowCount(ProfileList()), 3);
    EXPECT_EQ(ProfileNames().size(), 3u);
    // Once its name is free, the file is a profile of its own.
    ASSERT_TRUE(ChooseRowMenu(1, L"$Rename"));
    ASSERT_TRUE(EnterName(L"ProfileRenamePopup.xml", L"Played"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_IMPORTPROFILE"));
    ASSERT_TRUE(AnswerFileDialog(file));
    ASSERT_TRUE(WaitForRows(4));
    EXPECT_EQ(ProfileNames().size(), 4u) << "the keyboard has the import at once";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY"));

    // Unapplied: a new profile can neither be exported nor let an import in.
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"Fresh"));
    ASSERT_TRUE(WaitForRows(5));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_EXPORTPROFILE"));
    EXPECT_TRUE(AcknowledgeWarning(L"Apply first: Fresh"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_IMPORTPROFILE"));
    HWND refusal = WaitForPopup();
    ASSERT_NE(refusal, nullptr) << "an import with unapplied profiles";
    ASSERT_TRUE(ConfirmPopup(refusal, L"ImporttProfileWarningPopup.xml"));
    EXPECT_EQ(RowCount(ProfileList()), 5);
    EXPECT_EQ(ProfileNames().size(), 4u);

    // Ten profiles: no more are created.
    for (int i = 5; i < 10; ++i) {
        ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
        ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", (L"P" + std::to_wstring(i)).c_str()));
        ASSERT_TRUE(WaitForRows(i + 1));
    }
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    refusal = WaitForPopup();
    ASSERT_NE(refusal, nullptr) << "the eleventh profile";
    ASSERT_TRUE(ConfirmPopup(refusal, L"ProfileLimitReachedPopup.xml"));
    EXPECT_EQ(RowCount(ProfileList()), 10);
    // Nor copied or imported: the limit's warning is headed by what was refused, and comes before
    // the import's other checks.
    ASSERT_TRUE(ChooseRowMenu(0, L"$Copy"));
    EXPECT_TRUE(AcknowledgeWarning(L"Copy"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_IMPORTPROFILE"));
    EXPECT_TRUE(AcknowledgeWarning(L"Import profile"));
    EXPECT_EQ(RowCount(ProfileList()), 10);
    EXPECT_EQ(ProfileNames().size(), 4u);
}

// An export the middleware cannot write is reported, for a profile as for a macro.
TEST_F(Configurator, AFailedExportIsReported)
{
    Start();
    const struct
    {
        LPCWSTR method;
        std::wstring file;
        std::function<bool()> exportOne;
    } cases[] = {
        {L"IProfile::Export", L"config-unwritten.vmp",
         [&] {
             return ShowProfiles() && WaitForRows(3) && ClickProfileRow(1, L"LCITEM_PROFILENAME")
                 && Click(m_profiles, L"BUTTON_EXPORTPROFILE");
         }},
        {L"IMacro::Export", L"config-unwritten.vmm",
         [&] {
             return ShowMacros() && ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0)
                 && Click(m_macros, L"BUTTON_MACRO_EXPORT");
         }},
    };
    for (const auto& c : cases) {
        Fail(c.method, 0);
        ASSERT_TRUE(c.exportOne()) << c.method;
        const std::wstring path = TempPath(c.file.c_str());
        ASSERT_TRUE(AnswerFileDialog(path)) << c.method;
        EXPECT_TRUE(AcknowledgeWarning(L"Not exported: " + path.substr(path.rfind(L'\\') + 1))) << c.method;
        Control()->ClearFaults();
    }
}

// The colours of a window's pixels, row by row.
std::vector<COLORREF> Pixels(HWND window)
{
    std::vector<COLORREF> pixels;
    const RECT rect = ScreenRect(window);
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x)
            pixels.push_back(ScreenPixel({x, y}));
    return pixels;
}

// The on-screen display box turned while Apply's write runs: the change is refused with a word,
// the box turns back to what the model holds, and it turns for good once the write has ended.
TEST_F(Configurator, AnOsdChangeRefusedDuringAWriteTurnsTheBoxBack)
{
    Start();
    ASSERT_TRUE(ShowProfiles());
    HWND box = m_profiles.FindItemWindow(m_window, L"BUTTON_ENABLE_PROFILE_OSD");
    ASSERT_NE(box, nullptr);
    const RECT window = ScreenRect(m_window);
    // The pointer off the box, which it would light.
    const POINT away = {window.left + 2, window.bottom + 20};
    MoveMouse(away);
    const std::vector<COLORREF> ticked = Pixels(box);
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_ENABLE_PROFILE_OSD"));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    MoveMouse(away);
    ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
    const std::vector<COLORREF> unticked = Pixels(box);
    ASSERT_NE(unticked, ticked) << "the box did not turn";

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_ENABLE_PROFILE_OSD"));
    HWND refusal = WaitForPopup();
    EXPECT_NE(refusal, nullptr) << "the refusal is not told, or the write had ended: the test was too slow";
    if (refusal) {
        ASSERT_TRUE(BringToForeground(refusal));
        PressKey(VK_RETURN);
        ASSERT_TRUE(PopupGone(refusal));
    }
    MoveMouse(away);
    ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs));
    EXPECT_EQ(Pixels(box), unticked) << "the box shows ticked while the model holds it unticked";
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", false));
    EXPECT_TRUE(
        WaitFor([&] { return !(_wtoi(ProfileAttribute(State(), L"Default", L"flags").c_str()) & 4); }, kWriteMs));

    // Once the write has ended the box turns again; a click during its last steps is refused as above.
    EXPECT_TRUE(WaitFor(
        [&] {
            Click(m_profiles, L"BUTTON_ENABLE_PROFILE_OSD");
            if (HWND again = WaitForPopup(1000)) {
                BringToForeground(again);
                PressKey(VK_RETURN);
                PopupGone(again);
                return false;
            }
            return WaitEnabled(m_main, L"BUTTON_APPLY", true);
        },
        kWriteMs))
        << "after the write the box does not turn again";
}

// A path longer than the system's file dialog takes, typed into any of the configurator's file
// dialogs, is refused with the configurator's own words; the configurator lives on with its changes.
TEST_F(Configurator, ATypedPathTooLongIsRefusedInEveryFileDialog)
{
    std::wstring path = L"C:";
    for (int i = 0; i < 6; ++i)
        path += L"\\" + std::wstring(40, wchar_t(L'a' + i));
    path += L"\\a-file-with-a-rather-long-name.vmm";
    Start();
    // An unapplied change that a crash would lose.
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    const struct
    {
        const wchar_t* what;
        std::function<bool()> open;
        // The refusal is headed by what was refused.
        const wchar_t* heading;
    } cases[] = {
        {L"launch program",
         [&] {
             return Click(m_keys, L"BUTTON_KB_W") && WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_LAUNCHPROGRAM", true)
                 && Click(m_assign, L"BUTTON_ASSIGNSELECT_LAUNCHPROGRAM");
         },
         L"Launch program"},
        {L"macro import", [&] { return ShowMacros() && Click(m_macros, L"BUTTON_MACRO_IMPORT"); }, L"Import"},
        {L"macro export",
         [&] {
             return ShowMacros() && ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0)
                 && Click(m_macros, L"BUTTON_MACRO_EXPORT");
         },
         L"Export"},
        {L"profile export",
         [&] {
             return ShowProfiles() && WaitForRows(3) && ClickProfileRow(1, L"LCITEM_PROFILENAME")
                 && Click(m_profiles, L"BUTTON_EXPORTPROFILE");
         },
         L"Export"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(TypeIntoFileDialog(path));
        EXPECT_TRUE(AcknowledgeWarning(c.heading));
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs)) << "the configurator has ended";
    }
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY")) << "the change is kept";
}

// A program bound to a profile with its automatic switch reaches the keyboard with Apply; the
// switch of a profile without a program is refused.
TEST_F(Configurator, AProgramIsBoundWithItsAutomaticSwitch)
{
    const std::wstring program = TempPath(L"racer.exe");
    ASSERT_TRUE(CopyFileW(TRAY_STAND_IN, program.c_str(), FALSE));
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_TRUE(ChooseRowMenu(2, L"$AssignApplication"));
    ASSERT_TRUE(AnswerFileDialog(program));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    ASSERT_TRUE(ClickProfileRow(2, L"LCITEM_AUTOSWITCH"));

    ASSERT_TRUE(ClickProfileRow(0, L"LCITEM_AUTOSWITCH"));
    EXPECT_TRUE(AcknowledgeWarning(L"")) << "Default has no program";

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::wstring state = State();
            return ProfileAttribute(state, L"Office", L"app").find(L"racer.exe") != std::wstring::npos
                && (_wtoi(ProfileAttribute(state, L"Office", L"flags").c_str()) & 1) != 0;
        },
        kWriteMs))
        << State();
    EXPECT_EQ(_wtoi(ProfileAttribute(State(), L"Default", L"flags").c_str()) & 1, 0);
}

// The caption of "Launch Program" holds the mouse for its hover look when it is clicked. Its file
// dialog belongs to the main window, which takes no clicks while it is open; once the program is
// chosen with the keys alone, the mouse has not moved, and the caption, disabled with the stored
// assignment, has let go of the mouse: the next click reaches what it is aimed at.
TEST_F(Configurator, LaunchProgramChosenByItsCaptionLeavesTheMouseFree)
{
    const std::wstring program = TempPath(L"racer.exe");
    ASSERT_TRUE(CopyFileW(TRAY_STAND_IN, program.c_str(), FALSE));
    Start();
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_LAUNCHPROGRAM", true));
    ASSERT_TRUE(Click(m_assign, L"TEXT_ASSIGNSELECT_LAUNCHPROGRAM"));
    HWND dialog = WaitForPopup();
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), m_window);
    EXPECT_FALSE(IsWindowEnabled(m_window)) << "the main window waits for its dialog";
    ASSERT_TRUE(AnswerFileDialog(program));
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true)) << "the assignment is stored";
    EXPECT_FALSE(Enabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT"));
    ASSERT_TRUE(Click(m_keys, L"BUTTON_KB_W"));
    EXPECT_TRUE(WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_DEFAULT", true)) << "the click selected W";
}

// A macro recorded from keys and mouse buttons, with the keyboard in plain keys
// only while it records, edited (a delay inserted, a predefined command added),
// replayed and applied: the keyboard has its events.
TEST_F(Configurator, AMacroIsRecordedEditedPlayedAndApplied)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    // Each command drop-down shows the command its Insert button would add.
    for (LPCWSTR list : {L"LIST_GLOBAL_BASIC_COMMANDS", L"LIST_GLOBAL_ADDITIONAL_COMMANDS"})
        EXPECT_TRUE(WaitFor([&] { return !WindowText(m_macros.FindItemWindow(m_window, list)).empty(); }, kStepMs))
            << list;
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"Burst"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY", true)) << "the new macro is chosen";

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", true));
    EXPECT_EQ(DeviceMode(), 2) << "plain keys while recording";
    EXPECT_FALSE(Enabled(m_main, L"BUTTON_APPLY")) << "no write during a recording";
    ASSERT_TRUE(BringToForeground(m_window));
    PressKey('A');
    ClickWindow(MacroEvents());
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 7; }, kStepMs)) << EventRows() << " rows";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", false));
    EXPECT_EQ(EventRows(), 7) << "the stop button's click is not recorded";
    EXPECT_EQ(DeviceMode(), 1);
    EXPECT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));

    // A delay of 250 ms after the first event, edited to 4321 ms in the list, and the first basic
    // command at the end.
    ASSERT_TRUE(ClickEventRow(0));
    ASSERT_TRUE(TypeInto(L"EDITCTRL_DELAY", L"250"));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_INSERT_DELAY"));
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 8; }, kStepMs));
    ASSERT_TRUE(EditDelayRow(1, L"4321"));
    EXPECT_EQ(EventRows(), 8);
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_FORWARD"));
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBAL_BASIC_COMMANDS", 0));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_ADD_BASIC_MACRO_CMDS"));
    ASSERT_TRUE(WaitFor([&] { return EventRows() > 8; }, kStepMs));
    const int rows = EventRows();

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_PLAY"));
    HWND replay = m_macros.FindItemWindow(m_window, L"MACRO_DISPLAY_READONLY");
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(replay); }, kStepMs));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(replay) && IsWindowVisible(MacroEvents()); }, kWriteMs))
        << "the replay ends";
    EXPECT_EQ(EventRows(), rows);

    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<std::wstring> names = MacroNames();
            return std::find(names.begin(), names.end(), L"Burst") != names.end();
        },
        kWriteMs));
    const std::wstring state = State();
    const size_t macro = state.find(L"name=\"Burst\"");
    ASSERT_NE(macro, std::wstring::npos);
    const std::wstring events = state.substr(macro, state.find(L"</Macro>", macro) - macro);
    // The keyboard's events: 1 a mouse button, 2 a key, 3 a delay.
    EXPECT_NE(events.find(L"type=\"3\" data=\"4321\""), std::wstring::npos) << "the edited delay: " << events;
    EXPECT_NE(events.find(L"type=\"2\""), std::wstring::npos) << "the recorded key: " << events;
    EXPECT_NE(events.find(L"type=\"1\""), std::wstring::npos) << "the recorded mouse button: " << events;
}

// Deleting the last macro empties the macro field and the event list.
TEST_F(Configurator, DeletingTheLastMacroEmptiesItsField)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_EQ(MacroNames().size(), 1u) << "the simulator's one macro";
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(WaitFor([&] { return DropdownText(m_macros, L"LIST_GLOBALMACROLIST") == L"Hello"; }, kStepMs));
    ASSERT_TRUE(WaitFor([&] { return EventRows() > 0; }, kStepMs));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_DELETE"));
    HWND question = WaitForPopup();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(ConfirmPopup(question, L"ConfirmDeleteMacroPopup.xml"));
    EXPECT_TRUE(WaitFor([&] { return EventRows() == 0; }, kStepMs));
    EXPECT_EQ(DropdownText(m_macros, L"LIST_GLOBALMACROLIST"), L"") << "the deleted macro's name stays";
    EXPECT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY")) << "the page is not back to no macro";
}

// A close from outside while recording (the system menu's, the taskbar's) is refused as Escape
// is: the window stays, the recording goes on with the keyboard in plain keys, and Stop keeps what
// was recorded for Apply.
TEST_F(Configurator, ClosingWhileRecordingKeepsTheWindowAndTheRecording)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_START", true));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", true));
    const struct
    {
        const char* how;
        UINT message;
        WPARAM w;
    } closes[] = {
        {"the system menu's Close", WM_SYSCOMMAND, SC_CLOSE},
        {"a close request", WM_CLOSE, 0},
    };
    for (const auto& c : closes) {
        // Sent, so that it has been handled when the call returns.
        DWORD_PTR result = 0;
        ASSERT_TRUE(SendMessageTimeoutW(m_window, c.message, c.w, 0, SMTO_NORMAL, kStepMs, &result)) << c.how;
        EXPECT_EQ(DeviceMode(), 2) << c.how << ": plain keys while recording";
    }
    ASSERT_TRUE(BringToForeground(m_window));
    PressKey('A');
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 3; }, kStepMs)) << "still recording: " << EventRows() << " rows";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", false));
    EXPECT_EQ(EventRows(), 3);
    EXPECT_EQ(DeviceMode(), 1);
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY")) << "the recording waits for Apply";
    EXPECT_TRUE(m_program.IsRunning());
}

// A running replay refuses every way out, as a recording does: Alt+F4, Escape, a close request.
TEST_F(Configurator, ARunningReplayRefusesEveryClose)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY", true));
    // A long delay first, so that the replay outlasts the test's keys.
    const int rows = EventRows();
    ASSERT_TRUE(ClickEventRow(0));
    ASSERT_TRUE(TypeInto(L"EDITCTRL_DELAY", L"60000"));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_INSERT_DELAY"));
    ASSERT_TRUE(WaitFor([&] { return EventRows() == rows + 1; }, kStepMs));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_PLAY"));
    HWND replay = m_macros.FindItemWindow(m_window, L"MACRO_DISPLAY_READONLY");
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(replay); }, kStepMs));
    const struct
    {
        const char* how;
        WORD key;
        bool alt;
    } closes[] = {{"Alt+F4", VK_F4, true}, {"Escape", VK_ESCAPE, false}, {"Enter", VK_RETURN, false}};
    for (const auto& c : closes) {
        ASSERT_TRUE(BringToForeground(m_window)) << c.how;
        PressKey(c.key, false, false, c.alt);
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs)) << c.how;
        ASSERT_TRUE(m_program.IsRunning()) << c.how << " closed the window";
        EXPECT_TRUE(IsWindowVisible(replay)) << c.how << " ended the replay";
    }
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(m_window, WM_CLOSE, 0, 0, SMTO_NORMAL, kStepMs, &result));
    ASSERT_TRUE(m_program.IsRunning()) << "a close request closed the window";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(replay) && IsWindowVisible(MacroEvents()); }, kStepMs));
    EXPECT_TRUE(m_program.IsRunning());
}

// Recording for a game: the keys go to another program's window, and the click on Stop that ends
// the recording comes to a window that was not the active one, so Stop had no hover capture when
// the press came. The click is not part of the macro.
TEST_F(Configurator, TheStopClickIsNotRecordedAfterTypingIntoAnotherWindow)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"Game"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY", true));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_STOP", true));

    // The game: a window of the test's own, in a corner away from the Stop button.
    POINT stop = {};
    ASSERT_TRUE(m_macros.ItemScreenCentre(m_window, L"BUTTON_MACRO_RECORD_STOP", &stop));
    const int size = 60;
    const int x = stop.x < GetSystemMetrics(SM_CXSCREEN) / 2 ? GetSystemMetrics(SM_CXSCREEN) - size : 0;
    const std::unique_ptr<HWND__, BOOL (*)(HWND)> game(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"Game",
                                                                       WS_POPUP | WS_VISIBLE, x, 0, size, size, nullptr,
                                                                       nullptr, nullptr, nullptr),
                                                       [](HWND window) { return DestroyWindow(window); });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(BringToForeground(game.get()));
    PressKey('A');
    EXPECT_TRUE(WaitFor([&] { return EventRows() == 3; }, kStepMs)) << EventRows() << " rows";
    // The click that activates the window may now and then lose its release to the window manager's
    // focus change: it is given again until the recording stops. No click on Stop is recorded, so
    // the rows tell the same however many it takes.
    for (int attempt = 0; attempt < 3 && Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP"); ++attempt) {
        ASSERT_TRUE(ClickItem(m_window, m_macros, L"BUTTON_MACRO_RECORD_STOP"));
        WaitFor([&] { return !Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP"); }, 3000);
    }
    ASSERT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP")) << "the recording has stopped";
    EXPECT_EQ(EventRows(), 3) << "the key's press, a delay and its release, and no click";
}

// The default-delay option without a delay refuses to record and leaves the
// keyboard alone.
TEST_F(Configurator, RecordingWithoutItsDefaultDelayIsRefused)
{
    Start();
    ASSERT_TRUE(ShowMacros());
    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_INSERTDEFAULT_DELAY"));
    ASSERT_TRUE(WaitEnabled(m_macros, L"EDITCTRL_DEFAULT_DELAY", true));
    ASSERT_TRUE(TypeInto(L"EDITCTRL_DEFAULT_DELAY", L"0"));
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_RECORD_START"));
    EXPECT_TRUE(AcknowledgeWarning(L"No delay set"));
    EXPECT_EQ(DeviceMode(), 1) << "the refusal left plain keys";
    EXPECT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_STOP"));
}

// A macro goes to a file and comes back: while its name is taken the import is
// refused with a warning; once the macro is deleted the import brings it back
// and the page shows it.
TEST_F(Configurator, AMacroIsExportedAndImportedAgain)
{
    const std::wstring file = TempPath(L"config-hello.vmm");
    DeleteFileW(file.c_str());
    Start();
    ASSERT_TRUE(ShowMacros());
    // The model keeps one macro per name in any letter case: the refusal is told.
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"HELLO"));
    EXPECT_TRUE(AcknowledgeWarning(L"Name in use: HELLO"));
    EXPECT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY")) << "no macro was made or chosen";

    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    const int rows = EventRows();
    ASSERT_GT(rows, 0) << "Hello's events";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_EXPORT"));
    ASSERT_TRUE(AnswerFileDialog(file));
    ASSERT_TRUE(WaitFor([&] { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, kStepMs));

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_IMPORT"));
    ASSERT_TRUE(AnswerFileDialog(file));
    EXPECT_TRUE(AcknowledgeWarning(L"Not imported: " + file.substr(file.rfind(L'\\') + 1))) << "Hello is in use";

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_DELETE"));
    HWND question = WaitForPopup();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(ConfirmPopup(question, L"ConfirmDeleteMacroPopup.xml"));
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 0; }, kStepMs));
    EXPECT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY")) << "no macro left";

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_IMPORT"));
    ASSERT_TRUE(AnswerFileDialog(file));
    EXPECT_TRUE(WaitFor([&] { return EventRows() == rows; }, kStepMs)) << "the page shows the import";
    EXPECT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY", true));
}

} // namespace
