// The skinned report list in a real window: its element, the check-box columns clicked at their
// cells, the notification blocks its parent receives, the right-click menu's special entries, the
// header that refuses a drag, and the tips of cut-off texts.
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "skin/GUIItemList.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CXListCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// These ids are also the columns' positions on the test page, and the tests lean on that:
// SetCellText, SetCellCheck and GetCellCheck take an id, while CellCentre, GetItemText,
// SetItemText and the header's GetItem are given the same constant as an index. If the page's
// columns changed order, the calls by id would still find their cells, but those by index would
// silently look at another column.
constexpr int kCurrent = 0; // LCITEM_PROFILECURRENT: exclusive check boxes
constexpr int kId = 1;      // LCITEM_PROFILEID: STATIC
constexpr int kName = 2;    // LCITEM_PROFILENAME: EDIT
constexpr int kProgram = 3; // LCITEM_PROFILEEXE: FILEDIALOG
constexpr int kAuto = 4;    // LCITEM_AUTOSWITCH: plain check boxes with a mask
// The two row colours must differ, because a single pixel has to tell a selected row from an
// unselected one.
constexpr COLORREF kRowBack = RGB(0x10, 0x20, 0x30);
constexpr COLORREF kRowSelBack = RGB(0x30, 0x20, 0x10);

// A notification as the parent saw it during the call.
struct Note
{
    UINT message;
    int key;
    int column;
    int state;    // the check state a check block points at; -1 otherwise
    bool hasText; // the text block carried a text
    std::wstring text;
    // Comparing whole vectors of notes with this checks number, order and content at once, so an
    // extra or repeated notification fails a test just as a missing one does.
    bool operator==(const Note& o) const
    {
        return message == o.message && key == o.key && column == o.column && state == o.state && hasText == o.hasText
            && text == o.text;
    }
};

// Lets a failed comparison print its notes. The stream keeps its number base between values, so it
// must go back to decimal after the message, or key 20 would print as 14.
std::ostream& operator<<(std::ostream& out, const Note& n)
{
    return out << std::hex << n.message << std::dec << " key " << n.key << " column " << n.column << " state "
               << n.state << (n.hasText ? " text " : " no text ") << CString(n.text.c_str()).ToUtf8();
}

// The key is -1 when the click hit no row.
Note Clicked(int key)
{
    return {WM_XLISTCTRL_CLICKED, key, -1, -1, false, {}};
}

Note Checked(int key, int column, int state)
{
    return {WM_XLISTCTRL_CHECKCHANGED, key, column, state, false, {}};
}

// An absent text and an empty one stay distinct: nullopt gives hasText false, L"" gives hasText
// true, and both leave the text field empty. The menu tests need the difference, since an emptied
// program cell reports an empty text and a menu closed without a choice reports none.
Note Text(UINT message, int key, int column, const std::optional<std::wstring>& text)
{
    return {message, key, column, -1, text.has_value(), text.value_or(std::wstring())};
}

// Stands in for the list's parent and keeps the list's notifications in the order they arrive,
// translated into notes the tests can compare. Tests clear the notes between steps.
class CListHost : public CHostWindow
{
public:
    std::vector<Note> notes;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        switch (message) {
        // This message carries the row key in its WPARAM itself; the others handled here pass a
        // pointer to a block in LPARAM.
        case WM_XLISTCTRL_CLICKED: notes.push_back(Clicked(int(w))); return 0;
        case WM_XLISTCTRL_CHECKCHANGED: {
            const auto* block = reinterpret_cast<const XLISTCTRLCHECK*>(l);
            // The block holds a pointer to the state, not the state. It is followed during the
            // call, so the note keeps the value as it was then, whatever the list does to the cell
            // afterwards.
            notes.push_back(Checked(block->rowKey, block->column, *block->state));
            return 0;
        }
        case WM_XLISTCTRL_DBLCLK: {
            const auto* block = reinterpret_cast<const XLISTCTRLCELL*>(l);
            notes.push_back({message, block->rowKey, block->column, -1, false, {}});
            return 0;
        }
        case WM_XLISTCTRL_APPCHANGED:
        case WM_XLISTCTRL_MENUCOMMAND: {
            const auto* block = reinterpret_cast<const XLISTCTRLTEXT*>(l);
            // A wstring must not be built from a null pointer, so a null text becomes nullopt
            // before anything copies it.
            const auto text = block->text ? std::optional<std::wstring>(block->text) : std::nullopt;
            notes.push_back(Text(message, block->rowKey, block->column, text));
            return 0;
        }
        default: return CHostWindow::WindowProc(message, w, l);
        }
    }
};

// The list with a program picker that answers without a dialog.
class CPickingList : public CXListCtrl
{
public:
    // What the picker returns next; while it is empty the picker acts as a cancelled dialog.
    CString answer;

protected:
    BOOL ChooseProgram(CString* path) override
    {
        // Leaves the path untouched on a cancel, so the caller has just the return value to go by.
        if (answer.IsEmpty())
            return FALSE;
        *path = answer;
        return TRUE;
    }
};

// Each test starts from a freshly loaded page with the same three rows, and finds the list's
// notifications in m_host->notes.
class ListCtrlTest : public HostedPageTest<CListHost>
{
protected:
    void SetUp() override
    {
        HostedPageTest::SetUp();
        // A fatal assertion inside a helper leaves just that helper. The wrapper ends SetUp as
        // well, so a failed load does not go on to look up items.
        ASSERT_NO_FATAL_FAILURE(LoadPage(L"TestListCtrl.xml"));
        m_list = Item<CXListCtrl>(L"LIST_PROFILELIST");
        ASSERT_NE(m_list, nullptr);
        m_menu = Item<CListPanelItem>(L"LISTPANEL_PROFILEOPTIONS");
        ASSERT_NE(m_menu, nullptr);
        Fill(m_list);
    }
    // Three profiles, keys 10, 20 and 30; the first is the current one.
    static void Fill(CXListCtrl* list)
    {
        list->DeleteAllRows();
        const LPCWSTR names[] = {L"Alpha", L"Bravo", L"Charlie"};
        for (int i = 0; i < 3; ++i) {
            const int row = list->InsertRow(i, RGB(0xF0, 0xF0, 0xF0), kRowBack, 0, kRowSelBack);
            ASSERT_EQ(row, i);
            // The key has to be set before the cells, which are addressed by key: an unknown key
            // is refused. Row 1 gets key 20, so a test that mixes up index and key cannot pass by
            // chance.
            ASSERT_TRUE(list->SetRowKey(row, (i + 1) * 10));
            const int key = (i + 1) * 10;
            list->SetCellText(kName, names[i], key);
            list->SetCellCheck(kCurrent, i == 0 ? 1 : 0, key);
            list->SetCellCheck(kAuto, 0, key);
        }
    }
    // Gives a point in the list's client coordinates; dx moves it sideways, to probe how far from
    // a check box a click still counts.
    POINT CellCentre(CXListCtrl* list, int row, int column, int dx = 0)
    {
        CRect rect;
        list->GetSubItemRect(row, column, LVIR_BOUNDS, &rect);
        // For column 0 a list view answers with the bounds of the entire row. Cut to the column's
        // width, a 40 pixel column starting at 0 has its centre at 20; uncut, the point would fall
        // in the middle of the row, over some other column.
        if (column == 0)
            rect.right = rect.left + list->GetColumnWidth(0);
        return POINT{(rect.left + rect.right) / 2 + dx, (rect.top + rect.bottom) / 2};
    }
    // A left click through the message loop; waits for the click's notification.
    void Click(CXListCtrl* list, POINT p)
    {
        // The search starts at this count, so a click noted earlier cannot end the wait for this
        // one.
        const size_t before = m_host->notes.size();
        // Press and release are both queued before waiting, because a list view may hold on to the
        // press in a loop of its own until the release arrives.
        list->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        list->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        // The click's own note is the one to wait for: a check box change is reported before it,
        // so once it is there the tests can compare the full sequence.
        ASSERT_TRUE(WaitFor([&] {
            for (size_t i = before; i < m_host->notes.size(); ++i)
                if (m_host->notes[i].message == WM_XLISTCTRL_CLICKED)
                    return true;
            return false;
        }));
    }
    // Right-clicks a row and runs act once the menu is open; returns when the menu has closed.
    void RightClick(CXListCtrl* list, int row, const std::function<void()>& act)
    {
        // Aims at the name column, away from the check boxes.
        RightClickMenu(list->m_hWnd, CellCentre(list, row, kName), m_host->m_hWnd, act);
    }
    CXListCtrl* m_list = nullptr;
    CListPanelItem* m_menu = nullptr;
};

TEST_F(ListCtrlTest, ElementMakesTheListAndUnusableOnesAreSkipped)
{
    EXPECT_EQ(m_list->kind, GUIITEM_LIST);
    EXPECT_EQ(m_list->window, m_list->GetSafeHwnd());
    EXPECT_EQ(m_list->GetDlgCtrlID(), m_list->id);
    EXPECT_EQ(m_list->GetColumnCount(), 5);
    EXPECT_EQ(m_list->GetColumnId(4), kAuto);
    EXPECT_EQ(m_list->GetColumnId(5), -1);
    EXPECT_EQ(m_list->GetStyle() & LVS_NOCOLUMNHEADER, 0u) << "a LISTHDR gives a header";
    EXPECT_TRUE(m_list->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_EQ(m_list->m_backColour, LookupColour(L"BLUE2"));
    EXPECT_EQ(m_list->m_selBackColour, LookupColour(L"DARKGREY"));
    EXPECT_EQ(m_list->m_header.m_backColour, LookupColour(L"BLACK2"));
    HDITEMW item{};
    WCHAR heading[32] = {};
    item.mask = HDI_TEXT;
    item.pszText = heading;
    item.cchTextMax = 32;
    ASSERT_TRUE(m_list->m_header.GetItem(kName, &item));
    EXPECT_STREQ(heading, L"Name") << "the heading without surrounding blanks";

    auto* plain = Item<CXListCtrl>(L"LIST_GLOBALPROFILELIST");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->GetStyle() & LVS_NOCOLUMNHEADER) << "no LISTHDR: no header";
    for (LPCWSTR skipped : {L"LIST_GLOBALMACROLIST", L"LIST_GLOBAL_BASIC_COMMANDS", L"LIST_GLOBAL_ADDITIONAL_COMMANDS",
                            L"LIST_DROPDOWN_POPUP"}) {
        EXPECT_EQ(FindGUIItemById(&m_items, LookupSkinItemId(skipped)), nullptr) << CString(skipped).ToUtf8();
    }
    // A skipped list leaves no window behind.
    int lists = 0;
    // Looking up an item shows just that the page does not list it. Counting the host's child
    // windows also catches a list that was created and then dropped from the items: two remain,
    // the profile list and the plain one.
    for (HWND child = GetWindow(m_host->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WCHAR name[32] = {};
        GetClassNameW(child, name, 32);
        lists += lstrcmpiW(name, WC_LISTVIEWW) == 0;
    }
    EXPECT_EQ(lists, 2);
}

// Check boxes sit in the middle of their cells and their headings over them, the first column's
// too; the selected row carries a mark at its left edge.
TEST_F(ListCtrlTest, CheckBoxHeadingsAreCentredAndTheSelectedRowIsMarked)
{
    const struct
    {
        int column;
        int justify;
    } headings[] = {{kCurrent, HDF_CENTER}, {kName, HDF_LEFT}, {kAuto, HDF_CENTER}};
    for (const auto& h : headings) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        // The header wants a position, so the id is translated first.
        ASSERT_TRUE(m_list->m_header.GetItem(m_list->GetColumnIndex(h.column), &item));
        EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, h.justify) << h.column;
    }
    m_list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    m_list->Invalidate();
    // The first column holds check boxes, drawn on the list's own colours.
    const POINT selected = CellCentre(m_list, 1, kCurrent), other = CellCentre(m_list, 2, kCurrent);
    CRect cell;
    ASSERT_TRUE(m_list->GetSubItemRect(1, 0, LVIR_BOUNDS, &cell));
    // Waits until the selection has been painted; the two pixels after it belong to the same
    // picture and are read once, without waiting.
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, cell.left + 1, selected.y, LookupColour(L"RED")));
    EXPECT_EQ(ClientPixel(m_list->m_hWnd, cell.left + 1, other.y), LookupColour(L"BLUE2")) << "an unselected row";
    // The mark covers the three pixels from the cell's left edge, so an offset of 4 is already in
    // the selection band.
    EXPECT_EQ(ClientPixel(m_list->m_hWnd, cell.left + 4, selected.y), LookupColour(L"DARKGREY")) << "beside the mark";
}

// A click on another row moves the whole mark and band: nothing of them stays on the row the
// selection left, and the new row has its mark at full width.
TEST_F(ListCtrlTest, ClickingAnotherRowMovesTheWholeMark)
{
    CRect cell;
    ASSERT_TRUE(m_list->GetSubItemRect(1, 0, LVIR_BOUNDS, &cell));
    const POINT first = CellCentre(m_list, 1, kName), second = CellCentre(m_list, 2, kName);
    bool moved = false;
    // Up to three tries, each starting again from row 1. The selection has to leave that row in
    // the same try, or the check for remains on it would prove nothing.
    for (int i = 0; i < 3 && !moved; ++i) {
        Activate(m_host->m_hWnd);
        ClickClientPoint(m_list->m_hWnd, first);
        ASSERT_TRUE(WaitForPixel(m_list->m_hWnd, cell.left + 1, first.y, LookupColour(L"RED")));
        ClickClientPoint(m_list->m_hWnd, second);
        // Looks at the mark's innermost pixel, so a mark painted too narrow does not count as
        // moved.
        moved = WaitForPixel(m_list->m_hWnd, cell.left + 2, second.y, LookupColour(L"RED"));
    }
    ASSERT_TRUE(moved) << "the clicked row took no mark";
    for (int x : {cell.left, cell.left + 1, cell.left + 2})
        EXPECT_EQ(ClientPixel(m_list->m_hWnd, x, second.y), LookupColour(L"RED")) << "the mark at " << x;
    EXPECT_EQ(ClientPixel(m_list->m_hWnd, cell.left + 1, first.y), LookupColour(L"BLUE2")) << "a mark left behind";
}

TEST_F(ListCtrlTest, ColumnsRowsAndCellsRefuseWhatTheyCannotHold)
{
    CXListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), m_host.get(), 1));
    EXPECT_EQ(list.AddColumn(L"A", -1, kListCellStatic, 10, FALSE, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(list.AddColumn(L"A", 0, -1, 10, FALSE, nullptr, nullptr, nullptr), -1);
    // The two refused calls above must have used up no place: the ids start at 0 and each has to
    // equal the index that AddColumn returns.
    for (int id = 0; id < CXListCtrl::kMaxColumns; ++id)
        EXPECT_EQ(list.AddColumn(L"C", id, kListCellStatic, 10, FALSE, nullptr, nullptr, nullptr), id);
    EXPECT_EQ(list.AddColumn(L"C", 99, kListCellStatic, 10, FALSE, nullptr, nullptr, nullptr), -1) << "11th";
    EXPECT_EQ(list.AddColumn(L"C", 3, kListCellStatic, 10, FALSE, nullptr, nullptr, nullptr), -1) << "id again";
    EXPECT_EQ(list.InsertRow(-1, 0, 0, 0, 0), -1);
    EXPECT_EQ(list.InsertRow(0, 0, 0, 0, 0), 0);
    EXPECT_TRUE(list.SetRowKey(0, 7));
    // Column 3 and key 7 exist by now, so in this call and the next a single argument is wrong and
    // must be the cause of the refusal.
    EXPECT_FALSE(list.SetCellText(3, L"x", 8)) << "unknown row key";
    EXPECT_FALSE(list.SetCellText(42, L"x", 7)) << "unknown column id";
    EXPECT_FALSE(list.SetCellCheck(3, 2, 7)) << "not a check state";
    EXPECT_EQ(list.FindRow(8), -1);
    // An unknown column gives -1, which a caller can tell from 0, a column with nothing checked.
    EXPECT_EQ(list.CountChecked(42), -1);
    EXPECT_EQ(list.GetHeaderCheck(42), -1);
    EXPECT_EQ(list.GetHeaderCheck(3), -1) << "no header check box";
    // The row with key 7 exists but is not selected.
    EXPECT_EQ(list.GetSelectedRowKey(), -1);
    list.DeleteAllRows();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListCtrlTest, ExclusiveColumnChecksOneRowAndTellsOnce)
{
    Click(m_list, CellCentre(m_list, 1, kCurrent));
    // Row 10 loses its check without a note of its own; the parent hears of the newly checked row
    // and has to conclude the rest. The change comes before the click.
    EXPECT_EQ(m_host->notes, (std::vector<Note>{Checked(20, kCurrent, 1), Clicked(20)}));
    EXPECT_EQ(m_list->GetCellCheck(kCurrent, 10), 0);
    EXPECT_EQ(m_list->GetCellCheck(kCurrent, 20), 1);
    EXPECT_EQ(m_list->GetCellCheck(kCurrent, 30), 0);
    m_host->notes.clear();
    Click(m_list, CellCentre(m_list, 1, kCurrent));
    EXPECT_EQ(m_host->notes, (std::vector<Note>{Clicked(20)})) << "a checked radio box stays as it is";
    EXPECT_EQ(m_list->CountChecked(kCurrent), 1);
}

TEST_F(ListCtrlTest, PlainColumnTogglesOnlyNearTheBoxCentre)
{
    Click(m_list, CellCentre(m_list, 2, kAuto));
    // Six pixels off the centre still hits the box, so this second click takes the state back from
    // 1 to 0.
    Click(m_list, CellCentre(m_list, 2, kAuto, 6));
    EXPECT_EQ(m_host->notes,
              (std::vector<Note>{Checked(30, kAuto, 1), Clicked(30), Checked(30, kAuto, 0), Clicked(30)}));
    m_host->notes.clear();
    Click(m_list, CellCentre(m_list, 2, kAuto, -7));
    EXPECT_EQ(m_host->notes, (std::vector<Note>{Clicked(30)})) << "7 pixels off the centre toggles nothing";
    EXPECT_EQ(m_list->GetCellCheck(kAuto, 30), 0);
    m_host->notes.clear();
    CRect last;
    m_list->GetItemRect(2, &last, LVIR_BOUNDS);
    // Twenty pixels under the last row's bottom edge, where no row is hit and the reported key is
    // -1.
    Click(m_list, POINT{20, last.bottom + 20});
    EXPECT_EQ(m_host->notes, (std::vector<Note>{Clicked(-1)})) << "below the rows";
}

TEST_F(ListCtrlTest, HeaderCheckFollowsTheRows)
{
    ASSERT_TRUE(m_list->SetHeaderCheck(kAuto, 0));
    EXPECT_EQ(m_list->GetHeaderCheck(kAuto), 0);
    // Two of three rows checked leave the header at 0. The third is checked by a click and the
    // last change is made by code, so both ways of changing a cell have to update the header.
    for (int key : {10, 20})
        m_list->SetCellCheck(kAuto, 1, key);
    EXPECT_EQ(m_list->GetHeaderCheck(kAuto), 0);
    Click(m_list, CellCentre(m_list, 2, kAuto));
    EXPECT_EQ(m_list->GetHeaderCheck(kAuto), 1) << "every row checked";
    m_list->SetCellCheck(kAuto, 0, 10);
    EXPECT_EQ(m_list->GetHeaderCheck(kAuto), 0);
}

TEST_F(ListCtrlTest, CellsAreDrawnFromTheRowColoursAndTheCheckFaces)
{
    m_list->SetCellCheck(kAuto, 1, 20);
    m_list->Invalidate();
    const POINT current = CellCentre(m_list, 0, kCurrent);
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, current.x, current.y, kCheckOnColour));
    const POINT unchecked = CellCentre(m_list, 1, kCurrent);
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, unchecked.x, unchecked.y, kCheckOffColour));
    const POINT box = CellCentre(m_list, 1, kAuto);
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, box.x, box.y, kCheckOnColour));
    // The mask's ring shows the list's background around the face.
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, box.x - 5, box.y, m_list->m_backColour));
    // Fill puts no text in this column, so no letter can cover the pixel at its centre.
    const POINT id = CellCentre(m_list, 1, kId);
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, id.x, id.y, kRowBack)) << "an empty text cell in the row's colour";
    // No Invalidate follows, so the change of state has to repaint the row by itself.
    m_list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, id.x, id.y, kRowSelBack));
    m_list->DeleteAllRows();
    EXPECT_TRUE(WaitForPixel(m_list->m_hWnd, id.x, id.y, m_list->m_backColour)) << "an empty list";
}

TEST_F(ListCtrlTest, DoubleClickTellsTheCell)
{
    const POINT p = CellCentre(m_list, 1, kName);
    // Posted without the press and release that come first in a real double click, so the first
    // note is the double click's own.
    m_list->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    ASSERT_TRUE(WaitFor([&] { return !m_host->notes.empty(); }));
    EXPECT_EQ(m_host->notes.front(), (Note{WM_XLISTCTRL_DBLCLK, 20, kName, -1, false, {}}));
}

TEST_F(ListCtrlTest, UnassigningAProgramEmptiesItsCellAndClearsTheSwitchBox)
{
    m_list->SetContextMenu(m_menu);
    m_list->SetCellText(kProgram, L"game.exe", 20);
    // The box must be checked beforehand, otherwise clearing it would change nothing. Setting
    // cells from code sends the parent no notes, as the expected list below shows.
    m_list->SetCellCheck(kAuto, 1, 20);
    // Menu row 0 assigns a program, row 1 removes it, and row 2 is an ordinary entry.
    RightClick(m_list, 1, [&] { ChooseRow(1, m_host->m_hWnd); });
    EXPECT_EQ(m_host->notes,
              (std::vector<Note>{Text(WM_XLISTCTRL_APPCHANGED, 20, kProgram, std::wstring()), Checked(20, kAuto, 0)}));
    EXPECT_TRUE(m_list->GetItemText(1, kProgram).IsEmpty());
    EXPECT_EQ(m_list->GetCellCheck(kAuto, 20), 0);
}

TEST_F(ListCtrlTest, OtherEntriesAndNoChoiceAreReportedAsMenuCommands)
{
    m_list->SetContextMenu(m_menu);
    RightClick(m_list, 2, [&] { ChooseRow(2, m_host->m_hWnd); });
    // Closes the menu without a choice. That is still reported, with the row's key and a null
    // text, so the parent can tell it from a chosen entry.
    RightClick(m_list, 0, [&] { PostMessageW(OpenList(m_host->m_hWnd), WM_KEYDOWN, VK_ESCAPE, 0); });
    EXPECT_EQ(m_host->notes,
              (std::vector<Note>{Text(WM_XLISTCTRL_MENUCOMMAND, 30, 0, L"$Rename"),
                                 Text(WM_XLISTCTRL_MENUCOMMAND, 10, 0, std::nullopt)}));
}

TEST_F(ListCtrlTest, AssigningAProgramShowsItsFileNameAndReportsThePath)
{
    CPickingList list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(10, 170, 400, 300), m_host.get(), 2));
    // The ids are added in order from 0, so they match their positions here too. The switch column
    // is left out on purpose; Fill does not check the results of its cell calls and gets by
    // without it.
    for (int id : {kCurrent, kId, kName, kProgram})
        list.AddColumn(L"", id, id == kProgram ? kListCellFileDialog : kListCellStatic, 80, FALSE, nullptr, nullptr,
                       nullptr);
    Fill(&list);
    list.SetContextMenu(m_menu);
    // The picker's answer is still empty, so this first choice is a cancel.
    RightClick(&list, 0, [&] { ChooseRow(0, m_host->m_hWnd); });
    EXPECT_TRUE(m_host->notes.empty()) << "a cancelled file dialog changes nothing and tells nothing";
    // The blank in the folder name and the capitals in the extension must survive: the cell shows
    // what follows the last backslash, while the parent receives the path whole.
    list.answer = L"C:\\Games\\Space Game\\launch.EXE";
    RightClick(&list, 0, [&] { ChooseRow(0, m_host->m_hWnd); });
    EXPECT_EQ(m_host->notes,
              (std::vector<Note>{Text(WM_XLISTCTRL_APPCHANGED, 10, kProgram, L"C:\\Games\\Space Game\\launch.EXE")}));
    EXPECT_EQ(list.GetItemText(0, kProgram), CString(L"launch.EXE"));
    m_host->notes.clear();
    // This list has no fifth cell: removing the program clears no check box.
    RightClick(&list, 0, [&] { ChooseRow(1, m_host->m_hWnd); });
    EXPECT_EQ(m_host->notes, (std::vector<Note>{Text(WM_XLISTCTRL_APPCHANGED, 10, kProgram, std::wstring())}));
}

TEST_F(ListCtrlTest, SpaceIsSwallowed)
{
    MSG msg{m_list->m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    // TRUE means the key was used up before it could be dispatched to the list.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(&msg));
    msg.wParam = 'A';
    // Another key passes, so the list does not swallow typing in general.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(&msg));
}

TEST_F(ListCtrlTest, HeaderRefusesToBeDragged)
{
    HWND header = m_list->m_header.GetSafeHwnd();
    ASSERT_NE(header, nullptr);
    // First the refusal alone: the list, as the header's parent, gets the notice the header sends
    // when a drag begins. A nonzero answer forbids the drag.
    NMHEADERW track{};
    track.hdr.hwndFrom = header;
    track.hdr.idFrom = UINT_PTR(GetDlgCtrlID(header));
    track.hdr.code = HDN_BEGINTRACKW;
    EXPECT_TRUE(SendMessageW(m_list->m_hWnd, WM_NOTIFY, track.hdr.idFrom, LPARAM(&track)));

    const int before = m_list->GetColumnWidth(0);
    CRect first;
    m_list->m_header.GetItemRect(0, &first);
    ASSERT_TRUE(Activate(m_host->m_hWnd));
    // Then the same with the real mouse: the right edge of the first heading is the divider that
    // resizes column 0.
    MoveMouse(ClientToScreenPoint(header, {first.right, first.Height() / 2}));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    // The condition never holds, so the wait runs its full time and lets the press be handled
    // before the mouse moves on.
    WaitFor([] { return false; }, 100);
    MoveMouse(ClientToScreenPoint(header, {first.right + 40, first.Height() / 2}));
    WaitFor([] { return false; }, 100);
    SendMouse(MOUSEEVENTF_LEFTUP);
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(m_list->GetColumnWidth(0), before);
}

// The tip window of this thread that is showing, or NULL.
HWND VisibleTip()
{
    HWND found = nullptr;
    // The callback must be a plain function pointer, so the lambda can capture nothing and gets
    // the address of the result through the LPARAM. Returning TRUE goes on to the next window;
    // FALSE stops at the first visible tip.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) {
            WCHAR name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(hwnd))
                return TRUE;
            *reinterpret_cast<HWND*>(out) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A profile named "R&D" shows its ampersand in the list.
TEST_F(ListCtrlTest, CellsShowAmpersands)
{
    // DrawText by default takes an ampersand as the underline mark for the next letter, which
    // would turn "R&D" into "RD".
    EXPECT_TRUE(ShowsEveryAmpersand(m_list->m_hWnd, [&](LPCWSTR text) { m_list->SetItemText(0, kName, text); }));
}

TEST_F(ListCtrlTest, TipsOnlyForCutOffTextsOfEditAndFileColumns)
{
    const CString longText(L"A profile name much too long for its column");
    m_list->SetCellText(kName, longText, 10);
    m_list->SetCellText(kProgram, longText, 10);
    m_list->SetItemText(0, kId, longText);
    struct Case
    {
        // A tip needs both an edit or file column and a text that does not fit. The ID column
        // fails the first condition, "Alpha" the second.
        int column;
        LPCWSTR text;
        bool tip;
    } cases[] = {
        {kName, longText, true},  {kProgram, longText, true}, {kId, longText, false},
        {kName, L"Alpha", false}, {kCurrent, nullptr, false},
    };
    for (const Case& c : cases) {
        // The check box case has no text to set, and its null pointer must not reach the cell.
        if (c.text)
            m_list->SetItemText(0, c.column, c.text);
        EXPECT_EQ(m_list->GetTipText(0, c.column), CString(c.tip ? c.text : L"")) << c.column;
    }

    // A real hover shows the tip, cut to the 79 characters its text field holds.
    const CString hundred(std::wstring(100, L'W').c_str());
    // The tip's text field has room for 80 characters including the closing zero, so 79 of the 100
    // letters remain.
    m_list->SetItemText(1, kName, hundred);
    const POINT p = CellCentre(m_list, 1, kName);
    HWND tip = nullptr;
    // Other tests' windows may take the activation away: point again until the tip shows.
    for (int attempt = 0; attempt < 4 && !tip; ++attempt) {
        Activate(m_host->m_hWnd);
        MoveMouse(ClientToScreenPoint(m_list->m_hWnd, {p.x, p.y}));
        // The result of the wait is not needed: the condition stores the window in tip, which the
        // loop tests. The time has to outlast the delay before a tip appears.
        WaitFor([&] { return (tip = VisibleTip()) != nullptr; }, 2500);
    }
    ASSERT_NE(tip, nullptr);
    WCHAR shown[200] = {};
    TTTOOLINFOW info{};
    // The size must be filled in first, as the control uses it to recognise the structure.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, LPARAM(&info)));
    // Set after the first call, which ran with a null text pointer and so just identified the
    // tool. The second call needs that identity to find the text and copies at most 200 characters
    // into the buffer.
    info.lpszText = shown;
    SendMessageW(tip, TTM_GETTEXTW, 200, LPARAM(&info));
    EXPECT_EQ(CString(shown), hundred.Left(79));
}

} // namespace
