// The harness on a window of its own (GuiProbe.exe): starting and ending a program, finding its
// items by skin name, mouse and keyboard input, waiting until idle, screenshots.
#include "tests/gui/GuiHarness.h"
#include "tests/gui/GuiProbeColours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

class GuiHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_page.Load(GUI_PROBE_PAGE));
        ASSERT_TRUE(m_probe.Start(GUI_PROBE_EXE, GUI_PROBE_PAGE));
        WindowQuery query;
        query.className = L"FerroGuiProbe";
        query.visibleOnly = true;
        m_window = m_probe.WaitForTopLevel(query, 10000);
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(m_probe.WaitUntilIdle(5000));
    }

    bool TitleBecomes(LPCWSTR title, DWORD timeoutMs = 3000)
    {
        return WaitFor([&] { return WindowText(m_window) == title; }, timeoutMs);
    }

    CTestProgram m_probe;
    CSkinPage m_page;
    HWND m_window = nullptr;
};

TEST_F(GuiHarness, FindsItemsByNameAndEndsTheProgram)
{
    EXPECT_EQ(m_probe.TopLevelWindows(), std::vector<HWND>({m_window}));

    // A button carries control id 0 and sits in a bitmap item: found at its page rectangle.
    HWND button = m_page.FindItemWindow(m_window, L"BUTTON_OK");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(WindowClass(button), L"FerroGuiProbeButton");
    EXPECT_EQ(GetDlgCtrlID(button), 0);
    RECT expected = {};
    ASSERT_TRUE(m_page.ItemRect(L"BUTTON_OK", &expected));
    EXPECT_EQ(expected.left, 30);
    EXPECT_EQ(expected.top, 30);
    RECT actual = ScreenRect(button);
    MapWindowPoints(HWND_DESKTOP, m_window, reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_TRUE(EqualRect(&expected, &actual));

    // An edit carries its item id: found by it, by name and by a plain query alike.
    HWND edit = m_page.FindItemWindow(m_window, L"TEXT_PROFILENAME");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetDlgCtrlID(edit), SkinItemId(L"TEXT_PROFILENAME"));
    WindowQuery byClass;
    byClass.className = L"Edit";
    EXPECT_EQ(FindDescendant(m_window, byClass), edit);

    EXPECT_EQ(m_page.FindItemWindow(m_window, L"BUTTON_CANCEL"), nullptr); // not on the page
    EXPECT_EQ(m_page.FindItemWindow(m_window, L"NO_SUCH_ITEM"), nullptr);
    EXPECT_EQ(SkinItemId(L"NO_SUCH_ITEM"), -1);

    DWORD exitCode = 1;
    ASSERT_TRUE(m_probe.Close(5000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(m_probe.IsRunning());
    EXPECT_TRUE(m_probe.TopLevelWindows(false).empty());
}

TEST_F(GuiHarness, MouseClicksReachTheItemUnderThePointer)
{
    ASSERT_TRUE(BringToForeground(m_window));
    ASSERT_TRUE(ClickItem(m_window, m_page, L"BUTTON_OK"));
    EXPECT_TRUE(TitleBecomes(L"Gui probe clicks=1 busy=0"));
    // The same place again: a second single click, not a double click.
    ASSERT_TRUE(ClickItem(m_window, m_page, L"BUTTON_OK"));
    EXPECT_TRUE(TitleBecomes(L"Gui probe clicks=2 busy=0"));
}

TEST_F(GuiHarness, TypedTextReachesTheFocusedEdit)
{
    HWND edit = m_page.FindItemWindow(m_window, L"TEXT_PROFILENAME");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(BringToForeground(m_window));
    ClickWindow(edit);
    // Shifted characters, digits, punctuation and a character the US layout has no key for.
    const wchar_t text[] = L"Hello, World! 42 (a+b)_x \u00e9";
    TypeText(text);
    EXPECT_TRUE(WaitFor([&] { return WindowText(edit) == text; }, 3000)) << "edit shows: " << WindowText(edit);

    // An extended key with Shift held: select back to the start, then replace it all.
    PressKey(VK_BACK);
    PressKey(VK_HOME, true);
    TypeText(L"z");
    EXPECT_TRUE(WaitFor([&] { return WindowText(edit) == L"z"; }, 3000)) << "edit shows: " << WindowText(edit);
}

TEST_F(GuiHarness, PostedClicksNeedNoInput)
{
    PostClick(m_page.FindItemWindow(m_window, L"BUTTON_OK"));
    EXPECT_TRUE(TitleBecomes(L"Gui probe clicks=1 busy=0"));
}

TEST_F(GuiHarness, IdleWaitsForWorkInProgress)
{
    PostClick(m_page.FindItemWindow(m_window, L"BUTTON_APPLY"));
    const ULONGLONG start = NowMs();
    ASSERT_TRUE(m_probe.WaitUntilIdle(5000));
    // Idle means the slow command has run: its result shows without any further wait.
    EXPECT_EQ(WindowText(m_window), L"Gui probe clicks=0 busy=1");
    EXPECT_GE(NowMs() - start, 300u);
}

TEST_F(GuiHarness, ScreenshotHoldsTheWindowAsShown)
{
    ASSERT_TRUE(BringToForeground(m_window));
    ASSERT_TRUE(m_probe.WaitUntilIdle(5000));
    // Solid areas only: the background between the items, and the middle of the bitmap item.
    const POINT background = ClientToScreenPoint(m_window, {5, 5});
    RECT item = {};
    ASSERT_TRUE(m_page.ItemRect(L"DISPLAYGUI", &item));
    const POINT itemPoint = ClientToScreenPoint(m_window, {item.left + 150, item.top + 80});
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(background) == kProbeBackground; }, 3000));
    EXPECT_EQ(ScreenPixel(itemPoint), kProbeItemColour);

    const RECT window = ScreenRect(m_window);
    const std::wstring path = SaveScreenshot(m_window, L"GuiHarness.Probe");
    ASSERT_FALSE(path.empty());

    FILE* file = _wfopen(path.c_str(), L"rb");
    ASSERT_NE(file, nullptr);
    BITMAPFILEHEADER fileHeader = {};
    BITMAPINFOHEADER header = {};
    ASSERT_EQ(fread(&fileHeader, sizeof(fileHeader), 1, file), 1u);
    ASSERT_EQ(fread(&header, sizeof(header), 1, file), 1u);
    const LONG width = window.right - window.left, height = window.bottom - window.top;
    EXPECT_EQ(fileHeader.bfType, 0x4D42);
    EXPECT_EQ(header.biWidth, width);
    EXPECT_EQ(header.biHeight, height);
    EXPECT_EQ(header.biBitCount, 24);
    // Rows are stored bottom-up, blue first.
    const long stride = (width * 3 + 3) & ~3L;
    auto pixelInFile = [&](POINT screen) {
        const long row = height - 1 - (screen.y - window.top), column = screen.x - window.left;
        BYTE bgr[3] = {};
        fseek(file, long(fileHeader.bfOffBits) + row * stride + column * 3, SEEK_SET);
        fread(bgr, 1, 3, file);
        return RGB(bgr[2], bgr[1], bgr[0]);
    };
    EXPECT_EQ(pixelInFile(background), kProbeBackground);
    EXPECT_EQ(pixelInFile(itemPoint), kProbeItemColour);
    fclose(file);
}

TEST(GuiHarnessProgram, EndsWhatItStartedWhenItGoes)
{
    HANDLE process = nullptr;
    {
        CTestProgram probe;
        ASSERT_TRUE(probe.Start(GUI_PROBE_EXE, GUI_PROBE_PAGE));
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), probe.Process(), GetCurrentProcess(), &process, SYNCHRONIZE,
                                    FALSE, 0));
    }
    EXPECT_EQ(WaitForSingleObject(process, 5000), WAIT_OBJECT_0);
    CloseHandle(process);
}

} // namespace
