#include "framework/CWnd.h"
#include "framework/WindowClass.h"

#include <gtest/gtest.h>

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

} // namespace
