#include "framework/CWnd.h"
#include "framework/WindowClass.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A button class without CS_PARENTDC: drawing inside a window region is clipped to the region.
TEST(WindowClass, SuperclassKeepsTheBaseBehaviourWithoutTheRemovedStyles)
{
    LPCWSTR name = RegisterSuperclass(L"BUTTON", L"FrameworkTestButton", CS_PARENTDC);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, L"FrameworkTestButton");
    EXPECT_EQ(RegisterSuperclass(L"BUTTON", L"FrameworkTestButton", CS_PARENTDC), name) << "registered once";
    WNDCLASSEXW base{sizeof(base)};
    WNDCLASSEXW derived{sizeof(derived)};
    ASSERT_TRUE(GetClassInfoExW(nullptr, L"BUTTON", &base));
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), name, &derived));
    EXPECT_EQ(derived.style, base.style & ~UINT(CS_PARENTDC));
    EXPECT_TRUE(derived.style & CS_DBLCLKS);
    EXPECT_EQ(derived.cbWndExtra, base.cbWndExtra);

    // A window of the class is a working button.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
    HWND button = CreateWindowExW(0, name, L"x", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 80, 20, parent.m_hWnd, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(button, nullptr);
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_CHECKED);

    EXPECT_EQ(RegisterSuperclass(L"NoSuchSystemClass", L"FrameworkTestNothing", 0), nullptr);
}

// A button of a superclass made by its object: the object sees the window's first message, and
// every message goes once through the object, then to the button's own procedure.
class CountingButton : public CWnd
{
public:
    std::vector<UINT> seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        seen.push_back(message);
        return CWnd::WindowProc(message, w, l);
    }
};

TEST(WindowClass, SuperclassWindowMadeByItsObjectIsBoundFromItsFirstMessage)
{
    LPCWSTR name = RegisterSuperclass(L"BUTTON", L"FrameworkTestButton", CS_PARENTDC);
    ASSERT_NE(name, nullptr);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
    CountingButton button;
    ASSERT_TRUE(button.Create(name, L"x", BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &parent, 5));
    ASSERT_FALSE(button.seen.empty());
    EXPECT_TRUE(button.seen.front() == WM_NCCREATE || button.seen.front() == WM_GETMINMAXINFO) << button.seen.front();
    EXPECT_EQ(CWnd::FromHandle(button.m_hWnd), &button);

    button.seen.clear();
    button.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(button.seen, (std::vector<UINT>{BM_SETCHECK, BM_GETCHECK})) << "a message went round twice";
}

} // namespace
