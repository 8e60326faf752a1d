/*
 * Exercises wrappers for controls, menus and common dialogs against the live system versions. The
 * control tests share a visible parent window, which receives drawing and colour messages and
 * returns them to the control concerned. Modal dialogs block the calling thread, so their input
 * has to come from elsewhere: a second thread types into the file dialog, and a timer callback
 * closes the message box. The path rules are also checked alone, without showing a dialog.
 */
#include "framework/AfxMessageBox.h"
#include "framework/CAnimateCtrl.h"
#include "framework/CButton.h"
#include "framework/CColorDialog.h"
#include "framework/CEdit.h"
#include "framework/CFileDialog.h"
#include "framework/CHeaderCtrl.h"
#include "framework/CImageList.h"
#include "framework/CListCtrl.h"
#include "framework/CMenu.h"
#include "framework/CStatic.h"
#include "framework/CToolTipCtrl.h"
#include "tests/gui/GuiInput.h"
#include "tests/gui/GuiWait.h"
#include "tests/gui/GuiWindows.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <algorithm>
#include <string>
#include <thread>

namespace {

// Makes itself owner-drawn when bound, whether created as such or not.
class OwnerDrawnButton : public CButton
{
public:
    int drawn = 0;
    // Runs as the object is bound to its window. BS_PUSHBUTTON is 0, so for the button in the test
    // the result is exactly BS_OWNERDRAW. FALSE leaves out the immediate repaint.
    void PreSubclassWindow() override { SetButtonStyle(GetButtonStyle() | BS_OWNERDRAW, FALSE); }
    BOOL DrawItem(DRAWITEMSTRUCT* dis) override
    {
        // Counts the drawing requests that came back from the parent; without the owner-draw style
        // none would be sent.
        ++drawn;
        FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return TRUE;
    }
};

// Colours itself whichever WM_CTLCOLOR* its parent receives about it.
class ColourEdit : public CEdit
{
public:
    // Each object owns its brush. Returning it from the colour handler only lends it to the
    // system, so the destructor deletes it.
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    ~ColourEdit() override { DeleteObject(brush); }

protected:
    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            MapReflectCtlColor(&ColourEdit::OnCtlColor),
        };
        // Linking to CEdit's map keeps whatever the edit wrapper handles itself.
        static const MessageMap map = MakeMessageMap(CEdit::GetMessageMap(), entries);
        return &map;
    }

private:
    LRESULT OnCtlColor(WPARAM w, LPARAM)
    {
        // The brush fills the control, but text is drawn on the device context's own background
        // colour. Both must agree, or the letters would stand in boxes of another colour.
        SetBkColor(reinterpret_cast<HDC>(w), RGB(10, 20, 30));
        return reinterpret_cast<LRESULT>(brush);
    }
};

class FrameworkControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                                    nullptr, 0));
    }

    CWnd parent;
};

} // namespace

TEST_F(FrameworkControls, OwnerDrawAndColoursReachTheControl)
{
    OwnerDrawnButton button;
    ASSERT_TRUE(button.Create(L"b", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &parent, 100));
    EXPECT_EQ(static_cast<UINT>(BS_OWNERDRAW), button.GetButtonStyle());
    button.RedrawWindow();
    EXPECT_GE(button.drawn, 1);

    ColourEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_READONLY, CRect(0, 30, 100, 50), &parent, 101));
    HDC dc = GetDC(edit.m_hWnd);
    // An edit control sends WM_CTLCOLOREDIT normally and WM_CTLCOLORSTATIC when it is read-only or
    // disabled, so one handler must answer both.
    for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}) {
        EXPECT_EQ(reinterpret_cast<LRESULT>(edit.brush),
                  parent.SendMessage(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit.m_hWnd)));
    }
    // The colour set by the handler is visible here because the parent passed on the same device
    // context.
    EXPECT_EQ(RGB(10, 20, 30), GetBkColor(dc));
    ReleaseDC(edit.m_hWnd, dc);
}

TEST_F(FrameworkControls, EditLines)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 80), &parent, 1));
    edit.SetWindowText(L"first\r\nsecond line");
    EXPECT_STREQ(L"first", edit.GetLine(0));
    EXPECT_STREQ(L"second line", edit.GetLine(1));
    // A line past the end gives an empty string.
    EXPECT_STREQ(L"", edit.GetLine(5));
    // Characters 0 to 5 are the word "first". Replacing them with three characters leaves an empty
    // selection behind the new text, so both ends read 3.
    edit.SetSel(0, 5);
    edit.ReplaceSel(L"1st");
    EXPECT_STREQ(L"1st", edit.GetLine(0));
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(3, start);
    EXPECT_EQ(3, end);
    // The limit applies to later typing; the longer text already in the control stays.
    edit.LimitText(7);
    EXPECT_EQ(7u, edit.GetLimitText());

    CEdit empty;
    ASSERT_TRUE(empty.Create(WS_VISIBLE, CRect(0, 90, 100, 110), &parent, 2));
    EXPECT_STREQ(L"", empty.GetLine(0));
}

TEST_F(FrameworkControls, ListItems)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1));
    EXPECT_EQ(0, list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120));
    // A missing heading is accepted, and the column still takes the next index.
    EXPECT_EQ(1, list.InsertColumn(1, nullptr));
    EXPECT_EQ(120, list.GetColumnWidth(0));
    EXPECT_EQ(0, list.InsertItem(0, L"row"));
    EXPECT_EQ(1, list.InsertItem(1, nullptr));
    // At 700 characters the text is well over MAX_PATH, so reading it back whole shows that the
    // getter does not stop at a buffer of that size.
    const CString longText(L'x', 700);
    EXPECT_TRUE(list.SetItemText(0, 1, longText));
    EXPECT_STREQ(longText, list.GetItemText(0, 1));
    EXPECT_STREQ(L"row", list.GetItemText(0, 0));
    EXPECT_STREQ(L"", list.GetItemText(5, 0));
    EXPECT_TRUE(list.SetItemData(1, 0xABCD));
    EXPECT_EQ(0xABCDu, list.GetItemData(1));
    // A row that does not exist reads as 0, so callers cannot tell it from a row whose stored
    // value is 0.
    EXPECT_EQ(0u, list.GetItemData(9));
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    // The search begins after the given index, so -1 includes the first row.
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));

    CRect row;
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    UINT flags = 0;
    // The point lies 5 pixels in and 2 pixels down from the corner of row 1. LVHT_ONITEM combines
    // several bits, so a hit is tested as non-zero instead of equal.
    EXPECT_EQ(1, list.HitTest(CPoint(row.left + 5, row.top + 2), &flags));
    EXPECT_NE(0u, flags & LVHT_ONITEM);

    CHeaderCtrl header;
    // The list creates its header window itself, so the wrapper attaches to it. It has one item
    // per column, hence the 2.
    ASSERT_TRUE(header.SubclassWindow(list.GetHeaderCtrl()));
    EXPECT_EQ(2, header.GetItemCount());
    EXPECT_EQ(1, header.OrderToIndex(1));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(FrameworkControls, TooltipsMenusAndImageLists)
{
    CToolTipCtrl tip;
    EXPECT_FALSE(tip.Create(nullptr));
    // The same call succeeds once the tooltip window exists.
    EXPECT_FALSE(tip.AddTool(&parent, L"tip", CRect(0, 0, 10, 10), 1));
    ASSERT_TRUE(tip.Create(&parent));
    EXPECT_TRUE(tip.AddTool(&parent, L"tip", CRect(0, 0, 10, 10), 1));
    EXPECT_EQ(1, tip.GetToolCount());
    tip.UpdateTipText(L"changed", &parent, 1);
    tip.Activate(TRUE);

    CMenu menu;
    // A failed load leaves the object without a menu, so it can still create one.
    EXPECT_FALSE(menu.LoadMenu(4242));
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 33000, L"Close"));
    EXPECT_TRUE(menu.SetDefaultItem(33000));
    EXPECT_EQ(33000u, menu.GetDefaultItem(0));
    EXPECT_EQ(1, menu.GetMenuItemCount());
    // Both calls must fail before a menu appears: an open menu runs its own loop and would hold up
    // the test until someone closed it.
    EXPECT_FALSE(CMenu::TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, nullptr));
    EXPECT_FALSE(CMenu::TrackPopupMenu(nullptr, TPM_RETURNCMD, 0, 0, parent.m_hWnd));

    CImageList images;
    EXPECT_EQ(0, images.GetImageCount());
    ASSERT_TRUE(images.Create(18, 18, ILC_COLOR4, 10, 10));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 100, 100), &parent, 2));
    list.SetImageList(images, LVSIL_SMALL);
    CAnimateCtrl animation;
    ASSERT_TRUE(animation.Create(WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 3));
    EXPECT_FALSE(animation.Open(L"no-such-clip.avi"));
}

TEST(FrameworkFileDialog, FilterAndNameParts)
{
    const CString filter = CFileDialog::SystemFilter(L"*.exe|*.exe||");
    // A string comparison would stop at the first NUL, so memory is compared. The 14 units are two
    // names of five, the three NULs made from bars, and the terminator.
    EXPECT_EQ(0, memcmp(L"*.exe\0*.exe\0\0", filter.GetString(), 14 * sizeof(wchar_t)));
    // Without the closing bars the system form still ends with two NULs.
    for (LPCWSTR text : {L"*.exe|*.exe|", L"*.exe|*.exe"}) {
        const CString unclosed = CFileDialog::SystemFilter(text);
        // The last counted character must be a NUL, so that together with the terminator the list
        // ends in two. With no bar at the end, one has to be added. That makes 5 + 1 + 5 + 1 + 1 =
        // 13 units.
        ASSERT_EQ(L'\0', unclosed.GetAt(unclosed.GetLength() - 1)) << text;
        EXPECT_EQ(0, memcmp(L"*.exe\0*.exe\0", unclosed.GetString(), 13 * sizeof(wchar_t))) << text;
    }
    EXPECT_TRUE(CFileDialog::SystemFilter(nullptr).IsEmpty());

    // The name follows the last slash of either kind, and the extension follows the last dot
    // within that name. So "name.ext.vmp" keeps "name.ext" as its title, and the dot in "dir.d"
    // does not count.
    struct Case
    {
        LPCWSTR path, name, title, ext;
    } cases[] = {
        {L"C:\\dir\\name.ext.vmp", L"name.ext.vmp", L"name.ext", L"vmp"},
        {L"C:\\dir.d\\noext", L"noext", L"noext", L""},
        {L"rel/sub/file.", L"file.", L"file", L""},
        {L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        // The getters work from the initial path, so the dialog need not be shown.
        CFileDialog dlg(TRUE, nullptr, c.path);
        EXPECT_STREQ(c.path, dlg.GetPathName());
        EXPECT_STREQ(c.name, dlg.GetFileName());
        EXPECT_STREQ(c.title, dlg.GetFileTitle());
        EXPECT_STREQ(c.ext, dlg.GetFileExt());
    }
    CColorDialog colour(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), colour.GetColor());
}

namespace {

// The name field of the file dialog that a thread shows.
HWND FileDialogNameField(DWORD thread, HWND* dialog)
{
    // The enumeration callback is a plain function pointer and cannot capture, so its results
    // travel through the LPARAM.
    struct Found
    {
        HWND dialog, field;
    } found{};
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM l) -> BOOL {
            // Newer dialogs have a combo box for the name and older ones a plain edit field, so
            // both ids are tried.
            HWND field = GetDlgItem(window, cmb13);
            if (!field)
                field = GetDlgItem(window, edt1);
            // A dialog still being set up is hidden and is passed over until it can take input.
            // TRUE continues the enumeration, FALSE ends it.
            if (!field || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<Found*>(l) = {window, field};
            return FALSE;
        },
        LPARAM(&found));
    *dialog = found.dialog;
    // With no match both handles are null, which WaitFor in the caller takes as a reason to try
    // again.
    return found.field;
}

// Shows the dialog while another thread types the text into its name field, as a player would,
// and presses Enter; the dialog's answer.
INT_PTR TypeIntoFileDialog(CFileDialog& dialog, const std::wstring& text)
{
    // Taken outside the lambda, where it names the thread that shows the dialog; inside, it would
    // name the typing thread.
    const DWORD thread = GetCurrentThreadId();
    bool typed = false;
    // DoModal blocks until the dialog closes, so the typing thread has to start first and wait for
    // the dialog to appear.
    std::thread player([&] {
        HWND window = nullptr, field = nullptr;
        if (!WaitFor([&] { return (field = FileDialogNameField(thread, &window)) != nullptr; }, 10000)
            || !BringToForeground(window)
            || !WaitFor([&] { return FocusOf(window) && IsChild(field, FocusOf(window)); }, 5000))
            return;
        typed = TypeIntoFocusedField(window, text);
        // If the typing failed, Escape closes the dialog so that DoModal can return and the
        // failure is reported.
        PressKey(typed ? VK_RETURN : VK_ESCAPE);
    });
    const INT_PTR result = dialog.DoModal();
    // The other thread writes typed, so it is read only after the join.
    player.join();
    EXPECT_TRUE(typed) << "the text did not reach the name field";
    return result;
}

std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = folder;
    // The system returns the folder with a closing backslash. It is removed because the callers
    // add their own.
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

} // namespace

// The system's dialog overruns its own buffers on a typed path of more than 260 characters: such a
// path never reaches it, and comes back whole for the caller to refuse; every other goes through it.
TEST(FrameworkFileDialog, ATypedPathTooLongForTheDialogComesBackWhole)
{
    // Six folders of 40 characters and a file, as a player may type them.
    std::wstring sixFolders = L"C:";
    // Each folder adds a backslash and 40 letters, so the path reaches 2 + 6 * 41 = 248
    // characters, and the file names bring it to 284 and 282.
    for (int i = 0; i < 6; ++i)
        sixFolders += L"\\" + std::wstring(40, wchar_t(L'a' + i));
    const std::wstring program = sixFolders + L"\\a-program-with-a-long-file-name.exe";
    const std::wstring macro = sixFolders + L"\\a-macro-with-a-long-file-name.vmm";
    const std::wstring temp = TempFolder();
    // Sized so that folder, backslash and name come to 261 characters: a folder of 30 gets a name
    // of 230. The name alone is short enough, and only the whole path passes the limit. The floor
    // of 1 keeps it from being empty.
    const std::wstring longName(std::max<size_t>(MAX_PATH - temp.size(), 1), L'n');
    const struct
    {
        const wchar_t* what;
        BOOL open;
        const wchar_t* defaultExt;
        std::wstring typed, expected;
    } cases[] = {
        {L"six folders, open", TRUE, nullptr, program, program},
        {L"six folders, save", FALSE, L"vmm", macro, macro},
        {L"a long name in the folder", TRUE, L"vmm", longName, temp + L"\\" + longName},
        {L"a short name, open", TRUE, nullptr, L"short.txt", temp + L"\\short.txt"},
        {L"a short name, save with the default extension", FALSE, L"vmm", L"short", temp + L"\\short.vmm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags ask for neither an existing file nor an overwrite prompt, and the test creates
        // none of the files it names.
        CFileDialog dialog(c.open, c.defaultExt, nullptr, OFN_HIDEREADONLY);
        dialog.SetInitialFolder(temp.c_str());
        // The overlong cases must also end with IDOK and the typed path intact, without the
        // default extension; the short save case does get it.
        ASSERT_EQ(IDOK, TypeIntoFileDialog(dialog, c.typed));
        EXPECT_STREQ(c.expected.c_str(), dialog.GetPathName());
    }
}

// The path the dialog would build, and where it is too long for it.
TEST(FrameworkFileDialog, WholePathAndItsLimit)
{
    // One backslash joins the two parts, and none is added when the folder already ends in one. A
    // name with a drive or a leading backslash is kept as typed.
    EXPECT_STREQ(L"C:\\d\\f", CFileDialog::WholePath(L"f", L"C:\\d"));
    EXPECT_STREQ(L"C:\\f", CFileDialog::WholePath(L"f", L"C:\\"));
    EXPECT_STREQ(L"D:\\x", CFileDialog::WholePath(L"D:\\x", L"C:\\d"));
    EXPECT_STREQ(L"\\x", CFileDialog::WholePath(L"\\x", L"C:\\d"));
    // A leading forward slash does not count as a root, so the folder is still put in front.
    EXPECT_STREQ(L"C:\\d\\/x", CFileDialog::WholePath(L"/x", L"C:\\d"));
    EXPECT_STREQ(L"f", CFileDialog::WholePath(L"f", L""));
    // The limit of 260 includes the terminator, so 259 characters fit and one more does not.
    const CString fits(L'x', MAX_PATH - 1);
    EXPECT_FALSE(CFileDialog::TooLongForTheDialog(fits, L""));
    EXPECT_TRUE(CFileDialog::TooLongForTheDialog(fits + L"x", L""));
    // The default extension counts with its dot: 256 + 4 = 260 is too long, while 255 + 4 = 259
    // fits.
    EXPECT_TRUE(CFileDialog::TooLongForTheDialog(fits.Left(MAX_PATH - 4), L"vmm"));
    EXPECT_FALSE(CFileDialog::TooLongForTheDialog(fits.Left(MAX_PATH - 5), L"vmm"));
}

namespace {

// A timer callback has no argument for the caller's data, so the caption comes back through this
// global.
CString g_caption;

// Called from the message box's own loop, on the thread that is blocked in AfxMessageBox.
void CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR, DWORD)
{
    // The box is this thread's dialog window, whatever the display's focus is doing.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM) -> BOOL {
            wchar_t cls[16] = {};
            GetClassNameW(hwnd, cls, 16);
            // This is the class name of system dialogs. Other windows of the thread and hidden
            // dialogs are passed over.
            if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(hwnd))
                return TRUE;
            wchar_t caption[64] = {};
            GetWindowTextW(hwnd, caption, 64);
            g_caption = caption;
            // Posting lets the enumeration and the timer callback finish before the box handles
            // the Cancel. The caption has already been copied by then.
            PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
            return FALSE;
        },
        0);
}

} // namespace

TEST(FrameworkMessageBox, CaptionIsTheProgramName)
{
    // A timer without a window gets its id from the system, so the returned value is what
    // KillTimer needs. It repeats every 200 ms, so a tick that comes before the box is visible
    // does no harm.
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, CloseMessageBox);
    EXPECT_EQ(IDCANCEL, AfxMessageBox(L"text", MB_OKCANCEL));
    KillTimer(nullptr, timer);
    // The call passed no caption, so this text was supplied by AfxMessageBox itself.
    EXPECT_STREQ(L"FrameworkTests", g_caption);
}
