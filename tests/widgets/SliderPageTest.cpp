// The slider, button and stage elements of a page: what their readers make, in which order, with
// which parents, ids and defaults, and the elements they skip.
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "skin/SkinVocabulary.h"
#include "skin/widgets/CAPMSlider.h"
#include "skin/widgets/CAVIButton.h"
#include "skin/widgets/CBitmapItem.h"
#include "skin/widgets/CDMarker.h"
#include "skin/widgets/CDPIStageWindow.h"
#include "skin/widgets/CPHSlider.h"
#include "skin/widgets/CPopupBox.h"
#include "skin/widgets/CProfileBtn.h"
#include "skin/widgets/CSliderHMulti.h"
#include "skin/widgets/CVertSlider.h"

#include <gtest/gtest.h>

namespace {

using SliderPageTest = WidgetTest;

TEST_F(SliderPageTest, ReadersMakeTheirWidgetsInTheLoadersOrder)
{
    CHostWindow host;
    CShownPage page(L"SliderElements.xml", &host);
    CGUIItemList* items = page.GetItems();
    // Buttons before sliders, sliders by element name, then the stages; skipped elements leave no item.
    const int kinds[]
        = {GUIITEM_PANELBITMAP,  GUIITEM_PANELBITMAP,   GUIITEM_FONT,      GUIITEM_BITMAP,   GUIITEM_BITMAP,
           GUIITEM_BITMAP,       GUIITEM_PROFILEBUTTON, GUIITEM_AVIBUTTON, GUIITEM_VSLIDER,  GUIITEM_HSLIDERMULTI,
           GUIITEM_HSLIDERMULTI, GUIITEM_APMSLIDER,     GUIITEM_MARKER,    GUIITEM_DPISTAGE, GUIITEM_DPISTAGE};
    // The count is asserted first because the loop indexes kinds by item position; the page has to
    // make exactly these 15.
    ASSERT_EQ(items->GetCount(), int(std::size(kinds)));
    for (int i = 0; i < items->GetCount(); ++i) {
        CGUIItem* item = items->GetAt(i);
        EXPECT_EQ(item->kind, kinds[i]) << "item " << i;
        // Panel bitmaps, fonts and bitmap items are left out, as their window field is not what
        // they are found by. Each other kind must hold a live window there.
        if (item->kind != GUIITEM_PANELBITMAP && item->kind != GUIITEM_FONT && item->kind != GUIITEM_BITMAP) {
            EXPECT_TRUE(IsWindow(item->window)) << "item " << i << " can be found by its window";
        }
    }
    // These ids belong to elements that make no item. Looking each one up by id shows which
    // element was skipped, where the count above would only show that one was.
    for (LPCWSTR skipped : {L"BUTTON_PROFILE01", L"BUTTON_APM_ADD_COLOR", L"SLIDER_SCROLL", L"SLIDER_APM_MULTI_STAGE1",
                            L"SLIDER_DPI_MULTI_Y", L"SLIDER_DPI_MULTI_POPUP", L"SLIDER_ID_ACCEL", L"DPISTAGEWINDOW_02"})
        EXPECT_EQ(FindGUIItemById(items, LookupSkinItemId(skipped)), nullptr) << CString(skipped).ToUtf8();
}

TEST_F(SliderPageTest, ButtonsTakeTheirPartOfThePageAndTheirPaths)
{
    CHostWindow host;
    CShownPage page(L"SliderElements.xml", &host);
    auto* profile = page.Item<CProfileBtn>(L"BUTTON_PROFILE");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetParent(), page.m_hWnd);
    EXPECT_EQ(profile->owner, &page);
    EXPECT_EQ(profile->GetDlgCtrlID(), 0);
    // WS_TABSTOP and WS_BORDER are in the mask but not in the expected value, so neither may be
    // set on the button.
    EXPECT_EQ(profile->GetStyle() & (BS_TYPEMASK | WS_TABSTOP | WS_BORDER), DWORD(BS_OWNERDRAW));
    // Its pictures are of the whole page and black left of the button: a cut at the picture's
    // corner would show black here.
    EXPECT_TRUE(WaitForPixel(profile->m_hWnd, 2, 10, kProfileNormalColour));

    auto* animation = page.Item<CAVIButton>(L"BUTTON_AVI");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetVideoPath(), CString(L"skins\\clip.avi")) << "surrounding white space is dropped";
    EXPECT_EQ(animation->GetSoundPath(), CString(L"skins\\clip.wav"));
    EXPECT_EQ(animation->GetDlgCtrlID(), 0);
    // Reading the page only stores the two paths; it does not open the animation.
    EXPECT_FALSE(animation->IsAnimationOpen());
}

TEST_F(SliderPageTest, MultiSliderHasAThumbForEachOfFiveStagesOnItsTrack)
{
    CHostWindow host;
    CShownPage page(L"SliderElements.xml", &host);
    auto* track = page.Item<CBitmapItem>(L"BITMAP_HORIZONTALBARLONG");
    auto* slider = page.Item<CSliderHMulti>(L"SLIDER_DPI_MULTI");
    ASSERT_TRUE(track && slider);
    EXPECT_EQ(slider->GetParent(), track->m_hWnd) << "trackid names the bitmap item it lies on";
    // Ownership runs in a chain: the track's bitmap item owns the slider, and the slider owns each
    // of its thumbs.
    EXPECT_EQ(slider->owner, track);
    EXPECT_EQ(slider->GetDlgCtrlID(), slider->id);
    // Asserted before the loop, which asks for thumbs 0 to 4.
    ASSERT_EQ(slider->GetThumbCount(), 5) << "the sixth and seventh stages are ignored";
    const LPCWSTR names[] = {L"SLIDER_DPI_MULTI_STAGE1", L"SLIDER_DPI_MULTI_STAGE2", L"SLIDER_DPI_MULTI_STAGE3",
                             L"SLIDER_DPI_MULTI_STAGE4", L"SLIDER_DPI_MULTI_STAGE5"};
    for (int i = 0; i < 5; ++i) {
        CPHSlider* thumb = slider->GetThumb(i);
        EXPECT_EQ(thumb->id, LookupSkinItemId(names[i])) << i;
        EXPECT_EQ(thumb->GetDlgCtrlID(), thumb->id) << i;
        // The thumbs start one step apart, from 3 for the first to 7 for the fifth, so no two
        // share a position.
        EXPECT_EQ(thumb->GetPosition(), i + 3) << i;
        EXPECT_EQ(thumb->kind, GUIITEM_HSLIDER);
        EXPECT_EQ(thumb->owner, slider);
        EXPECT_EQ(thumb->GetParent(), slider->m_hWnd);
        // A thumb has a skin id of its own but is not in the page's list, so it has to be reached
        // through its slider with GetThumb.
        EXPECT_EQ(FindGUIItemById(page.GetItems(), thumb->id), nullptr) << "thumbs are not page items";
    }
    // Each thumb's shape leaves out its picture's corner colour.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // ERROR would mean that the thumb has no region at all, and the two point checks below would
    // then say nothing.
    ASSERT_NE(GetWindowRgn(slider->GetThumb(0)->m_hWnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 5, 10));
    DeleteObject(region);
    // At 200 / 31 pixels a step, even the fifth thumb's position 7 is only about 45 pixels along,
    // so x = 190 is clear of the thumbs and shows the track alone.
    EXPECT_TRUE(WaitForPixel(slider->m_hWnd, 190, 10, kTrackColour)) << "the track's picture under the slider";
    EXPECT_TRUE(WaitForPixel(slider->GetThumb(2)->m_hWnd, 5, 10, kThumbColour));
}

TEST_F(SliderPageTest, MarginsNeedBothOffsetsAndInteractiveEnablesTheMouse)
{
    CHostWindow host;
    CShownPage page(L"SliderElements.xml", &host);
    auto* both = page.Item<CSliderHMulti>(L"SLIDER_DPI_MULTI");
    auto* leftOnly = page.Item<CSliderHMulti>(L"SLIDER_DPI_MULTI_X");
    ASSERT_TRUE(both && leftOnly);
    // loffset and roffset replace offset's left margin; loffset alone does nothing.
    // 200 / 31 pixels a step: the second step starts where x - left margin + 3 passes 6.45.
    EXPECT_EQ(both->GetThumb(0)->ValueAt(8), 1) << "left margin 5, not offset's 3";
    // At 8 the sum is 8 - 5 + 3 = 6, still below 6.45, which gives step 1; at 9 it is 7, which
    // gives step 2. With offset's margin of 3, x = 8 would already come to 8 and give step 2.
    EXPECT_EQ(both->GetThumb(0)->ValueAt(9), 2);
    // 70 / 31 pixels a step on this one.
    EXPECT_EQ(leftOnly->GetThumb(0)->ValueAt(8), 1) << "left margin 7 from offset";
    // The change from step 1 to step 2 between two neighbouring pixels is what pins the margin: a
    // left margin one pixel off would move it.
    EXPECT_EQ(leftOnly->GetThumb(0)->ValueAt(9), 2);
    // Without interactive the track and its thumbs ignore the mouse.
    CPHSlider* fixed = leftOnly->GetThumb(0);
    // Both ways of moving a thumb are tried against this position: a click on the track at x =
    // 150, then a drag of the thumb itself from x = 5 to 120.
    const int before = fixed->GetPosition();
    PostAndPump(leftOnly, WM_LBUTTONUP, 0, MAKELPARAM(150, 5));
    // The drag is sent and not posted, so each message has been handled when its call returns and
    // the position can be read straight after.
    fixed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    fixed->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 5));
    fixed->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(120, 5));
    EXPECT_EQ(fixed->GetPosition(), before);
    // A thumb that reacted to the button would hold the mouse capture during a drag; this one must
    // not have it.
    EXPECT_NE(GetCapture(), fixed->m_hWnd);
}

TEST_F(SliderPageTest, ApmSliderVerticalSliderMarkerAndStagesFromThePage)
{
    CHostWindow host;
    CShownPage page(L"SliderElements.xml", &host);
    auto* apmTrack = page.Item<CBitmapItem>(L"BITMAP_APM_SLIDER");
    auto* apm = page.Item<CAPMSlider>(L"SLIDER_APM_MULTI");
    ASSERT_TRUE(apmTrack && apm);
    EXPECT_EQ(apm->GetParent(), apmTrack->m_hWnd);
    EXPECT_EQ(apm->owner, apmTrack);
    // No thumbs come from the page, yet there is one band, in black: the list of band colours is
    // not empty even without a thumb.
    EXPECT_EQ(apm->GetThumbCount(), 0);
    EXPECT_EQ(apm->GetBandColours(), std::vector<COLORREF>{RGB(0, 0, 0)});

    auto* vertical = page.Item<CVertSlider>(L"SLIDER_ID_SPEED");
    ASSERT_NE(vertical, nullptr);
    // The vertical slider and the marker carry their skin ids as control ids, unlike the profile
    // and animation buttons, which carry 0.
    EXPECT_EQ(vertical->GetDlgCtrlID(), vertical->id);
    auto* marker = page.Item<CDMarker>(L"SLIDER_SENSITIVITY");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetDlgCtrlID(), marker->id);
    EXPECT_TRUE(WaitForPixel(marker->m_hWnd, 30, 10, kMarkerTrackColour)) << "value 0 shows no fill";

    auto* first = page.Item<CDPIStageWindow>(L"DPISTAGEWINDOW_01");
    auto* third = page.Item<CDPIStageWindow>(L"DPISTAGEWINDOW_03");
    // Both stages are needed together: the first shows the values read from its element, and the
    // third the numbering after a skipped element and the defaults.
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->GetStageNumber(), 1);
    EXPECT_EQ(third->GetStageNumber(), 3) << "the skipped second element still counts";
    EXPECT_EQ(first->GetDlgCtrlID(), first->id);
    // The heading holds a carriage return and a line feed between its two words, so it is a text
    // of two lines.
    EXPECT_EQ(first->GetHeading(), CString(L"Stage\r\nOne"));
    EXPECT_NE(first->m_font, nullptr);
    // A stage can be made without a font, so m_font may be null and code that uses it has to allow
    // for that.
    EXPECT_EQ(third->m_font, nullptr);
}

} // namespace
