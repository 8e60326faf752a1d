// The sliders and the marker: their value formulas, and drags with mouse messages in real windows
// with the reports their owner receives.
#include "WidgetTestSupport.h"

#include "framework/CDC.h"
#include "skin/widgets/CAPMSlider.h"
#include "skin/widgets/CDMarker.h"
#include "skin/widgets/CPHSlider.h"
#include "skin/widgets/CSliderHMulti.h"
#include "skin/widgets/CVertSlider.h"
#include "skin/widgets/SliderMessages.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kThumb = RGB(0xC0, 0x20, 0x20);
constexpr COLORREF kBackground = RGB(0x20, 0x20, 0xC0);
constexpr COLORREF kFill = RGB(0x20, 0xC0, 0x20);

// Hosts whose pixels are read stand aside from where the other widget tests, which may run at the
// same time, put their windows.
constexpr int kAsideX = 560;
constexpr int kAsideY = 400;

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

// A mouse message to a child window at x, y of its parent's client area. Sent, not posted: a drag
// holds the mouse capture, and running the message loop in the middle of it would let the moves
// of the real pointer in.
void SendAtParent(CWnd* wnd, UINT message, int x, int y)
{
    POINT p{x, y};
    ::MapWindowPoints(wnd->GetParent(), wnd->m_hWnd, &p, 1);
    wnd->SendMessage(message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, At(p.x, p.y));
}

std::vector<WPARAM> Reports(const CHostWindow& host, UINT message, LPARAM id)
{
    std::vector<WPARAM> values;
    for (const auto& r : host.received)
        if (r.message == message && r.l == id)
            values.push_back(r.w);
    return values;
}

TEST(SliderFormulas, VerticalValueFromTheThumbTop)
{
    const RECT track{10, 20, 30, 120}; // 80 pixels of travel for a 20-pixel thumb
    struct Case
    {
        int top, upper, lower, value;
    } cases[] = {
        {20, 0, 0, 100},   {100, 0, 0, 0},   {60, 0, 0, 50}, {80, 0, 0, 25}, {20, 80, 20, 80},
        {100, 80, 20, 20}, {60, 80, 20, 50}, {10, 0, 0, 0}, // above the track: unsigned arithmetic makes it the bottom, as the formula does
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVertSlider::ValueFor(c.top, track, 20, c.upper, c.lower), c.value) << c.top << " " << c.upper;
    // A track no taller than the thumb has no travel: the top, not a division by zero.
    EXPECT_EQ(CVertSlider::ValueFor(20, RECT{10, 20, 30, 40}, 20, 0, 0), 100);
    EXPECT_EQ(CVertSlider::ValueFor(20, RECT{10, 20, 30, 30}, 20, 0, 0), 100);
}

TEST(SliderFormulas, MarkerValueAndFill)
{
    const RECT rect{10, 0, 110, 20};
    struct Case
    {
        int x, value;
    } cases[] = {{60, 5}, {10, 0}, {0, 0}, {19, 0}, {20, 1}, {109, 9}, {110, 10}, {400, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(CDMarker::ValueAt(c.x, rect, 0, 10), c.value) << c.x;
    EXPECT_EQ(CDMarker::FillWidth(5, rect, 0, 10), 50);
    EXPECT_EQ(CDMarker::FillWidth(10, rect, 0, 10), 100);
    EXPECT_EQ(CDMarker::FillWidth(0, rect, 0, 10), 0);
    // Degenerate geometry: no width, or no range, divides by nothing.
    EXPECT_EQ(CDMarker::ValueAt(50, RECT{10, 0, 10, 20}, 0, 10), 0);
    EXPECT_EQ(CDMarker::FillWidth(3, rect, 3, 3), 0);
}

TEST(SliderFormulas, ThumbRegionLeavesOutTheCornerColour)
{
    CBitmap picture;
    picture.Attach(MakeSolidBitmap(10, 10, RGB(255, 0, 255)));
    FillBitmap(static_cast<HBITMAP>(picture.GetSafeHandle()), CRect(3, 3, 7, 7), kThumb);
    HRGN region = CreateThumbRegion(static_cast<HBITMAP>(picture.GetSafeHandle()));
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(PtInRegion(region, 5, 5));
    EXPECT_TRUE(PtInRegion(region, 3, 6));
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 8, 5));
    DeleteObject(region);
    EXPECT_EQ(CreateThumbRegion(nullptr), nullptr);
}

// A track 320 pixels wide in the host with one 10 x 20 thumb, range 1..32: 320 / 31 pixels a step.
class MultiSliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* thumbs = new CPHSlider[1];
        m_multi = std::make_unique<CSliderHMulti>(thumbs, 1);
        m_multi->id = kTrackId;
        ASSERT_TRUE(m_multi->Create(&m_host, MakeSolidBitmap(320, 20, kBackground), 10, 10, 330, 30));
        CBitmap picture;
        picture.Attach(MakeSolidBitmap(320, 20, kBackground));
        m_multi->SetPicture(&picture, 0, 0, 320, 20);
        m_thumb = m_multi->GetThumb(0);
        m_thumb->id = kThumbId;
        ASSERT_TRUE(m_thumb->Create(MakeSolidBitmap(10, 20, kThumb), m_multi.get(), MakeSolidBitmap(10, 20, kFill),
                                    FALSE, 0, 0, 320, 20));
        m_thumb->SetPosition(1);
    }

    // The thumb's reports as the host receives them (each twice: from the track's owner and
    // parent, here the same window).
    std::vector<WPARAM> Reports() const { return ::Reports(m_host, WM_SLIDER_POSCHANGED, kThumbId); }
    bool WaitForReports(size_t count)
    {
        return WaitFor([&] { return Reports().size() >= count; }) && Reports().size() == count;
    }

    void Drag(std::initializer_list<int> xs, int releaseX)
    {
        SendAtParent(m_thumb, WM_LBUTTONDOWN, m_thumb->GetWindowRect().Width() / 2, 5);
        for (int x : xs)
            SendAtParent(m_thumb, WM_MOUSEMOVE, x, 5);
        SendAtParent(m_thumb, WM_LBUTTONUP, releaseX, 5);
    }

    static constexpr int kTrackId = 40;
    static constexpr int kThumbId = 41;
    CHostWindow m_host{kAsideX, kAsideY};
    std::unique_ptr<CSliderHMulti> m_multi;
    CPHSlider* m_thumb = nullptr;
};

TEST_F(MultiSliderTest, ThumbValueTable)
{
    struct Case
    {
        int x, value;
    } cases[] = {{0, 1}, {5, 1}, {6, 2}, {160, 16}, {310, 31}, {316, 32}, {320, 32}, {-50, 1}, {999, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(m_thumb->ValueAt(c.x), c.value) << c.x;
    EXPECT_EQ(m_thumb->ThumbXFor(1), -5);
    EXPECT_EQ(m_thumb->ThumbXFor(32), 315);
}

TEST_F(MultiSliderTest, DragAcrossThreeStepsReportsEachAndTheRelease)
{
    Drag({11, 21, 31}, 31);
    ASSERT_TRUE(WaitForReports(8));
    EXPECT_EQ(Reports(), (std::vector<WPARAM>{2, 2, 3, 3, 4, 4, 4, 4}));
    EXPECT_EQ(m_thumb->GetPosition(), 4);
    EXPECT_EQ(m_thumb->GetWindowRect().left - m_multi->GetWindowRect().left, m_thumb->ThumbXFor(4));
}

TEST_F(MultiSliderTest, ReleaseWithoutChangeStillReports)
{
    Drag({}, 0);
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(Reports()[0], WPARAM(1));
}

TEST_F(MultiSliderTest, ThumbReleasedAtEitherEndKeepsWhatTheDragShowed)
{
    Drag({400}, 400);
    ASSERT_TRUE(WaitForReports(4));
    EXPECT_EQ(Reports(), (std::vector<WPARAM>{32, 32, 32, 32}));
    EXPECT_EQ(m_thumb->GetPosition(), 32);
    m_host.received.clear();
    Drag({-100}, -100);
    ASSERT_TRUE(WaitForReports(4));
    EXPECT_EQ(Reports(), (std::vector<WPARAM>{1, 1, 1, 1}));
}

TEST_F(MultiSliderTest, CapRangeHoldsDragsAndClicks)
{
    m_thumb->SetCapRange(10, 5);
    EXPECT_EQ(m_thumb->GetCapMinimum(), 5);
    EXPECT_EQ(m_thumb->GetCapMaximum(), 10);
    Drag({400}, 400);
    ASSERT_TRUE(WaitForReports(4));
    EXPECT_EQ(m_thumb->GetPosition(), 10);
    m_host.received.clear();
    PostAndPump(m_multi.get(), WM_LBUTTONUP, 0, At(0, 5));
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(Reports(), (std::vector<WPARAM>{5, 5}));
    // Bounds outside the range are brought into it.
    m_thumb->SetCapRange(99, -3);
    EXPECT_EQ(m_thumb->GetCapMinimum(), 1);
    EXPECT_EQ(m_thumb->GetCapMaximum(), 32);
}

TEST_F(MultiSliderTest, ClickOnTheTrackMovesTheFirstThumbAndReportsTwice)
{
    PostAndPump(m_multi.get(), WM_LBUTTONUP, 0, At(160, 5));
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(Reports(), (std::vector<WPARAM>{16, 16}));
    EXPECT_EQ(m_thumb->GetPosition(), 16);
}

TEST_F(MultiSliderTest, PaintsTheOverPictureWhileDragged)
{
    EXPECT_TRUE(WaitForPixel(m_thumb->m_hWnd, 5, 10, kThumb));
    EXPECT_TRUE(WaitForPixel(m_multi->m_hWnd, 200, 10, kBackground));
    SendAtParent(m_thumb, WM_LBUTTONDOWN, 0, 5);
    EXPECT_TRUE(WaitForPixel(m_thumb->m_hWnd, 5, 10, kFill));
    SendAtParent(m_thumb, WM_LBUTTONUP, 0, 5);
}

TEST(HorizontalThumb, NoRangeMeansNoStepWidthAndOneValue)
{
    CHostWindow host(kAsideX, kAsideY);
    CPHSlider thumb;
    thumb.id = 5;
    thumb.SetRange(5, 5);
    thumb.SetCapRange(5, 5);
    ASSERT_TRUE(thumb.Create(MakeSolidBitmap(10, 20, kThumb), &host, nullptr, TRUE, 0, 0, 100, 20));
    EXPECT_EQ(thumb.GetPixelsPerStep(), 0.0f);
    EXPECT_EQ(thumb.ValueAt(0), 5);
    EXPECT_EQ(thumb.ValueAt(100), 5);
    SendAtParent(&thumb, WM_LBUTTONDOWN, 5, 5);
    SendAtParent(&thumb, WM_MOUSEMOVE, 60, 5);
    SendAtParent(&thumb, WM_LBUTTONUP, 60, 5);
    // The drag moves it from its initial 1 to the only value, then the release reports again.
    EXPECT_TRUE(WaitFor([&] { return Reports(host, WM_SLIDER_POSCHANGED, 5).size() == 2; }));
    EXPECT_EQ(Reports(host, WM_SLIDER_POSCHANGED, 5), (std::vector<WPARAM>{5, 5}));
}

TEST(VerticalSlider, DraggedToTheBottomReportsZeroAndToTheTopAHundred)
{
    CHostWindow host(kAsideX, kAsideY);
    CVertSlider slider;
    CBitmap file;
    file.Attach(MakeSolidBitmap(20, 20, kThumb));
    ASSERT_TRUE(slider.Create(3, &host, &file, 10, 20, 30, 120));
    slider.SetPicture(&file, 0, 0, 20, 20);
    const auto top = [&] { return slider.GetWindowRect().top - host.GetWindowRect().top; };

    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(5, 305));
    EXPECT_EQ(top(), 100);
    slider.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_SLIDER_POSCHANGED) == 1; }));
    EXPECT_EQ(Reports(host, WM_SLIDER_POSCHANGED, 3), (std::vector<WPARAM>{0}));

    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(5, -40));
    EXPECT_EQ(top(), 55);
    slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(5, -400));
    EXPECT_EQ(top(), 20);
    slider.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_SLIDER_POSCHANGED) == 2; }));
    EXPECT_EQ(Reports(host, WM_SLIDER_POSCHANGED, 3), (std::vector<WPARAM>{0, 100}));
    EXPECT_EQ(slider.GetPosition(), 100);
    EXPECT_TRUE(WaitForPixel(slider.m_hWnd, 10, 10, kThumb));
}

TEST(Marker, DraggedToTheMiddleReportsFiveAndShowsHalfItsFill)
{
    CHostWindow host(kAsideX, kAsideY);
    CDMarker marker;
    ASSERT_TRUE(marker.Create(RECT{10, 150, 110, 170}, 9, &host));
    CBitmap background, fill;
    background.Attach(MakeSolidBitmap(100, 20, kBackground));
    fill.Attach(MakeSolidBitmap(100, 20, kFill));
    marker.SetPictures(&background, &fill, 0, 0, 100, 20);
    EXPECT_TRUE(WaitForPixel(marker.m_hWnd, 5, 10, kBackground));

    marker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 5));
    marker.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(20, 5));
    EXPECT_EQ(marker.GetValue(), 2);
    marker.SendMessage(WM_LBUTTONUP, 0, At(50, 5));
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_MARKER_POSCHANGED) == 1; }));
    EXPECT_EQ(Reports(host, WM_MARKER_POSCHANGED, 9), (std::vector<WPARAM>{5}));
    EXPECT_TRUE(WaitForPixel(marker.m_hWnd, 25, 10, kFill));
    EXPECT_TRUE(WaitForPixel(marker.m_hWnd, 75, 10, kBackground));

    // Moves without the button held down change nothing.
    marker.SendMessage(WM_MOUSEMOVE, 0, At(95, 5));
    EXPECT_EQ(marker.GetValue(), 5);
}

// An action-per-minute slider of 200 x 20 at (20, 200) of the host, over a solid track picture,
// with 10 x 20 thumbs when it gets any.
class ApmSliderTest : public ::testing::Test
{
protected:
    static constexpr COLORREF kTrack = RGB(0xC8, 0x64, 0x32);
    static constexpr int kId = 60;

    void SetUp() override
    {
        m_normal.Attach(MakeSolidBitmap(10, 20, kThumb));
        m_over.Attach(MakeSolidBitmap(10, 20, kFill));
        CBitmap track;
        track.Attach(MakeSolidBitmap(420, 320, kTrack));
        m_slider.id = kId;
        ASSERT_TRUE(m_slider.Create(&m_host, &track, m_normal, m_over, 20, 200, 220, 220));
    }

    void AddThumbs(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_NE(m_slider.AddThumb(kFirstThumb + i), nullptr);
    }

    // The track picture blended at 50/255 over a band of colour grey, as the screen shows it.
    static bool Blended(COLORREF seen, int grey)
    {
        const auto matches = [&](int track, int got) {
            const int expected = (track * 50 + grey * (255 - 50)) / 255;
            return got >= expected - 2 && got <= expected + 2;
        };
        return matches(GetRValue(kTrack), GetRValue(seen)) && matches(GetGValue(kTrack), GetGValue(seen))
            && matches(GetBValue(kTrack), GetBValue(seen));
    }
    bool WaitForBlend(int x, int grey)
    {
        return WaitFor([&] { return Blended(ClientPixel(m_slider.m_hWnd, x, 10), grey); }, 3000);
    }
    std::vector<WPARAM> Clicks(const CHostWindow& host) const { return Reports(host, WM_APMSLIDER_CLICKED, kId); }

    static constexpr int kFirstThumb = 70;
    CHostWindow m_host{kAsideX, kAsideY};
    CBitmap m_normal;
    CBitmap m_over;
    CAPMSlider m_slider;
};

TEST_F(ApmSliderTest, WithoutThumbsTheTrackIsBlendedOverBlackAndEveryClickIsBandZero)
{
    EXPECT_TRUE(WaitForBlend(100, 0));
    EXPECT_TRUE(WaitForBlend(2, 0));
    for (int x : {0, 100, 199})
        PostAndPump(&m_slider, WM_LBUTTONUP, 0, At(x, 5));
    // The host is the slider's parent and, having no other owner, its owner too: each click twice.
    ASSERT_TRUE(WaitFor([&] { return Clicks(m_host).size() == 6; }));
    EXPECT_EQ(Clicks(m_host), (std::vector<WPARAM>(6, 0)));
}

TEST_F(ApmSliderTest, ClicksReportTheBandUnderThePointer)
{
    AddThumbs(3);
    m_slider.RemoveTickerCapRanges();
    for (int i = 0; i < 3; ++i)
        m_slider.GetThumb(i)->SetPosition(8 * (i + 1));
    // value = 1 + 31 x / 200; the band counts the thumbs at or before it.
    struct Case
    {
        int x, band;
    } cases[] = {{0, 0}, {45, 0}, {46, 1}, {96, 1}, {97, 2}, {100, 2}, {148, 2}, {149, 3}, {199, 3}, {400, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(m_slider.BandAt(c.x), c.band) << c.x;
    CHostWindow owner(kAsideX, 100, 100, 100);
    m_slider.SetOwner(owner.m_hWnd);
    PostAndPump(&m_slider, WM_LBUTTONUP, 0, At(100, 5));
    ASSERT_TRUE(WaitFor([&] { return Clicks(owner).size() == 1 && Clicks(m_host).size() == 1; }));
    EXPECT_EQ(Clicks(owner)[0], WPARAM(2));
    EXPECT_EQ(Clicks(m_host)[0], WPARAM(2));
}

TEST_F(ApmSliderTest, DefaultStagesAndGreyBandsColourEveryBand)
{
    AddThumbs(3);
    m_slider.SetDefaultStages();
    EXPECT_EQ(m_slider.GetThumb(0)->GetPosition(), 8);
    EXPECT_EQ(m_slider.GetThumb(1)->GetPosition(), 15);
    EXPECT_EQ(m_slider.GetThumb(2)->GetPosition(), 22);
    m_slider.SetGreyBandColours();
    // (3 + 1) x 255 / 31 = 32 a band, and a colour for the band right of the last thumb too.
    EXPECT_EQ(m_slider.GetBandColours(),
              (std::vector<COLORREF>{RGB(0, 0, 0), RGB(32, 32, 32), RGB(64, 64, 64), RGB(96, 96, 96)}));
    int left = 0, right = 0;
    m_slider.BandBounds(3, &left, &right);
    EXPECT_EQ(left, 134);
    EXPECT_EQ(right, 200);
    // Between the thumbs, which stand at 40, 85 and 130.
    EXPECT_TRUE(WaitForBlend(2, 0));
    EXPECT_TRUE(WaitForBlend(60, 32));
    EXPECT_TRUE(WaitForBlend(110, 64));
    EXPECT_TRUE(WaitForBlend(190, 96));
}

TEST_F(ApmSliderTest, TiedThumbsCannotPassTheirNeighbours)
{
    AddThumbs(3);
    m_slider.SetDefaultStages();
    m_slider.SetTickerCapRanges();
    CPHSlider* middle = m_slider.GetThumb(1);
    EXPECT_EQ(middle->GetCapMinimum(), 8);
    EXPECT_EQ(middle->GetCapMaximum(), 22);
    SendAtParent(middle, WM_LBUTTONDOWN, 90, 5);
    SendAtParent(middle, WM_MOUSEMOVE, 199, 5);
    SendAtParent(middle, WM_LBUTTONUP, 199, 5);
    EXPECT_EQ(middle->GetPosition(), 22);
    ASSERT_TRUE(WaitFor([&] { return !Reports(m_host, WM_SLIDER_POSCHANGED, kFirstThumb + 1).empty(); }));
    SendAtParent(middle, WM_LBUTTONDOWN, 140, 5);
    SendAtParent(middle, WM_MOUSEMOVE, 0, 5);
    SendAtParent(middle, WM_LBUTTONUP, 0, 5);
    EXPECT_EQ(middle->GetPosition(), 8);
    // The reports reached the host, passed on by the slider, each to its owner and its parent, for
    // the move and for the release.
    ASSERT_TRUE(WaitFor([&] { return Reports(m_host, WM_SLIDER_POSCHANGED, kFirstThumb + 1).size() == 8; }));
    EXPECT_EQ(Reports(m_host, WM_SLIDER_POSCHANGED, kFirstThumb + 1),
              (std::vector<WPARAM>{22, 22, 22, 22, 8, 8, 8, 8}));
    EXPECT_EQ(m_slider.GetThumb(2)->GetCapMinimum(), 8) << "the neighbours' caps follow the moved thumb";
    // Without ties a thumb may use the whole range.
    m_slider.m_removeCaps = true;
    SendAtParent(middle, WM_LBUTTONDOWN, 45, 5);
    SendAtParent(middle, WM_MOUSEMOVE, 199, 5);
    SendAtParent(middle, WM_LBUTTONUP, 199, 5);
    WaitFor([&] { return middle->GetCapMaximum() == 32; });
    SendAtParent(middle, WM_LBUTTONDOWN, 140, 5);
    SendAtParent(middle, WM_MOUSEMOVE, 199, 5);
    SendAtParent(middle, WM_LBUTTONUP, 199, 5);
    EXPECT_EQ(middle->GetPosition(), 32);
}

TEST(ApmSliderGeometry, AZeroWidthTrackReportsBandZero)
{
    CHostWindow host(kAsideX, kAsideY);
    CAPMSlider slider;
    slider.id = 61;
    CBitmap track;
    track.Attach(MakeSolidBitmap(100, 100, kBackground));
    ASSERT_TRUE(slider.Create(&host, &track, nullptr, nullptr, 20, 20, 20, 40));
    PostAndPump(&slider, WM_LBUTTONUP, 0, At(0, 5));
    ASSERT_TRUE(WaitFor([&] { return host.Count(WM_APMSLIDER_CLICKED) == 2; }));
    EXPECT_EQ(Reports(host, WM_APMSLIDER_CLICKED, 61), (std::vector<WPARAM>{0, 0}));
}

} // namespace
