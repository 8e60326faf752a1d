/*
 * Checks how pictures become window regions, bitmap handles and partial copies, using real GDI
 * objects. A test generates a BMP in memory, writes it into a test program folder and loads it
 * back through LoadPictureFromFile. The result goes to the function under test, and the region
 * rectangles or single pixels are compared with worked values. The raw regions, device contexts
 * and selected objects have to be given back by the test itself, in the order GDI needs.
 */
#include "skin/BitmapFunctions.h"

#include "SkinTestSupport.h"
#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "skin/PanelBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rectangles of a region, or none for NULL.
std::vector<RECT> Rects(HRGN region)
{
    std::vector<RECT> rects;
    if (!region)
        return rects;
    // Without a buffer GetRegionData just returns the byte count it needs, and the second call
    // then fills a buffer of that size.
    DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<BYTE> data(size);
    auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
    GetRegionData(region, size, rgn);
    // Buffer starts right behind the header and holds nCount rectangles. The expected lists below
    // rely on their order, top to bottom and then left to right.
    auto* r = reinterpret_cast<RECT*>(rgn->Buffer);
    rects.assign(r, r + rgn->rdh.nCount);
    return rects;
}

// Writes the same file on every call, so a picture has to be loaded before the next one replaces
// it. A failed load is reported here, but the calling test goes on.
void Load(TestProgramFolder& folder, const std::string& file, CBitmap* bitmap)
{
    folder.Write(L"skins\\p.bmp", file);
    EXPECT_TRUE(LoadPictureFromFile(folder.Path() + L"skins\\p.bmp", bitmap));
}

} // namespace

TEST(BitmapFunctions, RegionsTakeEveryPixelButPureWhite)
{
    TestProgramFolder folder;
    const struct
    {
        int width, height;
        // Gives the colour as 0xRRGGBB for x and y, with y = 0 as the top row.
        unsigned (*pixel)(int, int);
        // Right and bottom are exclusive, so the single pixel at 0,0 is {0, 0, 1, 1}.
        std::vector<RECT> expected;
    } cases[] = {
        {3, 2, [](int, int) -> unsigned { return 0xFFFFFF; }, {}},
        {1, 1, [](int, int) -> unsigned { return 0; }, {{0, 0, 1, 1}}},
        {4, 3, [](int x, int y) -> unsigned { return y == 1 && x >= 1 ? 0xFFFFFE : 0xFFFFFF; }, {{1, 1, 4, 2}}},
        // Top row first: the picture's upper half is opaque.
        {2, 4, [](int, int y) -> unsigned { return y < 2 ? 0x000000 : 0xFFFFFF; }, {{0, 0, 2, 2}}},
        // Rows that repeat make one band, up to the row that differs and from it to the bottom.
        {3,
         5,
         [](int x, int y) -> unsigned { return (y < 3 ? x < 2 : x >= 1) ? 0 : 0xFFFFFF; },
         {{0, 0, 2, 3}, {1, 3, 3, 5}}},
        // A band that returns after a different row starts afresh.
        {4,
         5,
         [](int x, int y) -> unsigned { return (y == 2 ? x == 3 : x < 2) ? 0 : 0xFFFFFF; },
         {{0, 0, 2, 2}, {3, 2, 4, 3}, {0, 3, 2, 5}}},
        // Two spans in one row, then no span at all.
        {5, 4, [](int x, int y) -> unsigned { return y < 2 && x != 2 ? 0 : 0xFFFFFF; }, {{0, 0, 2, 2}, {3, 0, 5, 2}}},
    };
    for (const auto& c : cases) {
        CBitmap bitmap;
        Load(folder, BitmapFile(c.width, c.height, c.pixel), &bitmap);
        HRGN region = CreateRegionFromBitmap(bitmap);
        // Even the all-white picture must give a region, one without rectangles. NULL is the
        // answer for a missing bitmap, checked after the loop.
        ASSERT_NE(region, nullptr);
        std::vector<RECT> rects = Rects(region);
        // The counts have to agree before the loop, which uses one index for both lists.
        ASSERT_EQ(rects.size(), c.expected.size());
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_TRUE(EqualRect(&rects[i], &c.expected[i]))
                << rects[i].left << "," << rects[i].top << "," << rects[i].right << "," << rects[i].bottom;
        DeleteObject(region);
    }
    EXPECT_EQ(CreateRegionFromBitmap(nullptr), nullptr);
}

TEST(BitmapFunctions, LargeMasksAreBuiltInBatches)
{
    TestProgramFolder folder;
    // A checkerboard of 100 x 100 makes 5000 one-pixel runs, more than two batches.
    CBitmap bitmap;
    // Cells with an even x + y are dark and belong to the region. So 0,0 and 99,99 (sum 198) are
    // inside, while 1,0 and 98,99 (sum 197) are outside. Neighbouring rows differ, so no two of
    // them can share a band.
    Load(folder, BitmapFile(100, 100, [](int x, int y) -> unsigned { return (x + y) % 2 ? 0xFFFFFF : 0x102030; }),
         &bitmap);
    HRGN region = CreateRegionFromBitmap(bitmap);
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 1, 0));
    EXPECT_TRUE(PtInRegion(region, 99, 99));
    EXPECT_FALSE(PtInRegion(region, 98, 99));
    DeleteObject(region);
}

TEST(BitmapFunctions, PictureLoadFailuresLeaveTheBitmap)
{
    TestProgramFolder folder;
    HBITMAP kept = CreateBitmap(1, 1, 1, 1, nullptr);
    CBitmap bitmap(kept);
    // Three ways to fail follow: no file, a file with the right first letters but no picture
    // behind them, and a file of zero bytes. After them the bitmap must still hold the handle it
    // began with.
    EXPECT_FALSE(LoadPictureFromFile(folder.Path() + L"skins\\none.bmp", &bitmap));
    folder.Write(L"skins\\bad.bmp", "BM not really");
    EXPECT_FALSE(LoadPictureFromFile(folder.Path() + L"skins\\bad.bmp", &bitmap));
    folder.Write(L"skins\\empty.bmp", "");
    EXPECT_FALSE(LoadPictureFromFile(folder.Path() + L"skins\\empty.bmp", &bitmap));
    EXPECT_EQ(bitmap.GetSafeHandle(), kept);
}

TEST(BitmapFunctions, CopyAreaAndPanelBitmapCopyPixels)
{
    TestProgramFolder folder;
    CBitmap source;
    // The lower right quarter is blue and the rest green, so one pixel tells which part was
    // copied.
    Load(folder, BitmapFile(4, 4, [](int x, int y) -> unsigned { return x >= 2 && y >= 2 ? 0x0000FF : 0x00FF00; }),
         &source);
    HDC screenDC = GetDC(nullptr);
    CDC screen;
    screen.Attach(screenDC);
    CBitmap part;
    // The last two numbers are the right and bottom edges, not a size: 4 - 2 gives a part of 2 x
    // 2.
    CopyBitmapArea(&part, &screen, &source, 2, 2, 4, 4);
    ASSERT_NE(part.GetSafeHandle(), nullptr);
    EXPECT_EQ(part.GetSize().cx, 2);
    EXPECT_EQ(part.GetSize().cy, 2);
    HDC dc = CreateCompatibleDC(screenDC);
    // GetPixel reads through a device context, so the bitmap is selected into one. The old object
    // goes back afterwards, because a bitmap can be in just one context at a time.
    HGDIOBJ old = SelectObject(dc, part.GetSafeHandle());
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0xFF));
    SelectObject(dc, old);

    HGDIOBJ unchanged = part.GetSafeHandle();
    CBitmap empty;
    // A source without a bitmap must leave the target's earlier picture in place.
    CopyBitmapArea(&part, &screen, &empty, 0, 0, 1, 1);
    EXPECT_EQ(part.GetSafeHandle(), unchanged);

    CPanelBitmap panel(&source, nullptr);
    ASSERT_NE(panel.bitmapHandle, nullptr);
    EXPECT_EQ(panel.bitmapHandle, panel.GetSafeHandle());
    // The panel holds a copy of its own with the source's size and pixels, not the source's
    // handle.
    EXPECT_NE(panel.GetSafeHandle(), source.GetSafeHandle());
    EXPECT_EQ(panel.GetSize().cx, 4);
    old = SelectObject(dc, panel.GetSafeHandle());
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0xFF));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0xFF, 0));
    SelectObject(dc, old);
    CPanelBitmap none(nullptr, nullptr);
    EXPECT_EQ(none.bitmapHandle, nullptr);

    DeleteDC(dc);
    // The wrapper gives up the handle first, because a context from GetDC has to go back through
    // ReleaseDC.
    screen.Detach();
    ReleaseDC(nullptr, screenDC);
}
