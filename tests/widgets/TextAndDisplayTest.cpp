// Text items, bitmap items and the assignment display in real windows, and the display's own
// arithmetic.
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "skin/SkinVocabulary.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CBitmapItem.h"
#include "skin/widgets/CBitmapWindow.h"
#include "skin/widgets/CEditItem.h"
#include "skin/widgets/CKeyboardKeyItem.h"
#include "skin/widgets/CPopupBox.h"
#include "skin/widgets/CTextItem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BitmapWindowArithmetic, DisplayAreaIconsAndShortening)
{
    EXPECT_EQ(CBitmapWindow::DisplayArea(CRect(0, 0, 200, 100), CSize(180, 80)), CRect(20, 20, 180, 80));
    EXPECT_EQ(CBitmapWindow::DisplayArea(CRect(0, 0, 200, 100), CSize(200, 100)), CRect(0, 0, 200, 100));
    EXPECT_STREQ(CBitmapWindow::IconFileName(22), L"icon_asskey_profile.bmp");
    EXPECT_STREQ(CBitmapWindow::IconFileName(8), L"icon_asskey_default.bmp");
    EXPECT_STREQ(CBitmapWindow::IconFileName(5), L"icon_asskey_single_key.bmp");
    EXPECT_STREQ(CBitmapWindow::IconFileName(63), L"icon_asskey_app.bmp");
    // Every character 10 pixels wide.
    auto measure = [](const CString& text, void*) { return text.GetLength() * 10; };
    EXPECT_EQ(CBitmapWindow::ShortenText(L"Short", 16, 100, measure, nullptr), CString(L"Short"));
    EXPECT_EQ(CBitmapWindow::ShortenText(L"A rather long text", 16, 100, measure, nullptr), CString(L"A rat..."));
    EXPECT_EQ(CBitmapWindow::ShortenText(L"Long", 16, 20, measure, nullptr), CString(L"..."))
        << "too narrow even for the dots: ends with the text empty";
}

using TextItemTest = WidgetTest;

TEST_F(TextItemTest, HoverLightsTheLinkedBoxAndAClickIsTheBoxsCommand)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* label = panel.Item<CTextItem>(L"TEXT_LOGO");
    auto* box = panel.Item<CBitmapBtn>(L"BUTTON_SINGLE");
    ASSERT_TRUE(label && box);
    ASSERT_EQ(label->m_checkBox, box);
    EXPECT_TRUE(HoverUntil(label->m_hWnd, [&] { return ClientPixel(box->m_hWnd, 2, 2) == kButtonOverColour; }));
    EXPECT_TRUE(box->IsHighlighted());
    label->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    label->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return panel.Count(WM_COMMAND) > 0 && panel.received.back().l == LPARAM(box->m_hWnd); }));
    EXPECT_EQ(FindGUIItemByHwnd(panel.GetItems(), reinterpret_cast<HWND>(panel.received.back().l)), box);
    EXPECT_TRUE(box->GetCheck());
    EXPECT_TRUE(WaitForPixel(box->m_hWnd, 2, 2, kButtonDownColour));
}

// A text holding the mouse for its hover look gives it back when it is disabled or clicked: a
// disabled text tracks no moves and would otherwise keep the mouse from every other window, and a
// click's command may open a dialog that needs the mouse.
TEST_F(TextItemTest, DisabledOrClickedTextLetsGoOfTheMouse)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* label = panel.Item<CTextItem>(L"TEXT_LOGO");
    ASSERT_TRUE(label && label->m_checkBox);
    ASSERT_TRUE(HoverUntil(label->m_hWnd, [&] { return GetCapture() == label->m_hWnd; }));
    label->SetDisabled(true);
    EXPECT_NE(GetCapture(), label->m_hWnd);
    EXPECT_FALSE(label->m_hover);
    EXPECT_FALSE(label->m_checkBox->IsHighlighted());
    PostAndPump(label, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_NE(GetCapture(), label->m_hWnd) << "a disabled text takes no hover";

    label->SetDisabled(false);
    ASSERT_TRUE(HoverUntil(label->m_hWnd, [&] { return GetCapture() == label->m_hWnd; }));
    label->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    label->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return panel.Count(WM_COMMAND) > 0; }));
    EXPECT_NE(GetCapture(), label->m_hWnd) << "the mouse is free after the command";
}

TEST_F(TextItemTest, ColoursAndStyleFromTheElement)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* label = panel.Item<CTextItem>(L"TEXT_LOGO");
    auto* name = panel.Item<CTextItem>(L"TEXT_PROFILENAME");
    ASSERT_TRUE(label && name);
    EXPECT_EQ(name->m_normalColour, kUnknownColour) << "an unknown colour name is stored as it reads";
    EXPECT_EQ(label->GetStyle() & (SS_TYPEMASK | SS_NOTIFY), DWORD(SS_OWNERDRAW | SS_NOTIFY));
    EXPECT_EQ(name->GetStyle() & SS_NOTIFY, 0u);
    EXPECT_EQ(label->GetDlgCtrlID(), label->id);
    EXPECT_EQ(label->m_textFormat, 0u);
    // A disabled text without a disabled colour keeps its normal colour, never the hover one.
    label->SetDisabled(true);
    label->m_hover = true;
    EXPECT_EQ(label->ChooseColour(), label->m_normalColour);
}

// A text longer than its item ends with dots instead of a letter cut at the item's edge: the upper
// part of the line's last pixels stays as bare as with no text at all, left-aligned or centred.
TEST_F(TextItemTest, ALongTextEndsWithDotsNotACutLetter)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* label = panel.Item<CTextItem>(L"TEXT_LOGO");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(Activate(panel.m_hWnd));
    const CRect client = label->GetClientRect();
    auto edge = [&] {
        std::vector<COLORREF> pixels;
        for (int y = 3; y < 10; ++y)
            for (int x = client.right - 3; x < client.right; ++x)
                pixels.push_back(ClientPixel(label->m_hWnd, x, y));
        return pixels;
    };
    const struct
    {
        const char* how;
        UINT format;
    } cases[] = {{"left", 0}, {"centred", DT_CENTER | DT_SINGLELINE | DT_VCENTER}};
    // The whole panel painted now, the item included, before the screen is read.
    auto paint = [&] {
        panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
    };
    for (const auto& c : cases) {
        label->m_textFormat = c.format;
        label->SetText(L"");
        paint();
        const std::vector<COLORREF> bare = edge();
        // Full blocks: a cut one would fill the edge.
        label->SetText(CString(L'\x2588', 40));
        paint();
        EXPECT_TRUE(WaitFor([&] { return edge() == bare; }, 1000)) << c.how << ": a letter is cut at the edge";
    }
}

TEST_F(TextItemTest, TextIsTranslatedAndCasedOnlyWhenItsKeyIsKnown)
{
    CTestLanguage language({L"Hello", L"Hello world"});
    EXPECT_EQ(CTextItem(L"$Hello", 1).GetText(), CString(L"HELLO WORLD"));
    EXPECT_EQ(CTextItem(L"Plain text", 1).GetText(), CString(L"Plain text"));
    EXPECT_EQ(CTextItem(L"Two\\nlines", 0).GetText(), CString(L"Two\r\nlines"));
}

// The digits-only filter of an edit field: digits, the keys that edit or move, and nothing else; no
// context menu, which could paste anything.
TEST(EditItemDigitsOnly, LetsOnlyDigitsEditingKeysAndTheDialogsKeysThrough)
{
    const struct
    {
        UINT message;
        WPARAM key;
        bool passes;
    } cases[] = {
        {WM_KEYDOWN, '0', true},
        {WM_KEYDOWN, '9', true},
        {WM_KEYDOWN, VK_NUMPAD7, true},
        {WM_KEYDOWN, VK_BACK, true},
        {WM_KEYDOWN, VK_DELETE, true},
        {WM_KEYDOWN, VK_LEFT, true},
        {WM_KEYDOWN, VK_RIGHT, true},
        {WM_KEYDOWN, 'A', false},
        {WM_KEYDOWN, VK_OEM_MINUS, false},
        {WM_KEYDOWN, VK_SPACE, false},
        {WM_KEYDOWN, VK_DECIMAL, false},
        {WM_KEYDOWN, VK_RETURN, true},
        {WM_KEYDOWN, VK_ESCAPE, true},
        {WM_KEYDOWN, VK_TAB, true},
        {WM_CHAR, L'5', true},
        {WM_CHAR, VK_BACK, true},
        {WM_CHAR, L'a', false},
        {WM_CHAR, L'-', false},
        {WM_CHAR, 0x16 /* Ctrl+V */, false},
        {WM_CONTEXTMENU, 0, false},
        {WM_KEYUP, 'A', true},
        {WM_MOUSEMOVE, 0, true},
    };
    for (const auto& c : cases) {
        MSG msg{};
        msg.message = c.message;
        msg.wParam = c.key;
        EXPECT_EQ(CEditItem::PassesDigitsOnly(&msg), c.passes) << std::hex << c.message << " " << c.key;
    }
}

// Typed into a real field: with digits only the letters are dropped, without it they stay.
TEST_F(TextItemTest, DigitsOnlyFieldDropsTypedLetters)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* field = panel.Item<CEditItem>(L"EDITCTRL_DEFAULT_DELAY");
    ASSERT_NE(field, nullptr);
    const struct
    {
        bool digitsOnly;
        LPCWSTR typed;
    } cases[] = {{true, L"42"}, {false, L"4a2"}};
    for (const auto& c : cases) {
        field->SetDigitsOnly(c.digitsOnly);
        field->SetWindowText(L"");
        ASSERT_TRUE(Activate(panel.m_hWnd));
        field->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return GetFocus() == field->m_hWnd; }));
        TapKey('4', 0x05);
        TapKey('A', 0x1E);
        TapKey('2', 0x03);
        EXPECT_TRUE(WaitFor([&] { return field->GetWindowText() == CString(c.typed); }))
            << c.digitsOnly << ": " << static_cast<LPCWSTR>(field->GetWindowText());
    }
}

// The colour a window painted at a point of its whole rectangle, its frame included.
COLORREF WindowPixel(HWND hwnd, int x, int y)
{
    HDC dc = GetWindowDC(hwnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

// The field's frame: its border, accent while focused, and the room inside it in the field's own
// colour; disabled, the border and the room take the disabled colours and the field keeps its shape.
TEST_F(TextItemTest, FieldFrameShowsTheFocusAndADisabledFieldKeepsItsShape)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* field = panel.Item<CEditItem>(L"EDITCTRL_DEFAULT_DELAY");
    ASSERT_NE(field, nullptr);
    field->SetWindowText(L"120");
    ASSERT_TRUE(Activate(panel.m_hWnd));
    HWND hwnd = field->m_hWnd;
    const int middle = field->GetWindowRect().Height() / 2;
    const struct
    {
        const char* state;
        BOOL enabled;
        bool focused;
        COLORREF border, inside;
    } cases[] = {{"focused", TRUE, true, RGB(0xFF, 0x8A, 0x1F), LookupColour(L"BLACK")},
                 {"not focused", TRUE, false, LookupColour(L"MIDGREY"), LookupColour(L"BLACK")},
                 {"disabled", FALSE, false, LookupColour(L"DARKGREY"), LookupColour(L"DARKGREY2")},
                 {"enabled again", TRUE, true, RGB(0xFF, 0x8A, 0x1F), LookupColour(L"BLACK")}};
    for (const auto& c : cases) {
        field->EnableWindow(c.enabled);
        ::SetFocus(c.focused ? hwnd : panel.m_hWnd);
        // The two-pixel border at the left and at the top, and the room between border and text.
        EXPECT_TRUE(WaitFor([&] {
            return WindowPixel(hwnd, 0, middle) == c.border && WindowPixel(hwnd, 1, middle) == c.border
                && WindowPixel(hwnd, 20, 0) == c.border && WindowPixel(hwnd, 4, middle) == c.inside;
        })) << c.state
            << ": border " << std::hex << WindowPixel(hwnd, 0, middle) << ", inside " << WindowPixel(hwnd, 4, middle);
    }
}

class DisplayTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_host = std::make_unique<CHostWindow>();
        m_panel = std::make_unique<CShownPage>(L"TestKeys.xml", m_host.get());
    }
    void TearDown() override
    {
        m_panel.reset();
        m_host.reset();
        WidgetTest::TearDown();
    }
    CBitmapWindow* Display() { return m_panel->Item<CBitmapWindow>(L"BITMAPWIN_ASSIGNKEY"); }
    // The Esc key's close-up; NULL when the page lacks the key.
    const STATEBITMAPSET* EscPicture()
    {
        auto* key = m_panel->Item<CKeyboardKeyItem>(L"BUTTON_KB_ESC");
        return key ? &key->GetBitmapInfo() : nullptr;
    }
    // The display showing the Esc key's close-up with an assignment text; NULL when the page lacks either.
    CBitmapWindow* DisplayShowingEsc()
    {
        CBitmapWindow* display = Display();
        if (!display || !EscPicture())
            return nullptr;
        display->ShowKey(EscPicture(), CString(), false, 0);
        display->SetShowAssignment(true);
        display->SetText(L"$Macro");
        return display;
    }

    CTestLanguage m_language{{L"Macro", L"A macro"}};
    std::unique_ptr<CHostWindow> m_host;
    std::unique_ptr<CShownPage> m_panel;
};

TEST_F(DisplayTest, FillsTheInsetAreaAndDrawsTheLineOnlyWithAnAssignment)
{
    CBitmapWindow* display = Display();
    ASSERT_NE(display, nullptr);
    HWND hwnd = display->m_hWnd;
    // A 200 x 120 window with a 180 x 100 area picture: the area is (20, 20) - (180, 100).
    display->Invalidate();
    EXPECT_TRUE(WaitForPixel(hwnd, 100, 50, RGB(0, 0, 0)));
    EXPECT_TRUE(WaitForPixel(hwnd, 5, 5, kDisplayNormalColour)) << "the face outside the area stays";
    display->SetShowAssignment(true);
    display->SetText(L"$Macro");
    EXPECT_TRUE(WaitForPixel(hwnd, 5, 5, kDisplayOverColour)) << "a text shows the over face";
    EXPECT_TRUE(WaitForPixel(hwnd, 100, 100 - 37, RGB(0, 0xFF, 0))) << "the green line at B - 37";
    display->SetShowAssignment(false);
    EXPECT_TRUE(WaitForPixel(hwnd, 100, 100 - 37, RGB(0, 0, 0)));
}

TEST_F(DisplayTest, ShowsTheKeyCloseUpAndTheStripWhichFitsAnInsetArea)
{
    CBitmapWindow* display = DisplayShowingEsc();
    ASSERT_TRUE(display);
    HWND hwnd = display->m_hWnd;
    display->ShowKey(EscPicture(), CString(), true, 22);
    // The close-up's down picture (50 x 30) is centred in the upper area, the normal one around it.
    EXPECT_TRUE(WaitForPixel(hwnd, 100, 41, kCloseUpDownColour));
    EXPECT_TRUE(WaitForPixel(hwnd, 65, 30, kCloseUpNormalColour));
    // The icon sits in the strip, which lies inside the inset area.
    bool iconShown = false;
    WaitFor([&] {
        for (int x = 20; x < 180 && !iconShown; ++x)
            iconShown = ClientPixel(hwnd, x, 100 - 18) == kIconProfileColour;
        return iconShown;
    });
    EXPECT_TRUE(iconShown);
}

TEST_F(DisplayTest, TheCloseUpShowsTheAssignedLookOnlyForAnAssignedKeyAndTheKeysName)
{
    CBitmapWindow* display = DisplayShowingEsc();
    ASSERT_TRUE(display);
    HWND hwnd = display->m_hWnd;
    // Where the down picture would go, a key without an assignment shows its normal picture.
    for (bool assigned : {false, true, false}) {
        display->ShowKey(EscPicture(), CString(), assigned, 0);
        EXPECT_TRUE(WaitForPixel(hwnd, 100, 41, assigned ? kCloseUpDownColour : kCloseUpNormalColour)) << assigned;
    }
    // The key's name is written on the middle of the close-up, where the key's down picture lies:
    // some pixel there is neither picture's colour with a name, none without.
    auto written = [&] {
        for (int y = 30; y < 52; ++y)
            for (int x = 80; x < 120; ++x) {
                const COLORREF pixel = ClientPixel(hwnd, x, y);
                if (pixel != kCloseUpNormalColour && pixel != kCloseUpDownColour)
                    return true;
            }
        return false;
    };
    display->Invalidate();
    EXPECT_TRUE(WaitFor([&] { return !written(); }));
    display->ShowKey(EscPicture(), L"Esc", false, 0);
    EXPECT_TRUE(WaitFor(written));
}

TEST_F(DisplayTest, SetTextWhileLockedChangesNothing)
{
    CBitmapWindow* display = Display();
    ASSERT_NE(display, nullptr);
    display->SetText(L"$Macro");
    display->SetLocked(true);
    display->SetText(L"Other");
    EXPECT_EQ(display->GetText(), CString(L"A macro"));
    EXPECT_TRUE(WaitForPixel(display->m_hWnd, 5, 5, kDisplayDownColour)) << "locked shows the down face";
}

TEST_F(DisplayTest, BitmapItemShowsItsPictureAndPassesCommandsOn)
{
    auto* item = m_panel->Item<CBitmapItem>(L"BITMAP_LUMEON");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->window, nullptr);
    EXPECT_TRUE(WaitForPixel(item->m_hWnd, 2, 2, kPictureColour));
    item->SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), LPARAM(item->m_hWnd));
    EXPECT_TRUE(WaitFor([&] { return m_panel->Count(WM_COMMAND) > 0; }));
}

} // namespace
