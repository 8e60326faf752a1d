/*
 * Steers the configurator from outside its process: item windows are looked up through skin pages,
 * mouse and key input or posted messages go to them, and each effect is awaited by polling what
 * the windows or the keyboard records then show. SetUp prepares the install folder, the registry
 * and the page layouts; Start must then succeed before the helpers are used, since they work on
 * m_program and mostly on m_window. Helpers returning bool or a window report failure through that
 * value, for the test to assert. The void ones assert themselves, which ends only the helper, so
 * callers wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "ConfiguratorFixture.h"

#include "TrayStandInFolder.h"

#include "middleware/AssignmentRecord.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The buffer starts zeroed, so a read that fails gives an empty string; a text of more than 1023
// characters comes back cut.
std::wstring FieldText(HWND field)
{
    wchar_t text[1024] = {};
    GetWindowTextW(field, text, static_cast<int>(std::size(text)));
    return text;
}

} // namespace

void Configurator::SetUp()
{
    // A fatal assertion in the base SetUp only returns from that function, so its failure has to
    // be asked for before going on.
    SimulatorTest::SetUp();
    if (HasFatalFailure())
        return;
    // The tray program is started from the installation folder the registry names: a stand-in
    // there records how it was started.
    m_installDir = TempPath(L"config-install");
    ASSERT_TRUE(InstallTrayStandIn(m_installDir));
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The result is ignored because the value may not be there; either way the program starts with
    // no language stored.
    RegDeleteValueW(key, L"Language");
    RegCloseKey(key);
    // The pages only describe names and places; the windows of their items are looked up at each
    // use, once the program runs.
    ASSERT_TRUE(m_main.Load(L"MainPage.xml"));
    ASSERT_TRUE(m_assign.Load(L"AssignKeys.xml"));
    ASSERT_TRUE(m_keys.Load(L"KeysUS.xml"));
    ASSERT_TRUE(m_profiles.Load(L"ManageProfiles.xml"));
    ASSERT_TRUE(m_macros.Load(L"ManageMacros.xml"));
}

void Configurator::TearDown()
{
    // Runs after a failed SetUp too, and with m_second in tests that started no second program.
    // Both programs end first, so that neither is still running while the install folder and the
    // base fixture are taken down.
    m_second.Terminate();
    m_program.Terminate();
    ForgetInstallFolder();
    SimulatorTest::TearDown();
}

void Configurator::Start()
{
    m_window = StartConfigurator(m_program);
    DWORD exitCode = 0;
    // A timeout of 0 only asks whether the program has ended already. The exit code means
    // something only in that case, so the message uses it only then.
    const bool ended = !m_window && m_program.WaitForExit(0, &exitCode);
    ASSERT_NE(m_window, nullptr) << "no main window, or it does not come to rest; the program "
                                 << (ended ? "ended with exit code " + std::to_string(exitCode) : "runs on");
}

HWND Configurator::WaitForPopup(DWORD timeoutMs)
{
    // #32770 is the window class Windows gives to dialog boxes, message boxes included.
    WindowQuery dialog;
    dialog.className = L"#32770";
    dialog.visibleOnly = true;
    return m_program.WaitForTopLevel(dialog, timeoutMs);
}

// Needed where a warning stands over another popup, since both are dialogs of the same class. The
// title is compared over the heading's length only: "Not imported: " with a file name matches
// whatever follows it, while a title shorter than the heading does not match. When several match,
// the last one listed is returned; on a timeout it is null.
HWND Configurator::WaitForPopupTitled(const std::wstring& heading, DWORD timeoutMs)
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

bool Configurator::PopupGone(HWND popup)
{
    // A hidden dialog counts as gone just as a destroyed one does.
    return WaitFor([&] { return !IsWindow(popup) || !IsWindowVisible(popup); }, kStepMs);
}

// The button is found through the page file, so pageName must be the page this popup shows.
// Passing another button, such as the Cancel button, answers the popup that way instead.
bool Configurator::ConfirmPopup(HWND popup, LPCWSTR pageName, LPCWSTR button)
{
    CSkinPage page;
    if (!page.Load(pageName))
        return false;
    BringToForeground(popup);
    return ClickItem(popup, page, button) && PopupGone(popup);
}

bool Configurator::AcknowledgeWarning(const std::wstring& heading)
{
    HWND warning = WaitForPopupTitled(heading);
    if (!warning || !BringToForeground(warning))
        return false;
    // Enter answers the warning without its page, so the heading is all a caller needs to know.
    PressKey(VK_RETURN);
    return PopupGone(warning);
}

bool Configurator::EnterName(LPCWSTR pageName, LPCWSTR name)
{
    HWND popup = WaitForPopup();
    CSkinPage page;
    if (!popup || !page.Load(pageName)) {
        ADD_FAILURE() << "no name popup";
        return false;
    }
    HWND field = page.FindItemWindow(popup, L"EDITCTRL_POPUP_NAMEENTRY");
    // Keystrokes go to whatever has the focus, so typing before the field has it would lose the
    // name's first letters.
    if (!field || !BringToForeground(popup) || !WaitFor([&] { return FocusOf(popup) == field; }, kStepMs)) {
        ADD_FAILURE() << "the name field has no focus";
        return false;
    }
    TypeText(name);
    // The characters arrive one by one; confirming earlier could submit half a name. The whole
    // text is compared, so the field must start out empty.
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

HWND Configurator::ShownItem(const CSkinPage& page, LPCWSTR name)
{
    HWND item = page.FindItemWindow(m_window, name);
    RECT expected = {};
    if (!item || !page.ItemRect(name, &expected) || !IsWindowVisible(item))
        return nullptr;
    RECT actual = ScreenRect(item);
    // The RECT is passed as two points, its corners, which turns screen coordinates into the main
    // window's client coordinates, those of the page. An item off by a single pixel is then not
    // reported as shown.
    MapWindowPoints(HWND_DESKTOP, m_window, reinterpret_cast<POINT*>(&actual), 2);
    return EqualRect(&actual, &expected) ? item : nullptr;
}

bool Configurator::Click(const CSkinPage& page, LPCWSTR name)
{
    return BringToForeground(m_window) && ClickItem(m_window, page, name);
}

bool Configurator::Enabled(const CSkinPage& page, LPCWSTR name)
{
    // An item without a window counts as not enabled, so waiting for an item to be disabled also
    // succeeds when it does not exist.
    HWND item = page.FindItemWindow(m_window, name);
    return item && IsWindowEnabled(item);
}

bool Configurator::WaitEnabled(const CSkinPage& page, LPCWSTR name, bool enabled)
{
    return WaitFor([&] { return Enabled(page, name) == enabled; }, kStepMs);
}

std::wstring Configurator::DropdownText(const CSkinPage& page, LPCWSTR name)
{
    std::wstring text = WindowText(page.FindItemWindow(m_window, name));
    // A text of blanks alone becomes empty, because the search then returns npos and everything is
    // erased.
    text.erase(0, text.find_first_not_of(L' '));
    return text;
}

bool Configurator::ChooseDropdownEntry(const CSkinPage& page, LPCWSTR field, int index)
{
    // The field opens its list on the press; an injected press and release closes the list
    // again under Wine before the test sees it, so the press comes alone. A page shown for
    // the first time makes its items one by one: the field may come after the item the
    // caller waited for.
    HWND item = nullptr;
    if (!WaitFor([&] { return (item = page.FindItemWindow(m_window, field)) && IsWindowVisible(item); }, kStepMs)
        || !BringToForeground(m_window))
        return false;
    // Posted rather than sent, so the test does not wait for the field to finish handling the
    // press. The point is in the field's own client coordinates.
    PostMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    HWND list = WaitForPanelList();
    return list && ClickPanelEntry(list, index) && m_program.WaitUntilIdle(kStepMs);
}

HWND Configurator::WaitForPanelList()
{
    HWND list = nullptr;
    WaitFor(
        [&] {
            // A panel is told from the other popups by the list view inside it.
            for (HWND window : m_program.TopLevelWindows(true))
                if (WindowClass(window) == L"#32770")
                    if (HWND found = FindDescendant(window, {L"SysListView32"}))
                        list = found;
            return list != nullptr;
        },
        kStepMs);
    return list;
}

// The click waits until the panel's list holds the mouse (a click before that is lost), and is
// never repeated: a second click after the choice was taken lands on the window below, which the
// window manager then raises over a popup that the choice opened.
bool Configurator::ClickPanelEntry(HWND list, int index)
{
    // The panel is looked up before the click, as the list may be destroyed by the time its
    // closing is checked.
    HWND panel = GetAncestor(list, GA_ROOT);
    const DWORD thread = GetWindowThreadProcessId(list, nullptr);
    // The mouse capture belongs to the program's thread and GetCapture would not see it from here;
    // GetGUIThreadInfo does, provided the structure's size is filled in first.
    auto holdsMouse = [&] {
        GUITHREADINFO gui = {sizeof(gui)};
        return GetGUIThreadInfo(thread, &gui) && gui.hwndCapture == list;
    };
    if (!WaitFor(holdsMouse, kStepMs))
        return false;
    const POINT entry = RowPoint(list, index, 24);
    // The pointer rests on the entry and the program handles that move before the button goes
    // down.
    MoveMouse(entry);
    m_program.WaitUntilIdle(kStepMs);
    ClickAt(entry);
    return WaitFor([&] { return !IsWindow(panel) || !IsWindowVisible(panel); }, kStepMs)
        && m_program.WaitUntilIdle(kStepMs);
}

// The entry's place among the panel's entries in the page is used as its row in the open list, so
// the third entry is clicked at row 2. This needs the list to show the page's entries in that
// order with none left out. An unknown entry returns false before anything is clicked.
bool Configurator::ChooseMenuEntry(POINT at, const CSkinPage& page, LPCWSTR panelName, LPCWSTR entry)
{
    const std::vector<std::wstring> entries = page.PanelEntries(panelName);
    const auto place = std::find(entries.begin(), entries.end(), entry);
    if (place == entries.end() || !BringToForeground(m_window))
        return false;
    ClickAt(at, true);
    HWND menu = WaitForPanelList();
    return menu && ClickPanelEntry(menu, int(place - entries.begin()));
}

bool Configurator::SelectKeyOnceWritten(LPCWSTR key, LPCWSTR button)
{
    return WaitFor(
        [&] {
            Click(m_keys, key);
            // A click on a selected key releases it again, so the click's effect must be in before
            // the button is checked; otherwise the next round would undo a selection that had
            // worked. For the same reason the key should not be selected when this is called.
            m_program.WaitUntilIdle(kStepMs);
            return Enabled(m_assign, button);
        },
        kWriteMs);
}

// Q must not be selected beforehand, since the click would then release it. Nothing is applied
// here: the keyboard still has the old record afterwards.
void Configurator::AssignBToQ()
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

void Configurator::OpenRepeatCount(HWND* count, HWND* field)
{
    ASSERT_TRUE(Click(m_assign, L"BUTTON_ASSIGNSELECT_MACRO"));
    HWND choice = WaitForPopup();
    ASSERT_NE(choice, nullptr);
    CSkinPage macroPage;
    ASSERT_TRUE(macroPage.Load(L"SelectMacroPopup.xml"));
    ASSERT_TRUE(BringToForeground(choice));
    ASSERT_TRUE(ClickItem(choice, macroPage, L"BUTTON_MACRO_PLAY_MULTIPLE"));
    // This returns only once the macro popup is gone; otherwise the next wait for a popup could
    // find that one again instead of the number popup.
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

void Configurator::ApplyQRepeated(int times)
{
    ASSERT_TRUE(WaitEnabled(m_main, L"BUTTON_APPLY", true));
    ASSERT_TRUE(Click(m_main, L"BUTTON_APPLY"));
    // Only the record's type is awaited, so Q must not already hold a repeated macro on the
    // keyboard when this is called.
    ASSERT_TRUE(WaitFor([&] { return KeyRecord(L"Default", KEY_Q).type == kRecordMacroRepeat; }, kWriteMs));
    EXPECT_EQ(GetRecordField(KeyRecord(L"Default", KEY_Q), kRecordRepeatCount), times);
}

HWND Configurator::ProfileList()
{
    return m_profiles.FindItemWindow(m_window, L"LIST_PROFILELIST");
}

bool Configurator::ShowProfiles()
{
    return Click(m_main, L"BUTTON_MANAGEPROFILES")
        && WaitFor([&] { return ProfileList() && IsWindowVisible(ProfileList()); }, kStepMs);
}

bool Configurator::WaitForRows(int rows)
{
    return WaitFor([&] { return RowCount(ProfileList()) == rows; }, kStepMs);
}

bool Configurator::ClickProfileRow(int row, LPCWSTR column)
{
    HWND list = ProfileList();
    if (!list || !BringToForeground(m_window))
        return false;
    // Rows count from 0, so row 1 is the second profile; the column's centre is measured from the
    // list's left edge.
    ClickAt(RowPoint(list, row, m_profiles.ColumnCentre(column)));
    return m_program.WaitUntilIdle(kStepMs);
}

bool Configurator::ChooseRowMenu(int row, LPCWSTR entry)
{
    const POINT at = RowPoint(ProfileList(), row, m_profiles.ColumnCentre(L"LCITEM_PROFILENAME"));
    return ChooseMenuEntry(at, m_profiles, L"LISTPANEL_PROFILEOPTIONS", entry);
}

void Configurator::DeleteProfileRow(int row, LPCWSTR name, LPCWSTR answerPage)
{
    ASSERT_TRUE(ClickProfileRow(row, L"LCITEM_PROFILENAME"));
    // Delete acts on the selected profile, so the selection has to reach this row before the
    // button is pressed.
    ASSERT_TRUE(WaitFor([&] { return SelectedRow(ProfileList()) == row; }, kStepMs));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_DELETEPROFILE"));
    HWND popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    // The name is looked for behind a colon and a blank, as in ": Gaming", so the words before it
    // do not matter.
    EXPECT_NE(WindowText(popup).find(std::wstring(L": ") + name), std::wstring::npos) << WindowText(popup);
    ASSERT_TRUE(ConfirmPopup(popup, answerPage));
}

HWND Configurator::MacroEvents()
{
    return m_macros.FindItemWindow(m_window, L"MACRO_DISPLAY");
}

int Configurator::EventRows()
{
    return RowCount(MacroEvents());
}

bool Configurator::ShowMacros()
{
    return Click(m_main, L"BUTTON_MANAGEMACROS")
        && WaitFor([&] { return MacroEvents() && IsWindowVisible(MacroEvents()); }, kStepMs);
}

bool Configurator::ClickEventRow(int row)
{
    if (!BringToForeground(m_window))
        return false;
    ClickAt(RowPoint(MacroEvents(), row, 120));
    return m_program.WaitUntilIdle(kStepMs);
}

bool Configurator::TypeInto(LPCWSTR item, LPCWSTR text)
{
    HWND field = m_macros.FindItemWindow(m_window, item);
    if (!field || !BringToForeground(m_window))
        return false;
    ClickWindow(field);
    // Eight Backspaces and one Delete empty a field with up to eight characters before the caret
    // and one after it; surplus keys do nothing. Anything left over shows in the comparison below,
    // which then fails.
    for (int i = 0; i < 8; ++i)
        PressKey(VK_BACK);
    PressKey(VK_DELETE);
    TypeText(text);
    return WaitFor([&] { return WindowText(field) == text; }, kStepMs);
}

bool Configurator::EditDelayRow(int row, LPCWSTR milliseconds)
{
    if (!ChooseMenuEntry(RowPoint(MacroEvents(), row, 120), m_macros, L"LISTPANEL_MACROOPTIONS", L"$Edit"))
        return false;
    HWND field = nullptr;
    // A list view edits a row in place through an Edit control that it creates as its own child,
    // so the field exists only after the menu entry has been handled.
    WindowQuery edit;
    edit.className = L"Edit";
    edit.visibleOnly = true;
    if (!WaitFor([&] { return (field = FindDescendant(MacroEvents(), edit)) != nullptr; }, kStepMs))
        return false;
    // End puts the caret behind the old value, so Backspace alone clears it, up to ten characters.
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

bool Configurator::AnswerFileDialog(const std::wstring& path)
{
    HWND dialog = nullptr, field = nullptr;
    WaitFor(
        [&] {
            for (HWND window : m_program.TopLevelWindows(true)) {
                HWND name = GetDlgItem(window, 0x47C); // the file name's combo box
                // A dialog without that combo box is answered through control 0x480 instead.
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
    // At least one attempt is made. Each failed one takes 1.5 seconds, so the 10 seconds of
    // kStepMs allow at most seven. A disabled dialog ends the loop early, as it takes no input
    // while it is disabled.
    do {
        // The system carries the text of WM_SETTEXT across to the other process, so a pointer from
        // this one can be passed.
        if (FieldText(field) != path)
            SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PostCommand(dialog, IDOK, GetDlgItem(dialog, IDOK));
        if (WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 1500))
            return true;
    } while (NowMs() < deadline && IsWindowEnabled(dialog));
    ADD_FAILURE() << "the file dialog stayed open; its name field holds \"" << FieldText(field) << "\"";
    return false;
}

bool Configurator::TypeIntoFileDialog(const std::wstring& path)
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
    // The focus lies in the edit field inside the combo box, not on the combo box itself, hence
    // the test for a child. Without it the first characters could go elsewhere.
    if (!dialog || !BringToForeground(dialog)
        || !WaitFor([&] { return FocusOf(dialog) && IsChild(field, FocusOf(dialog)); }, kStepMs))
        return false;
    if (!TypeIntoFocusedField(dialog, path, kStepMs))
        return false;
    // Enter is pressed once, with no second attempt. The dialog has to close even for a path the
    // configurator then refuses, because that refusal is a separate warning.
    PressKey(VK_RETURN);
    return PopupGone(dialog);
}

int Configurator::RowCount(HWND list)
{
    return int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

int Configurator::SelectedRow(HWND list)
{
    // The search starts before the first row and returns the first selected one, or -1 when none
    // is.
    return int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

// A row's rectangle cannot simply be asked for: LVM_GETITEMRECT fills a structure by pointer,
// which is not valid in the other process. LVM_APPROXIMATEVIEWRECT returns its sizes in the result
// itself, so the place is worked out from those. The rows are counted from the top of the view, so
// the list must not be scrolled.
POINT Configurator::RowPoint(HWND list, int row, int x)
{
    const LRESULT one = SendMessageW(list, LVM_APPROXIMATEVIEWRECT, 1, MAKELPARAM(-1, -1));
    const LRESULT two = SendMessageW(list, LVM_APPROXIMATEVIEWRECT, 2, MAKELPARAM(-1, -1));
    // Whatever the view adds around its rows is in both heights and cancels out: 40 for one row
    // and 58 for two give a row height of 18.
    const int height = HIWORD(two) - HIWORD(one);
    HWND header = ListView_GetHeader(list);
    const RECT client = ClientScreenRect(list);
    // A visible header covers the top of the client area, so the rows begin at its lower edge.
    // With that edge at 100 and rows of 18, row 2 is hit at 100 + 36 + 9 = 145, its middle.
    const int top = header && IsWindowVisible(header) ? ScreenRect(header).bottom : client.top;
    return {client.left + x, top + row * height + height / 2};
}
