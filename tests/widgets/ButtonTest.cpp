// Bitmap buttons and keyboard key items: the look of each state, check-box mode, the key items'
// messages and shapes, blinking.
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "skin/GUIItemList.h"
#include "skin/KeyboardDef.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CKeyboardKeyItem.h"
#include "skin/widgets/CPopupBox.h"
#include "skin/widgets/PaintCanvas.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Face = CBitmapBtn::Face;

TEST(BitmapButtonLook, FaceOfEachState)
{
    struct Case
    {
        CBitmapBtn::Look look; // blink, check box, down, pressed, disabled, hover
        Face face;
    };
    const Case cases[] = {
        {{TRUE, FALSE, TRUE, TRUE, TRUE, TRUE}, Face::FaceBlink},
        {{FALSE, FALSE, FALSE, FALSE, FALSE, FALSE}, Face::FaceNormal},
        {{FALSE, FALSE, FALSE, FALSE, FALSE, TRUE}, Face::FaceOver},
        {{FALSE, FALSE, FALSE, TRUE, FALSE, TRUE}, Face::FaceDown},
        {{FALSE, FALSE, TRUE, FALSE, TRUE, FALSE}, Face::FaceDisabled}, // a plain button: disabled wins
        {{FALSE, TRUE, TRUE, FALSE, TRUE, FALSE}, Face::FaceDown},      // a latched check box stays down
        {{FALSE, TRUE, FALSE, TRUE, FALSE, FALSE}, Face::FaceNormal},   // a check box ignores the press
        {{FALSE, TRUE, FALSE, FALSE, TRUE, TRUE}, Face::FaceDisabled},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBitmapBtn::ChooseFace(c.look), c.face) << &c - cases;
    // Caption colours: down or pressed, then hover, then disabled.
    EXPECT_EQ(CBitmapBtn::ChooseColour({FALSE, FALSE, FALSE, TRUE, TRUE, TRUE}), 2);
    EXPECT_EQ(CBitmapBtn::ChooseColour({FALSE, FALSE, FALSE, FALSE, TRUE, TRUE}), 1);
    EXPECT_EQ(CBitmapBtn::ChooseColour({FALSE, FALSE, FALSE, FALSE, TRUE, FALSE}), 3);
    // A key shows its over look when hovered or selected unless disabled, and never the disabled one.
    EXPECT_EQ(CKeyboardKeyItem::ChooseKeyFace(FALSE, FALSE, true, TRUE), Face::FaceOver);
    EXPECT_EQ(CKeyboardKeyItem::ChooseKeyFace(TRUE, TRUE, true, TRUE), Face::FaceDown);
    EXPECT_EQ(CKeyboardKeyItem::ChooseKeyFace(TRUE, FALSE, false, FALSE), Face::FaceNormal);
}

using ButtonTest = WidgetTest;

TEST_F(ButtonTest, ShowsTheBitmapOfEachState)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* button = panel.Item<CBitmapBtn>(L"BUTTON_POPUP_APPLY");
    ASSERT_NE(button, nullptr);
    HWND hwnd = button->m_hWnd;
    // Corners only: the caption's glyphs are in the middle.
    EXPECT_TRUE(WaitForPixel(hwnd, 2, 2, kButtonNormalColour));
    EXPECT_TRUE(HoverUntil(hwnd, [&] { return ClientPixel(hwnd, 2, 2) == kButtonOverColour; })) << "hover";
    EXPECT_EQ(GetCapture(), hwnd) << "hover holds the capture";
    button->SetCheck(TRUE);
    EXPECT_TRUE(WaitForPixel(hwnd, 2, 2, kButtonDownColour)) << "down";
    button->EnableWindow(FALSE);
    EXPECT_TRUE(WaitForPixel(hwnd, 2, 2, kButtonDisabledColour)) << "a disabled plain button, even when down";
}

// A box whose click is refused with a popup (the box turned back, as a page does while a write runs)
// does not keep its hover look when the pointer left it while the popup was up: the popup took the
// mouse from the box, so it never heard the pointer leave.
TEST_F(ButtonTest, ABoxRefusedWithAPopupDropsItsHoverLookOnceThePointerHasLeft)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* box = panel.Item<CBitmapBtn>(L"BUTTON_SINGLE");
    ASSERT_NE(box, nullptr);
    const HWND hwnd = box->m_hWnd;
    RECT hostRect;
    GetWindowRect(host.m_hWnd, &hostRect);
    const POINT away = {hostRect.left + 5, hostRect.bottom - 5};
    bool refused = false;
    panel.onCommand = [&](WPARAM w) {
        if (LOWORD(w) != box->GetDlgCtrlID() || HIWORD(w) != BN_CLICKED)
            return;
        box->SetCheck(FALSE);
        RunLater(200, [&] { MoveMouse(away); });
        RunLater(600, [&] {
            if (HWND popup = FindWindowW(L"#32770", L"Refused"))
                PostMessageW(popup, WM_COMMAND, IDOK, 0);
        });
        MessageBoxW(panel.m_hWnd, L"Not now", L"Refused", MB_OK);
        refused = true;
    };
    ASSERT_TRUE(HoverUntil(hwnd, [&] { return ClientPixel(hwnd, 2, 2) == kButtonOverColour; }));
    box->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    box->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return refused; }, 5000)) << "no refusal";
    EXPECT_TRUE(WaitForPixel(hwnd, 2, 2, kButtonNormalColour)) << "the box keeps its hover look";
}

TEST_F(ButtonTest, MaskLetsThePanelShowThrough)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* button = panel.Item<CBitmapBtn>(L"BUTTON_MACRO");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(WaitForPixel(button->m_hWnd, 30, 10, kButtonNormalColour));
    EXPECT_TRUE(WaitForPixel(button->m_hWnd, 2, 10, kPanelColour));
}

TEST_F(ButtonTest, CheckBoxNotifiesOnThePressAndTogglesItsLook)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* box = panel.Item<CBitmapBtn>(L"BUTTON_SINGLE");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->m_checkBox);
    box->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return panel.Count(WM_COMMAND) == 1; }));
    EXPECT_EQ(panel.received.back().l, LPARAM(box->m_hWnd));
    EXPECT_TRUE(box->GetCheck());
    EXPECT_TRUE(WaitForPixel(box->m_hWnd, 2, 2, kButtonDownColour));
    box->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    box->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    box->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return panel.Count(WM_COMMAND) == 2; }));
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(panel.Count(WM_COMMAND), 2) << "the release sends nothing";
    EXPECT_FALSE(box->GetCheck());
}

TEST_F(ButtonTest, BlinkAlternatesTheNormalAndDownLooks)
{
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* button = panel.Item<CBitmapBtn>(L"BUTTON_SINGLE");
    ASSERT_NE(button, nullptr);
    button->StartBlink();
    EXPECT_TRUE(WaitForPixel(button->m_hWnd, 2, 2, kButtonDownColour, 2000));
    EXPECT_TRUE(WaitForPixel(button->m_hWnd, 2, 2, kButtonNormalColour, 2000));
    button->StopBlink();
    EXPECT_TRUE(WaitForPixel(button->m_hWnd, 2, 2, kButtonNormalColour));
}

// How many pixels of a window's client area show exactly this colour on the screen.
int CountClientPixels(HWND hwnd, COLORREF colour)
{
    RECT client;
    GetClientRect(hwnd, &client);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            count += ClientPixel(hwnd, x, y) == colour;
    return count;
}

// The caption takes the colour its page gives the state; a state given an unknown colour keeps the
// default (near white). Counted over the whole face, since the caption's glyphs have no fixed place.
TEST_F(ButtonTest, CaptionTakesTheColourOfEachState)
{
    // A caption shows only with a language.
    CTestLanguage language({L"Unused", std::wstring()});
    CHostWindow host;
    CShownPage panel(L"TestPanel.xml", &host);
    auto* button = panel.Item<CBitmapBtn>(L"BUTTON_POPUP_APPLY");
    ASSERT_NE(button, nullptr);
    HWND hwnd = button->m_hWnd;
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    const COLORREF unset = RGB(0xFE, 0xFE, 0xFE);
    // Disabled before any hover: a hovered or down button shows those colours even when disabled.
    const struct
    {
        LPCWSTR state;
        COLORREF face;
        COLORREF caption;
    } states[] = {
        {L"normal", kButtonNormalColour, white},
        {L"disabled", kButtonDisabledColour, unset},
        {L"over", kButtonOverColour, red},
        {L"down", kButtonDownColour, green},
    };
    for (const auto& state : states) {
        button->EnableWindow(state.face != kButtonDisabledColour);
        if (state.face == kButtonOverColour) {
            ASSERT_TRUE(HoverUntil(hwnd, [&] { return ClientPixel(hwnd, 2, 2) == kButtonOverColour; }));
        }
        if (state.face == kButtonDownColour)
            button->SetCheck(TRUE);
        ASSERT_TRUE(WaitForPixel(hwnd, 2, 2, state.face)) << state.state;
        EXPECT_TRUE(WaitFor([&] { return CountClientPixels(hwnd, state.caption) > 0; })) << state.state;
        for (const auto& other : states) {
            if (other.caption != state.caption) {
                EXPECT_EQ(CountClientPixels(hwnd, other.caption), 0) << state.state << " shows " << other.state;
            }
        }
    }
    // Disabled under the pointer (Apply, once clicked): the pointer no longer counts, as the button
    // takes no mouse input now.
    button->SetCheck(FALSE);
    button->EnableWindow(TRUE);
    ASSERT_TRUE(HoverUntil(hwnd, [&] { return ClientPixel(hwnd, 2, 2) == kButtonOverColour; }));
    button->EnableWindow(FALSE);
    ASSERT_TRUE(WaitForPixel(hwnd, 2, 2, kButtonDisabledColour));
    EXPECT_TRUE(WaitFor([&] { return CountClientPixels(hwnd, unset) > 0; })) << "hovered, then disabled";
    EXPECT_EQ(CountClientPixels(hwnd, red), 0) << "hovered, then disabled shows the hover caption";
}

// The canvas a paint borrows: what the paint selected is given back (a picture left selected
// could not be drawn by any other DC), it grows for a larger face, and a paint within a paint
// gets a canvas of its own.
TEST(PaintCanvas, GivesBackItsSelectionsGrowsAndIsNotShared)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(screen, 8, 8));
    {
        CPaintCanvas canvas(screen, 8, 8);
        ASSERT_TRUE(canvas.IsReady());
        EXPECT_NE(canvas.Source().SelectObject(picture), nullptr);
    }
    HDC other = CreateCompatibleDC(screen);
    const HGDIOBJ previous = SelectObject(other, picture);
    EXPECT_NE(previous, nullptr) << "the picture stayed selected in the canvas";
    SelectObject(other, previous);
    DeleteDC(other);

    {
        CPaintCanvas larger(screen, 300, 200);
        ASSERT_TRUE(larger.IsReady());
        const COLORREF red = RGB(255, 0, 0);
        SetPixel(larger.Canvas(), 299, 199, red);
        EXPECT_EQ(GetPixel(larger.Canvas(), 299, 199), red) << "the canvas did not grow";

        CPaintCanvas nested(screen, 8, 8);
        ASSERT_TRUE(nested.IsReady());
        EXPECT_NE(nested.Canvas().GetSafeHdc(), larger.Canvas().GetSafeHdc());
    }
    ReleaseDC(nullptr, screen);
}

// The window of the tooltip that has a tool for hwnd, and that tool's text.
HWND FindToolTip(HWND hwnd, std::wstring* text)
{
    struct Search
    {
        HWND tool, tip;
        std::wstring text;
    } search{hwnd, nullptr, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (wcscmp(name, TOOLTIPS_CLASSW) != 0)
                return TRUE;
            wchar_t buffer[256] = {};
            TTTOOLINFOW info{};
            info.cbSize = sizeof(info);
            info.lpszText = buffer;
            for (int i = 0; SendMessageW(window, TTM_ENUMTOOLSW, WPARAM(i), reinterpret_cast<LPARAM>(&info)); ++i) {
                if (info.hwnd == s->tool) {
                    s->tip = window;
                    s->text = buffer;
                    return FALSE;
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (text)
        *text = search.text;
    return search.tip;
}

// What the message loop passes to a widget as the mouse moves over it.
void PassMouseMove(CWnd* widget)
{
    MSG msg{widget->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), GetTickCount(), {}};
    widget->PreTranslateMessage(&msg);
}

// Rests the mouse on a point of a widget until shown holds, a pixel further each time, the host
// made active first: a rest that came before the host was active shows no tip.
bool HoverUntil(HWND host, HWND widget, POINT client, const std::function<bool()>& shown)
{
    for (int i = 0; i < 5; ++i) {
        Activate(host);
        MoveMouse(ClientToScreenPoint(widget, {client.x + i, client.y}));
        if (WaitFor(shown, 3000))
            return true;
    }
    return false;
}

// The test panel in a language that gives its Apply button the tip text, with the mouse resting on
// the button until the tip shows.
struct ShownTip
{
    explicit ShownTip(const std::wstring& text)
        : language({L"ApplyTip", text}),
          panel(L"TestPanel.xml", &host),
          button(panel.Item<CBitmapBtn>(L"BUTTON_POPUP_APPLY"))
    {
        HWND found = nullptr;
        if (button && HoverUntil(host.m_hWnd, button->m_hWnd, {20, 10}, [&] {
                return (found = FindToolTip(button->m_hWnd, nullptr)) && IsWindowVisible(found);
            }))
            tip = found;
    }

    CTestLanguage language;
    CHostWindow host;
    CShownPage panel;
    CBitmapBtn* button;
    HWND tip = nullptr; // NULL when it never showed
};

// The tooltip's text comes from the language, its line break shown as a blank, and it shows
// while the mouse rests on the button.
TEST_F(ButtonTest, TooltipShowsItsTranslatedTextOnHover)
{
    ShownTip shown(L"Apply the\\nchanges");
    ASSERT_NE(shown.button, nullptr);
    ASSERT_NE(shown.tip, nullptr) << "the tooltip did not show";
    const HWND tip = shown.tip;
    std::wstring text;
    FindToolTip(shown.button->m_hWnd, &text);
    EXPECT_EQ(text, L"Apply the changes");
    // In the skin's field colour, not the system's pale yellow.
    EXPECT_TRUE(WaitForPixel(tip, 1, 1, LookupColour(L"DARKGREY2")));
    EXPECT_EQ(COLORREF(SendMessageW(tip, TTM_GETTIPTEXTCOLOR, 0, 0)), LookupColour(L"WHITE"));
    auto* plain = shown.panel.Item<CBitmapBtn>(L"BUTTON_MACRO");
    PassMouseMove(plain);
    EXPECT_EQ(FindToolTip(plain->m_hWnd, nullptr), nullptr) << "a button without a tooltip has a tool";
}

// A tip is drawn in the skin's face with air around its text, and its window holds the whole
// text in either language: a long one breaks into lines rather than being cut.
TEST_F(ButtonTest, TooltipInTheSkinsFaceHoldsItsWholeText)
{
    const LPCWSTR texts[] = {
        L"Opens the driver download page in your browser",
        L"\x00D6ffnet die Treiber-Downloadseite im Browser",
        L"A tip far longer than any line of a tooltip should be, so that it has to break into two lines",
    };
    for (LPCWSTR text : texts) {
        ShownTip shown(text);
        ASSERT_NE(shown.button, nullptr);
        ASSERT_NE(shown.tip, nullptr) << "the tooltip did not show";
        const HWND tip = shown.tip;

        HDC dc = GetDC(tip);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)));
        WCHAR face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        const int width = int(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0));
        RECT needed{0, 0, width > 0 ? width : 10000, 0};
        DrawTextW(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(tip, dc);
        EXPECT_STREQ(face, L"DejaVu Sans");

        RECT margin{};
        SendMessageW(tip, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
        EXPECT_GE(margin.left, 6);
        EXPECT_GE(margin.right, 6);
        EXPECT_GE(margin.top, 3);
        EXPECT_GE(margin.bottom, 3);
        RECT client{};
        GetClientRect(tip, &client);
        EXPECT_GE(client.right, needed.right + margin.left + margin.right) << "cut across";
        EXPECT_GE(client.bottom, needed.bottom + margin.top + margin.bottom) << "cut down";
        EXPECT_LE(needed.right, 400) << "a tip wider than a tip should be";
    }
}

// The keys of a page share one tooltip window, each key's tool added when the mouse first comes
// over it; the mouse brings up each key's own tip, and keys destroyed while the window stays take
// their tools with them.
TEST_F(ButtonTest, KeysShareOneTooltipAndEachShowsItsOwnTip)
{
    CTestLanguage language({L"ApplyTip", L"Apply"});
    CHostWindow host;
    CShownPage panel(L"TestKeys.xml", &host);
    auto* first = panel.Item<CKeyboardKeyItem>(L"BUTTON_KB_ESC");
    auto* second = panel.Item<CKeyboardKeyItem>(L"BUTTON_KB_NUMLK");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(FindToolTip(first->m_hWnd, nullptr), nullptr) << "a tool made before the mouse came";
    PassMouseMove(first);
    PassMouseMove(second);
    std::wstring firstText, secondText;
    HWND tip = FindToolTip(first->m_hWnd, &firstText);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(FindToolTip(second->m_hWnd, &secondText), tip);
    EXPECT_EQ(secondText, L"NL");
    EXPECT_NE(firstText, secondText);

    auto currentTool = [&] {
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        return SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)) && IsWindowVisible(tip)
            ? info.hwnd
            : nullptr;
    };
    for (CKeyboardKeyItem* key : {first, second})
        EXPECT_TRUE(HoverUntil(host.m_hWnd, key->m_hWnd, {10, 10}, [&] { return currentTool() == key->m_hWnd; }))
            << "the tip of the key under the mouse did not show";

    CGUIItemList more;
    ASSERT_TRUE(LoadSkinPage(&more, L"TestKeys.xml", &panel));
    auto* added = dynamic_cast<CWnd*>(FindGUIItemById(&more, first->id));
    ASSERT_NE(added, nullptr);
    const HWND addedWindow = added->m_hWnd;
    PassMouseMove(added);
    EXPECT_EQ(FindToolTip(addedWindow, nullptr), tip);
    DestroyGUIItemList(&more);
    EXPECT_EQ(FindToolTip(addedWindow, nullptr), nullptr) << "a destroyed key kept its tool";
    EXPECT_EQ(FindToolTip(first->m_hWnd, nullptr), tip);
}

class KeyItemTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_host = std::make_unique<CHostWindow>();
        m_panelObject = std::make_unique<CShownPage>(L"TestKeys.xml", m_host.get(),
                                                     std::vector<UINT>{WM_KEYITEM_HOVER, WM_KEYITEM_CLICKED});
    }
    void TearDown() override
    {
        m_panelObject.reset();
        m_host.reset();
        WidgetTest::TearDown();
    }
    CKeyboardKeyItem* Key(LPCWSTR name) { return m_panelObject->Item<CKeyboardKeyItem>(name); }

    std::unique_ptr<CHostWindow> m_host;
    std::unique_ptr<CShownPage> m_panelObject;
};

TEST_F(KeyItemTest, PressSendsClickedThenOneCommandAndDoesNotLatch)
{
    CKeyboardKeyItem* key = Key(L"BUTTON_KB_ESC");
    ASSERT_NE(key, nullptr);
    key->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    key->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The key lives in a bitmap item, which posts the command on to the page.
    ASSERT_TRUE(WaitFor([&] { return m_panelObject->Count(WM_COMMAND) == 1; }));
    ASSERT_GE(m_panelObject->received.size(), 2u);
    EXPECT_EQ(m_panelObject->received[0].message, UINT(WM_KEYITEM_CLICKED));
    EXPECT_EQ(m_panelObject->received[0].l, LPARAM(key->id));
    EXPECT_EQ(m_panelObject->received[1].message, UINT(WM_COMMAND));
    EXPECT_EQ(m_panelObject->received[1].l, LPARAM(key->m_hWnd));
    EXPECT_FALSE(key->GetCheck());
}

// A multiline legend is centred down its cap as a block, like a single line: a one-line legend
// leaves the top and bottom rows of the cap clear in either format.
TEST_F(KeyItemTest, AMultilineLegendIsCentredDownItsCap)
{
    CKeyboardKeyItem* key = Key(L"BUTTON_KB_NUMLK"); // 30 x 30
    ASSERT_NE(key, nullptr);
    auto inkedRow = [&](int y) {
        for (int x = 2; x < 28; ++x)
            if (ClientPixel(key->m_hWnd, x, y) != kKeyNormalColour)
                return true;
        return false;
    };
    auto inked = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            if (inkedRow(y))
                return true;
        return false;
    };
    // Painted now, so that what is read is this legend in this format and not an earlier paint.
    auto paint = [&](const wchar_t* legend, bool multiline) {
        key->SetLabel(legend);
        key->m_captionFormat = DT_EDITCONTROL | DT_CENTER | DT_WORDBREAK | DT_VCENTER | (multiline ? 0 : DT_SINGLELINE);
        key->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    for (bool multiline : {false, true}) {
        paint(L"NL", multiline);
        EXPECT_TRUE(inked(10, 20)) << multiline;
        EXPECT_FALSE(inked(0, 6)) << multiline;
        EXPECT_FALSE(inked(25, 30)) << multiline;
    }
}

TEST_F(KeyItemTest, MovingTheMouseFromKeyToKeyReportsEachAndMovesTheOverLook)
{
    CKeyboardKeyItem* first = Key(L"BUTTON_KB_ESC");
    CKeyboardKeyItem* second = Key(L"BUTTON_KB_NUMLK");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(WaitForPixel(first->m_hWnd, 2, 2, kKeyNormalColour));
    EXPECT_TRUE(HoverUntil(
        first->m_hWnd, [&] { return ClientPixel(first->m_hWnd, 2, 2) == kKeyOverColour; }, true));
    EXPECT_TRUE(HoverUntil(
        second->m_hWnd, [&] { return ClientPixel(second->m_hWnd, 2, 2) == kKeyOverColour; }, true));
    EXPECT_TRUE(WaitForPixel(first->m_hWnd, 2, 2, kKeyNormalColour));
    bool sawFirst = false, sawSecond = false;
    for (const auto& r : m_panelObject->received) {
        sawFirst |= r.message == WM_KEYITEM_HOVER && r.l == LPARAM(first->id);
        sawSecond |= r.message == WM_KEYITEM_HOVER && r.l == LPARAM(second->id);
    }
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawSecond);
}

TEST_F(KeyItemTest, EachKeyIsShapedByItsOwnPartOfTheMask)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    CKeyboardKeyItem* whole = Key(L"BUTTON_KB_ESC");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(GetWindowRgn(whole->m_hWnd, region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 2, 2));
    EXPECT_TRUE(PtInRegion(region, 37, 27));
    CKeyboardKeyItem* half = Key(L"BUTTON_KB_RTCTRL");
    ASSERT_NE(half, nullptr);
    ASSERT_NE(GetWindowRgn(half->m_hWnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 5, 15)) << "the left half of this key's part of the mask is white";
    EXPECT_TRUE(PtInRegion(region, 20, 15));
    DeleteObject(region);
}

TEST_F(KeyItemTest, TakesItsCodesAndLabelFromTheKeyDefinition)
{
    CKeyboardKeyItem* ctrl = Key(L"BUTTON_KB_RTCTRL");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetScanCode(), 0x1D);
    EXPECT_TRUE(ctrl->IsExtended());
    EXPECT_EQ(ctrl->GetVirtualKey(), int(MapVirtualKeyExW(0x1D, MAPVK_VSC_TO_VK_EX, nullptr)));
    WCHAR name[256] = {};
    GetKeyNameTextW(LONG((0x1D << 16) | (1 << 24)), name, 256);
    EXPECT_EQ(ctrl->GetLabel(), CString(name)) << "the system's name, extended";
    CKeyboardKeyItem* numLock = Key(L"BUTTON_KB_NUMLK");
    ASSERT_NE(numLock, nullptr);
    GetKeyNameTextW(LONG((0x45 << 16) | (1 << 24)), name, 256);
    EXPECT_EQ(numLock->GetLabel(), CString(name)) << "Num Lock is named as an extended key";
    // A label of "&" is doubled so that it shows one ampersand.
    numLock->SetLabel(L"&");
    numLock->InitFromKeyDef(numLock->GetKeyDef());
    EXPECT_EQ(numLock->GetLabel(), CString(L"&&"));
}

} // namespace
