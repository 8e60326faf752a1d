#include "skin/BitmapFunctions.h"

#include "SkinTestSupport.h"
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
    DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<BYTE> data(size);
    auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
    GetRegionData(region, size, rgn);
    auto* r = reinterpret_cast<RECT*>(rgn->Buffer);
    rects.assign(r, r + rgn->rdh.nCount);
    return rects;
}

HBITMAP Load(TestProgramFolder& folder, const std::string& file)
{
    folder.Write(L"skins\\p.bmp", file);
    HBITMAP bitmap = nullptr;
    EXPECT_TRUE(LoadPictureFromFile(folder.Path() + L"skins\\p.bmp", &bitmap));
    return bitmap;
}

} // namespace

TEST(BitmapFunctions, RegionsTakeEveryPixelButPureWhite)
{
    TestProgramFolder folder;
    const struct {
        int width, height;
        unsigned (*pixel)(int, int);
        std::vector<RECT> expected;
    } cases[] = {
        {3, 2, [](int, int) -> unsigned { return 0xFFFFFF; }, {}},
        {1, 1, [](int, int) -> unsigned { return 0; }, {{0, 0, 1, 1}}},
        {4, 3, [](int x, int y) -> unsigned { return y == 1 && x >= 1 ? 0xFFFFFE : 0xFFFFFF; }, {{1, 1, 4, 2}}},
        // Top row first: the picture's upper half is opaque.
        {2, 4, [](int, int y) -> unsigned { return y < 2 ? 0x000000 : 0xFFFFFF; }, {{0, 0, 2, 2}}},
    };
    for (const auto& c : cases) {
        HBITMAP bitmap = Load(folder, BitmapFile(c.width, c.height, c.pixel));
        HRGN region = CreateRegionFromBitmap(bitmap);
        ASSERT_NE(region, nullptr);
        std::vector<RECT> rects = Rects(region);
        ASSERT_EQ(rects.size(), c.expected.size());
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_TRUE(EqualRect(&rects[i], &c.expected[i])) << rects[i].left << "," << rects[i].top << ","
                                                              << rects[i].right << "," << rects[i].bottom;
        DeleteObject(region);
        DeleteObject(bitmap);
    }
    EXPECT_EQ(CreateRegionFromBitmap(nullptr), nullptr);
}

TEST(BitmapFunctions, LargeMasksAreBuiltInBatches)
{
    TestProgramFolder folder;
    // A checkerboard of 100 x 100 makes 5000 one-pixel runs, more than two batches.
    HBITMAP bitmap = Load(folder, BitmapFile(100, 100, [](int x, int y) -> unsigned {
        return (x + y) % 2 ? 0xFFFFFF : 0x102030;
    }));
    HRGN region = CreateRegionFromBitmap(bitmap);
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 1, 0));
    EXPECT_TRUE(PtInRegion(region, 99, 99));
    EXPECT_FALSE(PtInRegion(region, 98, 99));
    DeleteObject(region);
    DeleteObject(bitmap);
}

TEST(BitmapFunctions, PictureLoadFailuresLeaveTheBitmap)
{
    TestProgramFolder folder;
    HBITMAP kept = CreateBitmap(1, 1, 1, 1, nullptr);
    HBITMAP bitmap = kept;
    EXPECT_FALSE(LoadPictureFromFile(folder.Path() + L"skins\\none.bmp", &bitmap));
    folder.Write(L"skins\\bad.bmp", "BM not really");
    EXPECT_FALSE(LoadPictureFromFile(folder.Path() + L"skins\\bad.bmp", &bitmap));
    folder.Write(L"skins\\empty.bmp", "");
    EXPECT_FALSE(LoadPictureFromFile(folder.Path() + L"skins\\empty.bmp", &bitmap));
    EXPECT_EQ(bitmap, kept);
    DeleteObject(kept);
}

TEST(BitmapFunctions, CopyAreaAndPanelBitmapCopyPixels)
{
    TestProgramFolder folder;
    HBITMAP source = Load(folder, BitmapFile(4, 4, [](int x, int y) -> unsigned {
        return x >= 2 && y >= 2 ? 0x0000FF : 0x00FF00;
    }));
    HDC screen = GetDC(nullptr);
    HBITMAP part = nullptr;
    CopyBitmapArea(&part, screen, source, 2, 2, 4, 4);
    ASSERT_NE(part, nullptr);
    BITMAP info = {};
    GetObjectW(part, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 2);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, part);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0xFF));
    SelectObject(dc, old);

    HBITMAP unchanged = part;
    CopyBitmapArea(&part, screen, nullptr, 0, 0, 1, 1);
    EXPECT_EQ(part, unchanged);

    CPanelBitmap panel(source, nullptr);
    ASSERT_NE(panel.bitmap, nullptr);
    GetObjectW(panel.bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 4);
    old = SelectObject(dc, panel.bitmap);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0xFF));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0xFF, 0));
    SelectObject(dc, old);
    CPanelBitmap empty(nullptr, nullptr);
    EXPECT_EQ(empty.bitmap, nullptr);

    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(part);
    DeleteObject(source);
}
