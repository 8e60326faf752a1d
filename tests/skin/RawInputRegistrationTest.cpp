/*
 * Registers real windows for raw input and asks Windows what it recorded. Usages are collected
 * first, then Register hands them over for one window, and a second Register is refused until
 * Unregister. Unregister also drops the usages, so they must be added again.
 */
#include "skin/RawInputRegistration.h"

#include <gtest/gtest.h>

namespace {

HWND MakeWindow()
{
    return CreateWindowExW(0, L"STATIC", L"raw input", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TEST(RawInputRegistration, OneRegistrationAtATime)
{
    HWND first = MakeWindow();
    HWND second = MakeWindow();
    ASSERT_NE(first, nullptr);
    CRawInputRegistration registration;
    EXPECT_FALSE(registration.Register(first)); // no usage listed
    registration.AddUsage(6);
    registration.AddUsage(2);
    // A repeated usage: the system must still report two devices below, not three.
    registration.AddUsage(6);
    EXPECT_FALSE(registration.Register(nullptr));
    EXPECT_TRUE(registration.Register(first));
    EXPECT_TRUE(registration.IsRegistered());
    EXPECT_FALSE(registration.Register(second));

    RAWINPUTDEVICE devices[4] = {};
    UINT count = 4;
    ASSERT_EQ(GetRegisteredRawInputDevices(devices, &count, sizeof(RAWINPUTDEVICE)), 2u);
    for (UINT i = 0; i < 2; ++i) {
        EXPECT_EQ(devices[i].hwndTarget, first);
        EXPECT_EQ(devices[i].usUsagePage, 1);
        // On usage page 1, usage 2 is the mouse and 6 the keyboard. Only the keyboard gives up its
        // legacy messages.
        EXPECT_EQ(devices[i].dwFlags,
                  devices[i].usUsage == 2 ? DWORD(RIDEV_INPUTSINK) : DWORD(RIDEV_INPUTSINK | RIDEV_NOLEGACY));
    }

    registration.Unregister();
    EXPECT_FALSE(registration.IsRegistered());
    // The count is both input and output, so the capacity is set again.
    count = 4;
    EXPECT_EQ(GetRegisteredRawInputDevices(devices, &count, sizeof(RAWINPUTDEVICE)), 0u);
    EXPECT_FALSE(registration.Register(second)); // the usages went with the registration
    registration.AddUsage(6);
    EXPECT_TRUE(registration.Register(second));
    registration.Unregister();
    DestroyWindow(first);
    DestroyWindow(second);
}
