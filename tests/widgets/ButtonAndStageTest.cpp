// The profile button, the animation button playing a real clip, and the DPI stage window, in real
// windows with posted mouse messages.
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "skin/widgets/CAVIButton.h"
#include "skin/widgets/CDPIStageWindow.h"
#include "skin/widgets/CProfileBtn.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr COLORREF kNormal = RGB(0xB0, 0x10, 0x10);
constexpr COLORREF kOver = RGB(0x10, 0xB0, 0x10);
constexpr COLORREF kPressed = RGB(0x10, 0x10, 0xB0);
constexpr COLORREF kDisabled = RGB(0x70, 0x70, 0x70);

// The hosts stand aside from where the other widget tests, which may run at the same time, put
// their windows, so that the pixels read are this test's.
constexpr int kHostX = 560;
constexpr int kHostY = 400;

// A host that also tells the commands it handles itself from those a child took back (reflected).
class CCommandHost : public CHostWindow
{
public:
    CCommandHost() : CHostWindow(kHostX, kHostY) {}
    int unhandledCommands = 0;

protected:
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        if (CHostWindow::OnCommand(w, l))
            return TRUE;
        ++unhandledCommands;
        return FALSE;
    }
};

// A host that records its activation among the messages it receives.
class CActivationHost : public CHostWindow
{
public:
    CActivationHost() : CHostWindow(kHostX, kHostY) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_ACTIVATE && LOWORD(w) != WA_INACTIVE)
            received.push_back({WM_ACTIVATE, w, l});
        return CHostWindow::WindowProc(message, w, l);
    }
};

// Four solid state pictures for a profile button of 60 x 20 at (10, 10).
class ProfileButtonTest : public WidgetTest
{
protected:
    std::unique_ptr<CProfileBtn> MakeButton(CWnd* parent, DWORD typeStyle)
    {
        auto button = std::make_unique<CProfileBtn>();
        EXPECT_TRUE(button->Create(L"", WS_CHILD | WS_VISIBLE | typeStyle, CRect(10, 10, 70, 30), parent, 0));
        CBitmap faces[4];
        const COLORREF colours[4] = {kNormal, kOver, kPressed, kDisabled};
        for (int i = 0; i < 4; ++i)
            faces[i].Attach(MakeSolidBitmap(60, 20, colours[i]));
        button->SetStateBitmaps(&faces[0], &faces[1], &faces[2], &faces[3], 0, 0, 60, 20);
        return button;
    }
};

TEST(ProfileButtonLook, FaceOfEachState)
{
    using Face = CProfileBtn::Face;
    struct Case
    {
        BOOL checked;
        UINT state;
        BOOL hover;
        Face face;
    } cases[] = {
        {FALSE, 0, FALSE, Face::FaceNormal},
        {FALSE, 0, TRUE, Face::FaceOver},
        {FALSE, ODS_SELECTED, TRUE, Face::FacePressed},
        {TRUE, ODS_DISABLED, FALSE, Face::FacePressed}, // checked wins even when disabled
        {FALSE, ODS_DISABLED, TRUE, Face::FaceOver},    // hover comes before disabled
        {FALSE, ODS_DISABLED, FALSE, Face::FaceDisabled},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CProfileBtn::ChooseFace(c.checked, c.state, c.hover), c.face) << &c - cases;
}

TEST_F(ProfileButtonTest, DefaultButtonLooksHoveredUntilThePointerLeaves)
{
    CHostWindow host(kHostX, kHostY);
    auto button = MakeButton(&host, BS_DEFPUSHBUTTON);
    HWND hwnd = button->m_hWnd;
    EXPECT_EQ(button->GetStyle() & (BS_TYPEMASK | WS_TABSTOP), DWORD(BS_OWNERDRAW));
    EXPECT_TRUE(WaitForPixel(hwnd, 30, 10, kOver)) << "over look before the pointer ever came";
    ASSERT_TRUE(HoverUntil(hwnd, [&] { return GetCapture() == hwnd; }));
    // The pointer seen over the host: the hover ends and the capture is given back.
    button->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-8, 5));
    EXPECT_TRUE(WaitForPixel(hwnd, 30, 10, kNormal));
    EXPECT_NE(GetCapture(), hwnd);
}

TEST_F(ProfileButtonTest, CheckedShowsPressedEvenWhenDisabled)
{
    CHostWindow host(kHostX, kHostY);
    auto button = MakeButton(&host, BS_PUSHBUTTON);
    HWND hwnd = button->m_hWnd;
    EXPECT_TRUE(WaitForPixel(hwnd, 30, 10, kNormal));
    button->EnableWindow(FALSE);
    EXPECT_TRUE(WaitForPixel(hwnd, 30, 10, kDisabled));
    button->SetChecked(TRUE);
    EXPECT_TRUE(WaitForPixel(hwnd, 30, 10, kPressed));
}

TEST_F(ProfileButtonTest, ClickActivatesItsWindowThenReachesTheOwner)
{
    CActivationHost host;
    CHostWindow other(kHostX, 100, 200, 200);
    auto button = MakeButton(&host, BS_PUSHBUTTON);
    const CString tip(L"Switch");
    button->SetTooltipText(&tip);
    button->SetTooltipText(nullptr);
    ASSERT_TRUE(Activate(other.m_hWnd));
    host.received.clear();
    button->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    button->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_COMMAND) == 1; }));
    // The window manager may hand the focus back to the other window afterwards; what counts is
    // that the button's window was activated before the click was processed.
    ASSERT_GE(host.received.size(), 2u);
    EXPECT_EQ(host.received.front().message, UINT(WM_ACTIVATE));
    EXPECT_EQ(host.received.back().message, UINT(WM_COMMAND));
    EXPECT_EQ(host.received.back().w, WPARAM(MAKEWPARAM(0, BN_CLICKED)));
    EXPECT_EQ(host.received.back().l, LPARAM(button->m_hWnd));
}

// The test skin's clip: a frame of ClipFirst, then one of ClipLast.
class AnimationButtonTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_button.SetVideoPath(WidgetSkinFolder() + L"skins\\" + kClipName);
        ASSERT_TRUE(m_button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 100, 70), &m_host, 0));
    }

    int AnimationWindows() const
    {
        int count = 0;
        for (HWND child = GetWindow(m_button.m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            count += lstrcmpiW(name, ANIMATE_CLASSW) == 0;
        }
        return count;
    }
    // A point of the clip's picture, which starts one pixel right of and below the button's corner.
    COLORREF ClipPixel() const { return ClientPixel(m_button.m_hWnd, 1 + kClipWidth / 2, 1 + kClipHeight / 2); }

    CCommandHost m_host;
    CAVIButton m_button;
};

TEST_F(AnimationButtonTest, EachDoubleClickPlaysTheClipInTheOneAnimationWindow)
{
    EXPECT_EQ(AnimationWindows(), 0);
    m_button.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    ASSERT_TRUE(WaitFor([&] { return ClipPixel() == kClipLastColour; })) << "the clip played to its last frame";
    EXPECT_TRUE(m_button.IsAnimationOpen());
    EXPECT_EQ(AnimationWindows(), 1);
    m_button.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_TRUE(WaitFor([&] { return ClipPixel() == kClipFirstColour; })) << "played again from the start";
    EXPECT_TRUE(WaitFor([&] { return ClipPixel() == kClipLastColour; }));
    EXPECT_EQ(AnimationWindows(), 1);
    EXPECT_EQ(m_host.unhandledCommands, 0);
}

TEST_F(AnimationButtonTest, SingleClickStaysWithTheButton)
{
    m_button.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    m_button.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    ASSERT_TRUE(WaitFor([&] { return m_host.Count(WM_COMMAND) == 1; })) << "the button did notify";
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(m_host.unhandledCommands, 0) << "but the click went back to the button";
    EXPECT_EQ(AnimationWindows(), 0);
}

// A stage that counts the times it was given the focus: other tests running at the same time may
// take the focus away again at any moment.
class CFocusCountingStage : public CDPIStageWindow
{
public:
    using CDPIStageWindow::CDPIStageWindow;
    int focusGained = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_SETFOCUS)
            ++focusGained;
        return CDPIStageWindow::WindowProc(message, w, l);
    }
};

// A stage of 80 x 60 with its frames, a value window at (10, 30)-(70, 50) and its texts.
class DpiStageTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_frame.Attach(MakeSolidBitmap(80, 60, kDpiFrameColour));
        m_selectedFrame.Attach(MakeSolidBitmap(80, 60, kDpiFrameSelectedColour));
        m_window.Attach(MakeSolidBitmap(60, 20, kDpiWindowColour));
        const std::vector<DPISTAGEPICTURE> pictures = {
            {L"DPIFRAME", &m_frame, {0, 0, 80, 60}}, {L"DpiFrameSelected", &m_selectedFrame, {0, 0, 80, 60}},
            {L"DPIWIN", &m_window, kValueWindow},    {L"DPIWINX", &m_window, kValueWindow},
            {L"NOTUSED", &m_window, {0, 0, 80, 60}},
        };
        const std::vector<DPISTAGETEXT> texts = {
            {L"HEADING", L"Stage\\n4", {0, 0, 80, 28}},
            {L"DPI", L"DPI", {0, 50, 30, 60}},
        };
        m_stage = std::make_unique<CFocusCountingStage>(4);
        m_stage->id = 77;
        ASSERT_TRUE(m_stage->Create(CRect(20, 20, 100, 80), &m_host, texts, pictures));
    }

    static bool PaintsPending() { return HIWORD(GetQueueStatus(QS_PAINT)) != 0; }
    std::vector<CHostWindow::Received> Selections() const
    {
        std::vector<CHostWindow::Received> found;
        for (const auto& r : m_host.received)
            if (r.message == WM_DPISTAGE_SELECTED)
                found.push_back(r);
        return found;
    }

    static constexpr RECT kValueWindow{10, 30, 70, 50};
    CHostWindow m_host{kHostX, kHostY};
    CBitmap m_frame;
    CBitmap m_selectedFrame;
    CBitmap m_window;
    std::unique_ptr<CFocusCountingStage> m_stage;
};

TEST_F(DpiStageTest, WithPaintingOffTheQueueGoesIdle)
{
    m_stage->Invalidate();
    EXPECT_TRUE(WaitFor([] { return !PaintsPending(); }, 2000));
    EXPECT_FALSE(GetUpdateRect(m_stage->m_hWnd, nullptr, FALSE));
    EXPECT_TRUE(WaitForPixel(m_stage->m_hWnd, 77, 57, RGB(0, 0, 0))) << "the unselected frame is erased black";
}

TEST_F(DpiStageTest, PaintsItsFrameAndValueWindowAndTheSelectedLook)
{
    m_stage->SetPainting(true);
    HWND hwnd = m_stage->m_hWnd;
    // Corners and edges only: the texts are drawn in the middle of their rectangles.
    EXPECT_TRUE(WaitForPixel(hwnd, 77, 57, kDpiFrameColour));
    EXPECT_TRUE(WaitForPixel(hwnd, 11, 31, kDpiWindowColour));
    m_stage->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 20));
    EXPECT_TRUE(WaitForPixel(hwnd, 77, 57, kDpiFrameSelectedColour));
    EXPECT_TRUE(WaitForPixel(hwnd, 11, 31, kStageSelectedColour)) << "the skin's stageSelected.bmp";

    m_stage->SetXYMode(true);
    EXPECT_TRUE(WaitForPixel(hwnd, 14, 33, RGB(0, 0, 0))) << "X values stand on black";
    EXPECT_TRUE(WaitForPixel(hwnd, 11, 31, kStageSelectedColour));
}

TEST_F(DpiStageTest, FirstClickSelectsReportsOnceAndTakesTheFocus)
{
    m_stage->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 20));
    m_stage->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 20));
    ASSERT_TRUE(WaitFor([&] { return !Selections().empty(); }));
    WaitFor([] { return false; }, 100);
    ASSERT_EQ(Selections().size(), 1u) << "a selected stage ignores further clicks";
    EXPECT_EQ(Selections()[0].w, WPARAM(4));
    EXPECT_EQ(Selections()[0].l, LPARAM(77));
    EXPECT_TRUE(m_stage->IsSelected());
    EXPECT_EQ(m_stage->focusGained, 1);
}

TEST_F(DpiStageTest, AStageThatIsNotClickableStaysUnselected)
{
    m_stage->SetClickable(false);
    m_stage->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 20));
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(Selections().empty());
    EXPECT_FALSE(m_stage->IsSelected());
}

TEST_F(DpiStageTest, HeadingIsTranslatedAndBrokenAtItsFirstNewline)
{
    EXPECT_EQ(m_stage->GetHeading(), CString(L"Stage\r\n4"));
    CTestLanguage language({L"Stage", L"Stufe\\nvier\\nvon fuenf"});
    m_stage->SetHeading(L"$Stage");
    EXPECT_EQ(m_stage->GetHeading(), CString(L"Stufe\r\nvier\\nvon fuenf"));
}

} // namespace
