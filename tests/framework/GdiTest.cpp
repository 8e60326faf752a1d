/*
 * Checks the GDI wrapper classes against real GDI objects by reading pixels, handles and return
 * values back. The drawing tests start from a Surface, a memory DC over a blue bitmap, so a pixel
 * that no call touched still reads RGB(0, 0, 255). Inner blocks matter: their end runs a wrapper's
 * destructor, and the expectations after them check what it put back, copied or left alone.
 */
#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/CMemDC.h"
#include "framework/CPen.h"
#include "framework/CRgn.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 100 screen-compatible surface to draw on and read back.
struct Surface
{
    Surface()
    {
        HDC screen = GetDC(nullptr);
        dc.CreateCompatibleDC(screen);
        // Compatible with the screen, not with dc: a fresh memory DC holds a monochrome bitmap,
        // and one made to match it could not hold the colours.
        bitmap.CreateCompatibleBitmap(screen, 100, 100);
        ReleaseDC(nullptr, screen);
        dc.SelectObject(bitmap);
        dc.FillSolidRect(CRect(0, 0, 100, 100), RGB(0, 0, 255));
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    // Declared before dc so that dc is destroyed first; a bitmap should not be deleted while it is
    // still selected into a DC.
    CBitmap bitmap;
    CDC dc;
};

} // namespace

TEST(FrameworkGdi, DcPutsBackWhatItReplaced)
{
    Surface surface;
    CBitmap bitmap;
    CFont font;
    LOGFONTW lf{};
    lf.lfHeight = 12;
    ASSERT_TRUE(font.CreateFontIndirect(lf));
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(surface.dc));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(surface.dc, 8, 8));
        dc.SelectObject(bitmap);
        dc.SelectObject(font);
        dc.SelectStockObject(NULL_BRUSH);
    }
    // Neither object is still selected anywhere, so both can go.
    EXPECT_TRUE(bitmap.DeleteObject());
    EXPECT_TRUE(font.DeleteObject());
    EXPECT_FALSE(bitmap.DeleteObject());

    // An attached DC is only borrowed.
    HDC raw = CreateCompatibleDC(nullptr);
    {
        CDC borrowed;
        ASSERT_TRUE(borrowed.Attach(raw));
        // A wrapper that already holds a DC refuses another, even the same one.
        EXPECT_FALSE(borrowed.Attach(raw));
        EXPECT_FALSE(borrowed.DeleteDC());
    }
    // The handle still names a memory DC after the wrapper has gone, so the test has to delete it
    // itself.
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(raw));
    DeleteDC(raw);

    CDC empty;
    EXPECT_FALSE(empty.Attach(nullptr));
    EXPECT_EQ(nullptr, empty.SelectObject(GetStockObject(BLACK_PEN)));
}

TEST(FrameworkGdi, FillSolidRectLeavesItsColourAsBackground)
{
    Surface surface;
    surface.dc.FillSolidRect(CRect(10, 10, 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), surface.dc.GetBkColor());
    EXPECT_EQ(RGB(255, 0, 0), surface.At(10, 10));
    EXPECT_EQ(RGB(255, 0, 0), surface.At(19, 19));
    // Right and bottom edges are exclusive: filling 10 to 20 colours pixels 10 to 19 and leaves 20
    // blue.
    EXPECT_EQ(RGB(0, 0, 255), surface.At(20, 20));

    surface.dc.Draw3dRect(CRect(30, 30, 40, 40), RGB(255, 255, 255), RGB(0, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), surface.At(30, 30));
    EXPECT_EQ(RGB(0, 0, 0), surface.At(39, 39));
    EXPECT_EQ(RGB(0, 0, 255), surface.At(35, 35));
}

TEST(FrameworkGdi, MemDcCopiesItsRectangleOnlyWhenDone)
{
    Surface surface;
    surface.dc.SetBkColor(RGB(0, 255, 0));
    const CRect area(20, 20, 60, 60);
    {
        CMemDC mem(&surface.dc, &area);
        mem.FillSolidRect(CRect(30, 30, 40, 40), RGB(255, 0, 0));
        mem.FillSolidRect(CRect(0, 0, 100, 10), RGB(255, 255, 0)); // outside the rectangle
        EXPECT_EQ(RGB(0, 0, 255), surface.At(35, 35));             // not copied yet
    }
    EXPECT_EQ(RGB(255, 0, 0), surface.At(35, 35));
    EXPECT_EQ(RGB(0, 255, 0), surface.At(21, 21)); // started on the target's background colour
    EXPECT_EQ(RGB(0, 0, 255), surface.At(5, 5));   // outside: untouched
    EXPECT_EQ(RGB(0, 0, 255), surface.At(60, 60));

    // Neither a target without a DC nor a null target may break construction or destruction; the
    // end of the test runs both destructors.
    CDC nothing;
    CMemDC idle(&nothing);
    CMemDC none(nullptr);
}

TEST(FrameworkGdi, ObjectsOwnTheirHandles)
{
    CBitmap bitmap;
    BITMAP info{};
    EXPECT_FALSE(bitmap.GetBitmap(&info));
    EXPECT_EQ(0, bitmap.GetSize().cx);
    EXPECT_FALSE(bitmap.Attach(nullptr));
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 4, 4));
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(screen, 40, 30));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(40, bitmap.GetSize().cx);
    EXPECT_EQ(30, bitmap.GetSize().cy);
    HBITMAP handle = bitmap;
    // Detach hands the handle back and leaves the wrapper empty, so the test deletes the bitmap.
    EXPECT_EQ(handle, bitmap.Detach());
    EXPECT_EQ(nullptr, bitmap.GetSafeHandle());
    DeleteObject(handle);

    CRgn a, b, both;
    EXPECT_EQ(ERROR, both.CombineRgn(a, b, RGN_OR));
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(20, 0, 30, 10));
    // CombineRgn stores its result in an existing region, so the target needs a handle first, even
    // for an empty rectangle.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(COMPLEXREGION, both.CombineRgn(a, b, RGN_OR));
    // The union covers x from 0 to 10 and from 20 to 30: 25 lies in the second part, 15 in the
    // gap.
    EXPECT_TRUE(PtInRegion(both, 25, 5));
    EXPECT_FALSE(PtInRegion(both, 15, 5));

    CBrush brush(RGB(1, 2, 3));
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    LOGBRUSH lb{};
    EXPECT_EQ(static_cast<int>(sizeof(lb)), brush.GetObject(sizeof(lb), &lb));
    EXPECT_EQ(RGB(1, 2, 3), lb.lbColor);
    EXPECT_NE(nullptr, static_cast<HPEN>(pen));
    CFont font;
    LOGFONTW lf{};
    EXPECT_FALSE(font.GetLogFont(&lf));
}
